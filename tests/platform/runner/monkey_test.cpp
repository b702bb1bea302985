/*
 * Plays a seeded random-input generator against small UI scenes and checks both the events it
 * sends and what the game objects heard. In each frame the monkey emits events for the coming
 * time, Input is fed with them, and the world then runs one fixed step. Objects count their
 * presses through pointers into the test's own counters, which therefore have to outlive the
 * world. Input, Time, Screen and the scene registry are static, so the fixtures and tests reset
 * them around each run. The last test covers the command-line option that asks for such a run.
 */
#include "platform/runner/monkey.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/runner/cli.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zv {
namespace {

constexpr float DT = 1.f / 60.f;
// Stops a monkey that never finishes from hanging the test. At 1/60 s a frame this allows about
// 3,333 simulated seconds.
constexpr int MAX_FRAMES = 200000;

// What the playground's objects heard.
struct Heard {
    int padDowns = 0;
    int padClicks = 0;
    // Presses on the pads that lie under covers. It has to stay 0.
    int hiddenDowns = 0;
    int pieceDowns = 0;
    int drags = 0;
    int drops = 0;
};

// The counters belong to the test. `downs` must be set before the first press, while `clicks` may
// stay null for pads whose clicks don't matter.
struct Pad : Behaviour, IPointerDownHandler, IPointerClickHandler {
    int* downs = nullptr;
    int* clicks = nullptr;
    void OnPointerDown(PointerEventData&) override { ++*downs; }
    void OnPointerClick(PointerEventData&) override {
        if (clicks) ++*clicks;
    }
};

struct Piece : Behaviour, IPointerDownHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    Heard* heard = nullptr;
    void OnPointerDown(PointerEventData&) override { ++heard->pieceDowns; }
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override { ++heard->drags; }
    void OnEndDrag(PointerEventData&) override {}
};

struct Zone : Behaviour, IDropHandler {
    int* drops = nullptr;
    void OnDrop(PointerEventData&) override { ++*drops; }
};

GameObject* MakeCanvas() {
    GameObject* go = GameObject::CreateUI("Canvas", nullptr);
    go->AddComponent<Canvas>();
    // The scaler is run by hand here, before the caller places children on the canvas.
    go->AddComponent<CanvasScaler>()->Handle();
    return go;
}

// A rectangle centred at `center` in canvas units from the bottom-left corner.
Image* MakeImage(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    // With the anchors on the parent's bottom-left corner, the position counts from there and
    // sizeDelta is the whole size rather than a difference from the parent's.
    rt->SetAnchors({0, 0});
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(center);
    return go->AddComponent<Image>();
}

// A background, a pad, a draggable piece, a drop zone, and pads no finger can reach under
// covers. The interactive parts take under 3% of the screen.
void BuildPlayground(Heard& heard) {
    GameObject* canvas = MakeCanvas();
    MakeImage("Background", canvas, {640, 360}, {1280, 720});
    auto* pad = MakeImage("Pad", canvas, {300, 500}, {100, 100})->gameObject()->AddComponent<Pad>();
    pad->downs = &heard.padDowns;
    pad->clicks = &heard.padClicks;
    MakeImage("Piece", canvas, {900, 450}, {100, 100})->gameObject()->AddComponent<Piece>()->heard =
        &heard;
    MakeImage("Zone", canvas, {1000, 150}, {150, 150})->gameObject()->AddComponent<Zone>()->drops =
        &heard.drops;
    // Each cover is made after its pad, on the same centre, so it lies on top. At 120 against 80
    // units it overhangs the pad by 20 on each side, and with centres 140 apart the covers don't
    // touch each other.
    for (float x : {500.f, 640.f, 780.f}) {
        MakeImage("Hidden", canvas, {x, 250}, {80, 80})->gameObject()->AddComponent<Pad>()->downs =
            &heard.hiddenDowns;
        MakeImage("Cover", canvas, {x, 250}, {120, 120});
    }
}

// An event with the time that was given to EmitInput for its frame.
struct Sent {
    float at;
    InputEvent event;
};

