/*
 * Runs one opening of the gate from question to outcome. Enabling ParentalControl draws distinct
 * digits and hands them to ParentalUI, which shows them as words. A key press goes the other way:
 * ParentalUI passes the digit to OnEnterValue, and the returned bool picks the look of the keys.
 * The control owns the state and the counters, while the UI keeps just a copy of the digits so
 * that it can print them again when the language changes. The outcome goes to the response from
 * inside the key press, before the UI has finished handling that press.
 */
#include "app_shell/parental/parental_control.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "localization/localization_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/services/json_resources.h"

namespace zorvani {
namespace {

// Searches the whole list by name, which is enough for a short table read at load time. An unknown
// name throws, so a misspelt entry stops the load instead of leaving a number without its word.
LocalizationIds TextIdNamed(const std::string& name) {
    for (LocalizationIds id : AllLocalizationIds())
        if (NameOf(id) == name) return id;
    throw std::runtime_error("\"" + name + "\" is not a text id");
}

}  // namespace

const LocalizationIds* ParentalTranslation::IdFor(int number) const {
    // Numbers count from 1 and the vector from 0: with nine ids, 9 gives ids[8], while 0 and 10
    // give null. Testing for less than 1 first keeps a negative number out of the unsigned cast.
    if (number < 1 || static_cast<std::size_t>(number) > ids.size()) return nullptr;
    return &ids[static_cast<std::size_t>(number - 1)];
}

void from_json(const nlohmann::json& j, ParentalTranslation& out) {
    // Clearing first makes a second read into the same object replace the table; appending would
    // shift no old entry and leave the new ones out of reach of their numbers.
    out.ids.clear();
    for (const nlohmann::json& name : j.at("ids"))
        out.ids.push_back(TextIdNamed(name.get<std::string>()));
}

std::shared_ptr<const ParentalTranslation> LoadParentalTranslation() {
    return zv::Resources::Load<ParentalTranslation>(PARENTAL_TRANSLATION_PATH);
}

void ParentalButtonCorrect::SetImage(std::shared_ptr<const zv::Sprite> newImage) {
    if (_btnImage) _btnImage->overrideSprite = std::move(newImage);
}

void ParentalButtonCorrect::SetInteractable(bool value) {
    if (_btn) _btn->set_interactable(value);
}

void ParentalTextNumbers::SetText(const std::string& newValue) {
    if (!NumbersText) return;
    std::string shown = newValue;
    // The separator and its replacement are both two characters long, so the string keeps its
    // length and searching on from at + 1 skips nothing: "one, two" becomes "one,", a line break,
    // "two".
    if (onePerLine) {
        for (std::size_t at = shown.find(", "); at != std::string::npos;
             at = shown.find(", ", at + 1))
            shown.replace(at, 2, ",\n");
    }
    NumbersText->text = std::move(shown);
}

void ParentalControl::OnEnable() {
    // Clears the marks of the previous opening before the new question appears. The digits must be
    // drawn before OnChangeNumbers, which copies them.
    if (_parentalUi) _parentalUi->ResetButtons();
    _currentIndex = 0;
    _counterTries = 0;
    _state = State::Asking;
    DrawNumbers(Tries());
    if (_parentalUi) _parentalUi->OnChangeNumbers(RandomValues);
}

int ParentalControl::Tries() {
    // The result is both the count of digits drawn and, through the size of RandomValues, the
    // limit of wrong keys. A MaxTries of 1 gives 3 and 12 gives 9; the field itself is left as it
    // was, so the line is logged at each opening.
    const int tries = std::clamp(MaxTries, MIN_TRIES, MAX_TRIES_LIMIT);
    if (tries != MaxTries)
        zv::Log("Parental gate: MaxTries " + std::to_string(MaxTries) +
                " is outside 3 to 9, using " + std::to_string(tries));
    return tries;
}

void ParentalControl::DrawNumbers(int count) {
    // The zeros are fillers outside the drawn range, so searching the whole vector never takes an
    // unfilled place for a duplicate. The count must not exceed the number of different digits, or
    // the redraw below could not end; Tries() sees to that.
    RandomValues.assign(static_cast<std::size_t>(count), 0);
    for (std::size_t i = 0; i < RandomValues.size(); ++i) {
        int number = 0;
        do {
            number = zv::Random::Range(1, 10);
        } while (std::find(RandomValues.begin(), RandomValues.end(), number) != RandomValues.end());
        RandomValues[i] = number;
    }
}

bool ParentalControl::OnEnterValue(int value) {
    if (_state != State::Asking) return false;
    // The size test comes first so that an empty question is never indexed.
    if (static_cast<std::size_t>(_currentIndex) < RandomValues.size() &&
        value == RandomValues[static_cast<std::size_t>(_currentIndex)])
        return Correct();
    return Wrong();
}

bool ParentalControl::Correct() {
    // Just the first three digits are checked: with five words on show, the third correct key in a
    // row already passes.
    ++_currentIndex;
    if (_currentIndex < NUMBERS_TO_ENTER) return true;
    _currentIndex = 0;
    // The state changes before the response is called, so code run by the response already finds
    // the gate closed to further keys.
    _state = State::Passed;
    if (_parentalUi) _parentalUi->AllCorrect();
    if (_responses)
        _responses->OnAllCorrect();
    else
        zv::Log("Parental gate passed, but it has no response");
    return true;
}

bool ParentalControl::Wrong() {
    ++_counterTries;
    // Wrong keys add up over the whole opening, and correct keys in between do not lower the
    // count. With three digits, the first two mistakes send the player back to the first digit of
    // the same question and the third one fails.
    if (_counterTries < static_cast<int>(RandomValues.size())) {
        _currentIndex = 0;
        return false;
    }
    _state = State::Failed;
    if (_responses)
        _responses->OnAllFails();
    else
        zv::Log("Parental gate failed, but it has no response");
    return false;
}

void ParentalUI::Awake() {
    _parentalControl = GetComponent<ParentalControl>();
}

void ParentalUI::Start() {
    for (const zv::Ref<ParentalButtonCorrect>& key : _numbersButtons) {
        if (!key || !key->Btn()) continue;
        // The digit is copied into the listener, so a NumberValue changed after this point has no
        // effect on the key.
        const int value = key->NumberValue;
        key->Btn()->onClick.Subscribe(this, [this, value] { NumberButtonPressed(value); });
    }
    ToggleInteractableBtns(true);
    if (!LocalizationManager::Instance) return;
    _languageToken = LocalizationManager::Instance->OnUpdateLanguage.Subscribe(
        this, [this] { DisplayNumbers(); });
    // Remembered in its own flag because OnDestroy must not unsubscribe a token that was never
    // given out. The manager may also be gone by then, hence the second test there.
    _languageSubscribed = true;
}

void ParentalUI::OnDestroy() {
    if (_languageSubscribed && LocalizationManager::Instance)
        LocalizationManager::Instance->OnUpdateLanguage.Unsubscribe(_languageToken);
}

void ParentalUI::NumberButtonPressed(int valuePress) {
    // After the outcome OnEnterValue returns false as well, so without this test a late press
    // would be shown as a mistake, with shake and reset keys.
    if (!_parentalControl || !_parentalControl->IsAsking()) return;
    if (_parentalControl->OnEnterValue(valuePress)) {
        // Keys are found by position, not by NumberValue, so the list has to stay in the order 1
        // to 9: digit 4 marks the key at index 3.
        OnCorrect(valuePress - 1);
        return;
    }
    OnFail();
    // A failed opening takes no more keys; the look stays as after any wrong key.
    if (!_parentalControl->IsAsking()) ToggleInteractableBtns(false);
}

void ParentalUI::OnChangeNumbers(const std::vector<int>& obj) {
    currentNumbers = obj;
    DisplayNumbers();
}

void ParentalUI::AllCorrect() {
    ToggleInteractableBtns(false);
}

void ParentalUI::ToggleInteractableBtns(bool value) {
    for (const zv::Ref<ParentalButtonCorrect>& key : _numbersButtons)
        if (key) key->SetInteractable(value);
}

void ParentalUI::ResetButtons() {
    for (const zv::Ref<ParentalButtonCorrect>& key : _numbersButtons) {
        if (!key) continue;
        key->SetImage(_normalButtonSprite);
        key->SetInteractable(true);
    }
}

void ParentalUI::OnCorrect(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _numbersButtons.size()) return;
    const zv::Ref<ParentalButtonCorrect>& key = _numbersButtons[static_cast<std::size_t>(index)];
    if (!key) return;
    // A used key can be locked because the digits of a question differ, so the same run does not
    // need it again. A wrong key unlocks it through ResetButtons.
    key->SetInteractable(false);
    key->SetImage(_correctButtonSprite);
}

