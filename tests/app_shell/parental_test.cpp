/*
 * Drives the parental gate through its keypad buttons in a test world and checks the question
 * asked, the look of the keys and the outcome reported. ParentalTest holds pointers to one panel's
 * control and display; its helpers press a key by digit and step the world once after each press,
 * so a test must open a gate before using them. The question is random, so tests read the asked
 * digits from the control instead of assuming them. GuardedGateTest reuses these helpers on a gate
 * that is shown on demand, where Build has to come before Open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app_shell/canvas_setup.h"
#include "app_shell/parental/parental_control.h"
#include "app_shell/parental/parental_responses.h"
#include "app_shell/scenes/app_services.h"
#include "app_shell/scenes/parental_panel.h"
#include "localization/localization_manager.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "shell_fixture.h"

namespace zorvani::testing {
namespace {

// Counts the outcomes it is told of.
class RecordingResponse : public ParentalResponses {
  public:
    void OnAllCorrect() override { ++passes; }
    void OnAllFails() override { ++fails; }
    int passes = 0;
    int fails = 0;
};

class ParentalTest : public ShellTest {
  protected:
    // The localization service has to exist before a panel is built for its question to have
    // words. It lives in the world, so world.Clear() removes it as well.
    ParentalTest() { zv::Instantiate(LocalizationServiceTemplate()); }

    // A gate panel on a canvas, answering to a recording response, open and past its first frame.
    void OpenGate(int maxTries = 3) {
        {
            // MaxTries is assigned while the guard is still in scope and before the first Step.
            // Tests rely on the question being drawn from that value, not from the default the
            // panel was built with.
            zv::World::BuildGuard guard(world);
            zv::GameObject* canvas = MakeStandardCanvas("Canvas");
            response = canvas->AddComponent<RecordingResponse>();
            control = BuildParentalPanel(canvas->transform(), response,
                                         ui::Place::Centre({}, PARENTAL_PANEL_SIZE));
            control->MaxTries = maxTries;
        }
        display = control->GetComponent<ParentalUI>();
        Step();
    }
    // Switching the object off and on starts a new opening with a new question and no wrong tries.
    // Nothing is destroyed, so control and display stay valid.
    void Reopen() {
        control->gameObject()->SetActive(false);
        control->gameObject()->SetActive(true);
        Step();
    }

    // Digits 1 to 9 sit in slots 0 to 8, so Key(7) reads slot 6. A digit of 0 would turn into a
    // huge index and must not be passed.
    ParentalButtonCorrect* Key(int digit) {
        return display->_numbersButtons[static_cast<std::size_t>(digit - 1)].get();
    }
    void Press(int digit) {
        Key(digit)->Btn()->Press();
        Step();
    }
    // A digit that is not in the question.
    int Absent() const {
        // Finds the lowest unused digit: for a question of 1, 2 and 5 it gives 3. A question of
        // nine digits leaves none and gives 0, which Key cannot take, so use this only with
        // shorter questions.
        for (int d = 1; d <= 9; ++d)
            if (std::find(control->RandomValues.begin(), control->RandomValues.end(), d) ==
                control->RandomValues.end())
                return d;
        return 0;
    }
    int Asked(std::size_t i) const { return control->RandomValues[i]; }

    // These point at objects owned by the world. After world.Clear() they must not be used until
    // another opening sets them again.
    RecordingResponse* response = nullptr;
    ParentalControl* control = nullptr;
    ParentalUI* display = nullptr;
};

// MaxTries decides how many digits are drawn, not how many must be pressed: with 9 drawn, the pass
// still comes on the third.
TEST_F(ParentalTest, TheThreeDigitsInOrderPassOnTheThirdKeyWhateverMaxTriesIs) {
    for (int maxTries : {3, 5, 9}) {
        SCOPED_TRACE(maxTries);
        OpenGate(maxTries);
        ASSERT_EQ(control->RandomValues.size(), static_cast<std::size_t>(maxTries));
        Press(Asked(0));
        Press(Asked(1));
        EXPECT_EQ(response->passes, 0);
        EXPECT_EQ(Key(Asked(0))->_btnImage->overrideSprite, display->_correctButtonSprite);
        EXPECT_FALSE(Key(Asked(1))->Btn()->interactable());
        Press(Asked(2));
        EXPECT_EQ(response->passes, 1);
        EXPECT_EQ(response->fails, 0);
        EXPECT_EQ(control->state(), ParentalControl::State::Passed);
        for (int d = 1; d <= 9; ++d) EXPECT_FALSE(Key(d)->Btn()->interactable()) << d;
        // Each round needs its own panel, so the old one goes first. The localization service goes
        // with it, which does no harm here because no words are checked.
        world.Clear();
    }
}

TEST_F(ParentalTest, ADigitOutOfOrderCountsAsWrongAndRestartsTheSequence) {
    OpenGate();
    Press(Asked(0));
    Press(Asked(2));  // the right digits in another order
    // Press has already stepped once; these further frames give the shake time to move the panel
    // away from rest.
    Step(4);
    const float tilt = control->transform()->localEulerAngles().z;
    // An angle just below zero may be reported as 359, which is 1 degree from rest, so the
    // distance to both 0 and 360 is taken and the smaller one counts.
    EXPECT_GT(std::min(std::abs(tilt), std::abs(tilt - 360.f)), 0.5f) << "the panel shakes";
    EXPECT_EQ(control->counterTries(), 1);
    EXPECT_EQ(control->currentIndex(), 0);
    // The keypad is back to normal and the same question stays.
    for (int d = 1; d <= 9; ++d) {
        EXPECT_TRUE(Key(d)->Btn()->interactable()) << d;
        EXPECT_EQ(Key(d)->_btnImage->overrideSprite, display->_normalButtonSprite) << d;
    }
    // A copy, so that the later comparison would notice a question redrawn in place.
    const std::vector<int> asked = control->RandomValues;
    Press(Asked(0));
    Press(Asked(1));
    Press(Asked(2));
    EXPECT_EQ(control->RandomValues, asked);
    EXPECT_EQ(response->passes, 1);
}

TEST_F(ParentalTest, TwoWrongKeysThenTheSequencePass) {
    OpenGate();
    Press(Absent());
    Press(Absent());
    Press(Asked(0));
    Press(Asked(1));
    Press(Asked(2));
    EXPECT_EQ(response->passes, 1);
    EXPECT_EQ(response->fails, 0);
}

// Wrong keys add up over the whole opening, not just in a row. The second wrong key restarts the
// sequence, so the next two digits are right again, and the last press is the third wrong one.
TEST_F(ParentalTest, ThreeWrongKeysFailEvenWithCorrectDigitsBetweenThem) {
    OpenGate();
    Press(Absent());
    Press(Asked(0));
    Press(Absent());
    Press(Asked(0));
    Press(Asked(1));
    Press(Absent());
    EXPECT_EQ(response->fails, 1);
    EXPECT_EQ(response->passes, 0);
    EXPECT_EQ(control->state(), ParentalControl::State::Failed);
}

TEST_F(ParentalTest, AFailedOpeningIgnoresEveryKeyUntilTheGateOpensAgain) {
    OpenGate();
    for (int i = 0; i < 3; ++i) Press(Absent());
    ASSERT_EQ(response->fails, 1);
    // The keys look reset but take nothing: neither the answer nor more wrong keys count.
    for (int d = 1; d <= 9; ++d)
        EXPECT_EQ(Key(d)->_btnImage->overrideSprite, display->_normalButtonSprite);
    // Calling the display directly goes round the buttons, so it is the failed gate itself that
    // has to refuse the digits, whatever the keys' interactable flags say.
    for (int d = 1; d <= 9; ++d) display->NumberButtonPressed(d);
    display->NumberButtonPressed(Asked(0));
    display->NumberButtonPressed(Asked(1));
    display->NumberButtonPressed(Asked(2));
    EXPECT_EQ(response->passes, 0);
    EXPECT_EQ(response->fails, 1);
    EXPECT_EQ(control->counterTries(), 3);

    Reopen();
    EXPECT_EQ(control->counterTries(), 0);
    EXPECT_TRUE(Key(1)->Btn()->interactable());
    Press(Asked(0));
    Press(Asked(1));
    Press(Asked(2));
    EXPECT_EQ(response->passes, 1);
}

TEST_F(ParentalTest, TheQuestionNamesTheNumbersInWordsAndFollowsALanguageChange) {
    OpenGate();
    // Goes from number to dictionary id to text in the current language, so the same call gives
    // new expected words after the language changes.
    auto word = [](int n) {
        return LocalizationManager::Instance->FindTextForId(
            NameOf(*LoadParentalTranslation()->IdFor(n)));
    };
    const std::vector<int> asked = control->RandomValues;
    EXPECT_EQ(display->builderString,
              word(asked[0]) + ", " + word(asked[1]) + ", " + word(asked[2]));
    EXPECT_EQ(display->_numbersText->NumbersText->text,
              word(asked[0]) + ",\n" + word(asked[1]) + ",\n" + word(asked[2]));
    const std::string english = display->builderString;

    // There is no Step before the checks: the question must be rewritten during the change itself,
    // with the digits kept.
    LocalizationManager::Instance->ChangeToNextLanguage();
    EXPECT_EQ(control->RandomValues, asked);
    EXPECT_NE(display->builderString, english);
    EXPECT_EQ(display->builderString,
              word(asked[0]) + ", " + word(asked[1]) + ", " + word(asked[2]));
}

TEST_F(ParentalTest, EachOpeningAsksDistinctDigitsFromOneToNine) {
    OpenGate(9);
    for (int opening = 0; opening < 40; ++opening) {
        // A set drops duplicates, so equal sizes mean distinct digits. The draw is random, hence
        // the many openings.
        const std::set<int> digits(control->RandomValues.begin(), control->RandomValues.end());
        ASSERT_EQ(digits.size(), control->RandomValues.size());
        EXPECT_GE(*digits.begin(), 1);
        EXPECT_LE(*digits.rbegin(), 9);
        Reopen();
    }
}

TEST_F(ParentalTest, MaxTriesOutsideThreeToNineIsHeldInsideWithADiagnosticLine) {
    // Each pair is the value asked for and the one used: 1 is raised to 3 and 12 lowered to 9,
    // while the log line names the value asked for.
    for (auto [asked, used] : {std::pair{1, 3}, std::pair{12, 9}}) {
        OpenGate(asked);
        EXPECT_EQ(control->RandomValues.size(), static_cast<std::size_t>(used));
        EXPECT_TRUE(Logged("MaxTries " + std::to_string(asked) + " is outside 3 to 9"));
        world.Clear();
    }
}

TEST_F(ParentalTest, WithoutTheLocalizationServiceTheWordsAreEmpty) {
    world.Clear();
    ASSERT_FALSE(LocalizationManager::Instance);
    OpenGate();
    // Three empty words still get their two separators.
    EXPECT_EQ(display->builderString, ", , ");
}

TEST_F(ParentalTest, TheChangeSceneResponseGoesNextOnAPassAndBackOnAFailure) {
    RegisterScene("Gate", {.next = "Corner", .back = "Menu"}, [] {
        auto* response = zv::GameObject::Create("Response")->AddComponent<ParentalChangeScene>();
        BuildParentalPanel(MakeStandardCanvas("Canvas")->transform(), response, ui::Place::Fill());
    });
    RegisterScene("Corner");
    RegisterScene("Menu");
    CreateOverlay();
    for (bool pass : {true, false}) {
        world.LoadNow("Gate");
        Step();
        auto* gate = zv::FindObjectOfType<ParentalControl>();
        display = gate->GetComponent<ParentalUI>();
        // Each load builds a new panel, so both pointers are fetched again before the key helpers
        // are used.
        control = gate;
        if (pass) {
            for (std::size_t i = 0; i < 3; ++i) Press(Asked(i));
        } else {
            for (int i = 0; i < 3; ++i) Press(Absent());
        }
        EXPECT_EQ(Controller().sceneToLoad(), pass ? "Corner" : "Menu");
    }
}

// The base class's response stays null here, because the outcome goes to the guarded action. Only
// Open sets control and display.
class GuardedGateTest : public ParentalTest {
  protected:
    void Build() {
        {
            zv::World::BuildGuard guard(world);
            gate = BuildGuardedGate(MakeStandardCanvas("Canvas")->transform());
        }
        Step();
    }
    void Open(std::function<void()> action) {
        gate->Show(std::move(action));
        Step();
        control = gate->GetComponentInChildren<ParentalControl>();
        display = control->GetComponent<ParentalUI>();
    }
    ParentalGuardedAction* gate = nullptr;
};

TEST_F(GuardedGateTest, TheGuardedActionRunsOnlyAfterAPass) {
    Build();
    EXPECT_FALSE(gate->gameObject()->activeSelf());
    int runs = 0;
    Open([&runs] { ++runs; });
    EXPECT_TRUE(gate->gameObject()->activeSelf());
    for (int i = 0; i < 3; ++i) Press(Absent());
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(gate->gameObject()->activeSelf()) << "a failure closes the gate";

    // A second action is handed over after the failure. The final count of 1, not 2, shows that
    // the first action was dropped.
    Open([&runs] { ++runs; });
    Press(Asked(0));
    Press(Asked(1));
    EXPECT_EQ(runs, 0);
    Press(Asked(2));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(gate->gameObject()->activeSelf());
}

TEST_F(GuardedGateTest, CancelDropsTheActionAndAMissingGateRunsNothing) {
    Build();
    int runs = 0;
    Open([&runs] { ++runs; });
    gate->Cancel();
    // Opens with an empty action and then passes: the cancelled action must not come back, and
    // having nothing to run must be harmless.
    Open({});
    for (std::size_t i = 0; i < 3; ++i) Press(Asked(i));
    EXPECT_EQ(runs, 0);

    std::function<void()> guarded = Guarded(gate, [&runs] { ++runs; });
    // The wrapper was made while the gate was alive. Destroying the gate at once means the call
    // below finds it gone, and must log that instead of running the action.
    zv::DestroyImmediate(gate->gameObject());
    guarded();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Logged("Parental gate is missing"));
}

}  // namespace
}  // namespace zorvani::testing