struct Result {
    Heard heard;
    std::vector<Sent> events;
    // Indexed by gesture, with the enum's Count as the array size.
    int gestures[static_cast<std::size_t>(Monkey::Gesture::Count)] = {};
    long long sent = 0;
    bool finished = false;
};

class MonkeyTest : public ::testing::Test {
  protected:
    // Puts the static switches into a known state. Multi-touch has to be on for gestures with
    // several fingers.
    MonkeyTest() {
        SetLogToStderr(false);
        Application::SetMobilePlatform(false);
        Input::multiTouchEnabled = true;
    }
    ~MonkeyTest() override {
        SetLogToStderr(true);
        // Play may have set another screen size, so the usual one is put back for later tests.
        Screen::SetSize(1280, 720);
        Input::Reset();
    }

    // Plays the monkey on a fresh playground until it is done, feeding its events to the game.
    static Result Play(MonkeyOptions options, int width = 1280, int height = 720) {
        Result r;
        // The size is set before the canvas is built and before the monkey picks positions.
        Screen::SetSize(width, height);
        World world;
        Time::Reset();
        Input::Reset();
        InstallInput(world);
        InstallUI(world);
        BuildPlayground(r.heard);
        Monkey monkey(std::move(options));
        for (int frame = 0; frame < MAX_FRAMES && !monkey.finished(); ++frame) {
            std::vector<InputEvent> events;
            // RunFrame moves the clock on by DT, so the events are stamped with the time the
            // coming frame will have, not that of the last one.
            float now = Time::unscaledTime + DT;
            monkey.EmitInput(now, events);
            for (auto& e : events) r.events.push_back({now, e});
            Input::Feed(events);
            world.RunFrame(DT);
        }
        for (std::size_t g = 0; g < std::size(r.gestures); ++g)
            r.gestures[g] = monkey.gestures(static_cast<Monkey::Gesture>(g));
        r.sent = monkey.sent();
        r.finished = monkey.finished();
        // The playground's objects point into r.heard, so they are cleared away before the result
        // is handed back.
        world.Clear();
        return r;
    }
};

bool IsDown(const InputEvent& e) {
    return e.type == InputEvent::Type::MouseDown || e.type == InputEvent::Type::TouchDown;
}

TEST_F(MonkeyTest, SameSeedSendsTheSameEventsAndAnotherSeedOthers) {
    // Flattens each event into a tuple so that whole runs compare with ==. Times and positions
    // must match exactly, with no tolerance.
    auto key = [](const Result& r) {
        std::vector<std::tuple<float, int, int, float, float>> k;
        for (auto& s : r.events)
            k.emplace_back(s.at, static_cast<int>(s.event.type), s.event.id, s.event.position.x,
                           s.event.position.y);
        return k;
    };
    // The options are, in order, the event budget, the seed, the scenes to hop between (none here)
    // and whether the mouse may be used. Only the seed differs in the third run.
    Result a = Play({800, 7, {}, true});
    Result b = Play({800, 7, {}, true});
    Result c = Play({800, 8, {}, true});
    EXPECT_EQ(key(a), key(b));
    EXPECT_NE(key(a), key(c));
}

TEST_F(MonkeyTest, SendsExactlyTheBudgetAndLiftsEveryPointer) {
    // The small budgets are the tight ones. A press and its lift take two events, so a budget of 1
    // can't hold a whole press, yet the total must still come out at exactly 1.
    for (long long budget : {1LL, 2LL, 3LL, 57LL, 1500LL}) {
        Result r = Play({budget, 3, {}, true});
        EXPECT_TRUE(r.finished) << budget;
        EXPECT_EQ(r.sent, budget);
        EXPECT_EQ(static_cast<long long>(r.events.size()), budget);
    }
}