void ParentalUI::OnFail() {
    if (_parentalAnimator) _parentalAnimator->SetTrigger(ERROR_TRIGGER);
    ResetButtons();
}

// Each word is followed by a separator, and the last comma with all behind it is then cut off:
// "one, two, three, " ends as "one, two, three". A number without a word still leaves its
// separator, so the other words keep their places. With no numbers there is no comma and the label
// becomes empty.
void ParentalUI::DisplayNumbers() {
    builderString.clear();
    for (int number : currentNumbers) {
        const LocalizationIds* id =
            _parentalTranslation ? _parentalTranslation->IdFor(number) : nullptr;
        if (id && LocalizationManager::Instance)
            builderString += LocalizationManager::Instance->FindTextForId(NameOf(*id));
        builderString += ", ";
    }
    const std::size_t lastComma = builderString.rfind(',');
    if (lastComma != std::string::npos) builderString.erase(lastComma);
    if (_numbersText) _numbersText->SetText(builderString);
}

std::shared_ptr<const zv::AnimatorController> ParentalShakeController() {
    // Built on the first call and shared by later callers; being const, it can serve several
    // panels. The last key frame returns to zero, so the panel ends upright after 0.38 seconds.
    static const auto controller = [] {
        zv::AnimationClip shake("Error");
        shake.LocalEulerAngles("", {{0.f, {0.f, 0.f, 0.f}},
                                    {0.06f, {0.f, 0.f, -3.f}},
                                    {0.14f, {0.f, 0.f, 3.f}},
                                    {0.22f, {0.f, 0.f, -2.f}},
                                    {0.30f, {0.f, 0.f, 1.5f}},
                                    {0.38f, {0.f, 0.f, 0.f}}});
        return zv::AnimatorController::Builder()
            .State("Idle", zv::AnimationClip("Idle"))
            .State("Error", std::move(shake))
            .Transition(zv::AnimatorController::ANY_STATE, "Error",
                        {zv::Condition::Trigger(ParentalUI::ERROR_TRIGGER)})
            .AtEnd("Error", "Idle")
            .Build();
    }();
    return controller;
}

}  // namespace zorvani