// Presses land on what takes them, never on what is covered, and the pieces get dragged and
// dropped: the game is really played.
TEST_F(MonkeyTest, AimsAtInteractiveObjectsMostOfTheTime) {
    Result r = Play({3000, 11, {}, true});
    int presses = 0;
    for (auto& s : r.events) presses += IsDown(s.event);
    // Enough presses make the share below meaningful, and the assertion also rules out a division
    // by zero.
    ASSERT_GT(presses, 100);
    double landed = static_cast<double>(r.heard.padDowns + r.heard.pieceDowns) / presses;
    // The pad and the piece cover 20,000 of 921,600 square units, about 2%, so presses spread
    // evenly over the screen would come nowhere near 70%.
    EXPECT_GT(landed, 0.7) << "presses " << presses;
    EXPECT_EQ(r.heard.hiddenDowns, 0);
    EXPECT_GT(r.heard.padClicks, 0);
    EXPECT_GT(r.heard.drags, 0);
    EXPECT_GT(r.heard.drops, 0);
}

TEST_F(MonkeyTest, ProducesEveryKindOfGesture) {
    Result r = Play({4000, 5, {}, true});
    for (std::size_t g = 0; g < std::size(r.gestures); ++g)
        EXPECT_GT(r.gestures[g], 0) << Monkey::GestureName(static_cast<Monkey::Gesture>(g));

    // Seen in the events themselves: presses held long and still, presses carried far,
    // several fingers at once, and both mouse and touch.
    struct Press {
        float at;
        Vector2 from;
    };
    // Pointers that are down now, by id, with where and when they went down. An entry is added on
    // the press and erased on the lift.
    std::map<int, Press> held;
    bool longPress = false, farDrag = false, mouse = false, touch = false;
    std::size_t mostFingers = 0;
    for (auto& s : r.events) {
        const InputEvent& e = s.event;
        mouse |= e.type == InputEvent::Type::MouseDown;
        touch |= e.type == InputEvent::Type::TouchDown;
        if (IsDown(e)) held[e.id] = {s.at, e.position};
        std::size_t fingers = 0;
        // Fingers have ids from 0 up. The mouse has a negative id and is left out of the count.
        for (auto& [id, p] : held) fingers += id >= 0;
        mostFingers = std::max(mostFingers, fingers);
        if (e.type == InputEvent::Type::MouseUp || e.type == InputEvent::Type::TouchUp) {
            const Press& p = held[e.id];
            float moved = Vector2::Distance(p.from, e.position);
            // `moved` is the straight distance from press to lift. A press held 0.7 s that ends 4
            // pixels away counts as long, and one that ends 150 pixels away counts as a far drag.
            longPress |= s.at - p.at >= 0.6f && moved < 10.f;
            farDrag |= moved > 100.f;
            held.erase(e.id);
        }
    }
    EXPECT_TRUE(longPress);
    EXPECT_TRUE(farDrag);
    EXPECT_GE(mostFingers, 3u);
    EXPECT_TRUE(mouse && touch);
}

TEST_F(MonkeyTest, WithoutTheMouseOnlyFingersPress) {
    Result r = Play({1500, 9, {}, false});
    for (auto& s : r.events) {
        EXPECT_NE(s.event.type, InputEvent::Type::MouseDown);
        EXPECT_NE(s.event.type, InputEvent::Type::MouseUp);
    }
    EXPECT_LE(r.gestures[static_cast<std::size_t>(Monkey::Gesture::Hover)],
              1);  // a lone last event
}

// Each finger goes down once before it moves or lifts, no id is used twice at a time, and the
// mouse button is never pressed twice. On a small screen with objects hanging off its edges
// every position stays on the screen.
TEST_F(MonkeyTest, PointersAreConsistentAndStayOnTheScreen) {
    // The playground is laid out for 1280x720, so the other two sizes change both its shape and
    // its scale.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{320, 480}}) {
        Result r = Play({3000, 21, {}, true}, w, h);
        std::set<int> down;
        for (auto& s : r.events) {
            const InputEvent& e = s.event;
            EXPECT_GE(e.position.x, 0.f);
            // Positions run from 0 up to but not including the size: on a 320-wide screen 319.5
            // passes and 320 fails.
            EXPECT_LT(e.position.x, static_cast<float>(w));
            EXPECT_GE(e.position.y, 0.f);
            EXPECT_LT(e.position.y, static_cast<float>(h));
            using T = InputEvent::Type;
            if (e.type == T::TouchDown || e.type == T::MouseDown) {
                // insert reports false when the id is already in the set, which catches a second
                // press without a lift between. Likewise, erase returns 0 for a lift without a
                // press.
                EXPECT_TRUE(down.insert(e.id).second) << e.id;
            } else if (e.type == T::TouchMove) {
                EXPECT_TRUE(down.count(e.id)) << e.id;
            } else if (e.type == T::TouchUp || e.type == T::MouseUp) {
                EXPECT_EQ(down.erase(e.id), 1u) << e.id;
            }
        }
        // Nothing may still be held when the budget runs out.
        EXPECT_TRUE(down.empty());
    }
}

// ---- scene hopping ----

class MonkeyScenesTest : public MonkeyTest {
  protected:
    MonkeyScenesTest() {
        SceneManager::ClearRegistry();
        // The builders keep `this`, so the destructor empties the registry before the fixture is
        // gone.
        for (const char* name : {"Hub", "Level", "Shop", "Empty"})
            SceneManager::Register(name, [this, name] { Build(name); });
    }
    ~MonkeyScenesTest() override {
        SceneManager::ClearRegistry();
        SceneManager::sceneLoaded.Clear();
    }

    // Every scene but "Empty" has a pad; the hub's play button leaves for the level by itself.
    void Build(const std::string& name) {
        if (name == "Empty") return;
        GameObject* canvas = MakeCanvas();
        auto* pad =
            MakeImage("Pad", canvas, {400, 400}, {200, 200})->gameObject()->AddComponent<Pad>();
        pad->downs = &padDowns;
        if (name != "Hub") return;
        auto* play =
            MakeImage("Play", canvas, {900, 300}, {300, 300})->gameObject()->AddComponent<Button>();
        play->onClick.Subscribe([] { SceneManager::LoadScene("Level"); });
    }

    // Lives in the fixture rather than in a scene, so the count carries on as scenes are replaced.
    int padDowns = 0;
};

TEST_F(MonkeyScenesTest, VisitsEverySceneAndNeverHoldsAFingerAcrossItsOwnLoads) {
    World world;
    Time::Reset();
    Input::Reset();
    InstallInput(world);
    InstallUI(world);
    std::map<std::string, int> loads;
    std::set<int> held;
    int heldAtLoad = 0;
    // Subscribed before the hub is loaded, so that first load is counted too. Otherwise the
    // comparison with the monkey's visits would be one short.
    SceneManager::sceneLoaded.Subscribe([&](const std::string& n) {
        ++loads[n];
        // Only the hub's button loads the level while a finger may still be down.
        if (n != "Level") heldAtLoad += static_cast<int>(held.size());
    });
    world.LoadNow("Hub");
    Monkey monkey({300, 4, SceneManager::Names(), true});
    for (int frame = 0; frame < MAX_FRAMES && !monkey.finished(); ++frame) {
        std::vector<InputEvent> events;
        monkey.EmitInput(Time::unscaledTime + DT, events);
        for (auto& e : events) {
            using T = InputEvent::Type;
            // `held` is brought up to date before the frame runs, so a load within the frame sees
            // the pointers as they are after this frame's events.
            if (e.type == T::TouchDown || e.type == T::MouseDown) held.insert(e.id);
            if (e.type == T::TouchUp || e.type == T::MouseUp) held.erase(e.id);
        }
        Input::Feed(events);
        world.RunFrame(DT);
    }
    ASSERT_TRUE(monkey.finished());
    // The hub was loaded before the monkey was made; it counts it on its first frame.
    EXPECT_EQ(monkey.visits(), loads);
    for (auto& [name, n] : monkey.visits()) EXPECT_GE(n, 1) << name;
    EXPECT_EQ(heldAtLoad, 0);
    EXPECT_GT(padDowns, 0);

    std::string summary = monkey.Summary(2.0);
    EXPECT_NE(summary.find("events=300 "), std::string::npos) << summary;
    // Scenes are listed in name order, so Empty comes first, ahead of Hub, Level and Shop.
    EXPECT_NE(summary.find("scenes=4/4 (Empty="), std::string::npos) << summary;
    // 300 events over the 2.0 seconds passed to Summary make 150 a second.
    EXPECT_NE(summary.find("events/s=150"), std::string::npos) << summary;
    world.Clear();
}

// A button that took the game away is pressed much less often afterwards, so the monkey gets
// further into a scene than its back button.
TEST_F(MonkeyScenesTest, PressesWhatLeftTheSceneLessOften) {
    // Replaces the fixture's four scenes with a hub and an empty scene of its own.
    SceneManager::ClearRegistry();
    int stayDowns = 0, leaveDowns = 0;
    SceneManager::Register("Hub", [&] {
        GameObject* canvas = MakeCanvas();
        // Both targets are 200x200, so size gives neither an advantage. Each has a Pad to count
        // presses, and only Leave also has a Button that loads the other scene.
        for (auto [name, x, downs] :
             {std::tuple{"Stay", 400.f, &stayDowns}, std::tuple{"Leave", 900.f, &leaveDowns}}) {
            GameObject* go = MakeImage(name, canvas, {x, 360}, {200, 200})->gameObject();
            go->AddComponent<Pad>()->downs = downs;
            if (std::string(name) == "Leave")
                go->AddComponent<Button>()->onClick.Subscribe(
                    [] { SceneManager::LoadScene("Away"); });
        }
    });
    SceneManager::Register("Away", [] {});
    World world;
    Time::Reset();
    Input::Reset();
    InstallInput(world);
    InstallUI(world);
    world.LoadNow("Hub");
    // With no scenes listed, the monkey is given none to hop to, and the loop below brings the
    // game back to the hub.
    Monkey monkey({3000, 2, {}, true});
    for (int frame = 0; frame < MAX_FRAMES && !monkey.finished(); ++frame) {
        std::vector<InputEvent> events;
        monkey.EmitInput(Time::unscaledTime + DT, events);
        Input::Feed(events);
        world.RunFrame(DT);
        // The pending check keeps the loop from asking for the hub again while a load is already
        // waiting.
        if (SceneManager::ActiveSceneName() == "Away" && !SceneManager::IsLoadPending())
            SceneManager::LoadScene("Hub");
    }
    EXPECT_GT(leaveDowns, 0);
    // With 10 presses on Leave, Stay needs at least 31. The check above keeps this from passing
    // merely because Leave was never pressed.
    EXPECT_GT(stayDowns, 3 * leaveDowns) << "stay " << stayDowns << ", leave " << leaveDowns;
    world.Clear();
}

// ---- command line ----

TEST(MonkeyCommandLine, NeedsHeadlessAndAPositiveCount) {
    auto ok = ParseCommandLine({"--headless", "--monkey", "400", "--seed", "7"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(ok));
    EXPECT_EQ(std::get<AppOptions>(ok).monkey, 400);
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // The count must be above 0, so 0 is refused just like -5. 99999999999 is a well-formed number
    // but is beyond a 32-bit int.
    for (const Case& c : std::vector<Case>{
             {{"--monkey", "400"}, "--monkey needs --headless"},
             {{"--headless", "--monkey", "0"}, "bad value for --monkey: 0"},
             {{"--headless", "--monkey", "-5"}, "bad value for --monkey: -5"},
             {{"--headless", "--monkey", "lots"}, "bad value for --monkey: lots"},
             {{"--headless", "--monkey", "99999999999"}, "bad value for --monkey: 99999999999"},
             {{"--headless", "--monkey"}, "missing value for --monkey"},
         }) {
        auto r = ParseCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(r)) << c.expected;
        EXPECT_EQ(std::get<UsageError>(r).message, c.expected);
    }
}

}  // namespace
}  // namespace zv
