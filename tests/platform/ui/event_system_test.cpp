/*
 * Feeds simulated mouse and touch input to the event system and checks which handlers run, in what
 * order and with what data. Recorder components append strings to one journal owned by the
 * fixture, so the order of events across several objects can be read from a single list. A test
 * places targets on a canvas, posts input, calls Step so that a frame handles it, and then
 * compares the journal. The button tests build on the same fixture but look at a click counter,
 * the tint and the scale instead of the journal.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui_fixture.h"

namespace zv {
namespace {

using test::UITest;
using Journal = std::vector<std::string>;

// Notes every pointer event it receives as "<object>.<event>".
struct Recorder : Behaviour,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler {
    // Must be set before the first event arrives, because Note writes through it directly. Target
    // does this for the recorders it creates.
    Journal* journal = nullptr;
    // Gets one id for each journal entry of this object, so with a single recorder in the scene
    // index i here matches index i in the journal.
    std::vector<int> pointerIds;
    int lastClickCount = 0;
    void Note(const char* what, const PointerEventData& e) {
        journal->push_back(name() + "." + what);
        pointerIds.push_back(e.pointerId);
    }
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override {
        lastClickCount = e.clickCount;
        Note("Click", e);
    }
};

// Also takes drags; optionally stops blocking hits while dragged, as pieces do.
struct DragRecorder : Recorder, IBeginDragHandler, IDragHandler, IEndDragHandler {
    // Needs a CanvasGroup on the same object when true, since both drag handlers use the result of
    // GetComponent directly.
    bool passHitsWhileDragged = false;
    // Sums every drag delta, including those of drag events that add no journal entry.
    Vector2 moved;
    void OnBeginDrag(PointerEventData& e) override {
        Note("BeginDrag", e);
        // A dragged piece sits under the finger and would take every hit itself. With blocking
        // off, the raycast reaches what lies beneath it, such as a drop target.
        if (passHitsWhileDragged) GetComponent<CanvasGroup>()->blocksRaycasts = false;
    }
    void OnDrag(PointerEventData& e) override {
        moved += e.delta;
        // Repeated drags collapse into one entry, so the expected journal does not depend on how
        // many frames a drag lasts. An entry from another object in between starts a new "Drag"
        // entry. The ids of collapsed events are not stored either.
        if (journal->empty() || journal->back() != name() + ".Drag") Note("Drag", e);
    }
    void OnEndDrag(PointerEventData& e) override {
        Note("EndDrag", e);
        if (passHitsWhileDragged) GetComponent<CanvasGroup>()->blocksRaycasts = true;
    }
};

// Records drops only. Enter and exit events on a drop target therefore leave no trace in the
// journal.
struct DropRecorder : Behaviour, IDropHandler {
    Journal* journal = nullptr;
    Ref<GameObject> dropped;
    void OnDrop(PointerEventData& e) override {
        journal->push_back(name() + ".Drop");
        // This is the object being dragged, not the one under the pointer.
        dropped = e.pointerDrag;
    }
};

// The constructor supplies the canvas, so a test only adds its targets. A target of the default
// size centred at (200, 200) covers 150 to 250 on both axes.
class EventSystemTest : public UITest {
  protected:
    EventSystemTest() { canvas = MakeCanvas(); }
    // The centre is measured from the parent's bottom-left corner. A 600 x 100 board centred at
    // (400, 200) has that corner at (100, 150), so a child given the centre (100, 50) ends up
    // centred at (200, 200) on screen. The image gives the pointer something to hit.
    template <class R = Recorder>
    R* Target(const std::string& name, Vector2 center, Vector2 size = {100, 100},
              Transform* parent = nullptr) {
        Image* img = MakeImage(name, parent ? parent : canvas->transform(), center, size);
        auto* r = img->gameObject()->AddComponent<R>();
        r->journal = &journal;
        return r;
    }
    Canvas* canvas = nullptr;
    Journal journal;
};

// The closing Exit comes from lifting the finger, since a touch that has ended is no longer over
// anything.
TEST_F(EventSystemTest, TapOnAnObject) {
    Target("A", {200, 200});
    Tap({200, 200});
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(EventSystemTest, TouchAndMouseCarryTheirPointerIds) {
    Recorder* a = Target("A", {200, 200});
    TouchDown(7, {200, 200});
    Step();
    TouchUp(7, {200, 200});
    Step();
    MouseMove({200, 200});
    MouseDown({200, 200});
    Step();
    // The touch yields five entries, Enter, Down, Up, Click and Exit, all with finger id 7.
    // Entries from index 5 on come from the mouse, whose id is -1.
    for (std::size_t i = 0; i < a->pointerIds.size(); ++i)
        EXPECT_EQ(a->pointerIds[i], i < 5 ? 7 : -1) << journal[i];
}

TEST_F(EventSystemTest, MouseHoverEntersAndExits) {
    Target("A", {200, 200});
    MouseMove({200, 200});
    Step();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1));
    MouseMove({600, 600});
    Step();
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(-1));
}

// Enter and Exit follow the finger, while Up stays with the object that was pressed. A therefore
// gets its Up although the finger is already over B, and B gets no Up or Click.
TEST_F(EventSystemTest, ReleaseElsewhereDoesNotClick) {
    Target("A", {200, 200});
    Target("B", {500, 200});
    TouchDown(0, {200, 200});
    Step();
    TouchMove(0, {500, 200});
    Step();
    TouchUp(0, {500, 200});
    Step();
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up", "B.Exit"}));
}

// The pressed object and the dragged object are the same here, so the drag leaves the press alone
// and Click comes before EndDrag. The deltas (30, 0) and (10, 10) add up to (40, 10), which shows
// that the first drag event carries the travel that crossed the threshold.
TEST_F(EventSystemTest, DragOnThePressedObjectStillClicksOnRelease) {
    DragRecorder* a = Target<DragRecorder>("A", {200, 200}, {200, 200});
    TouchDown(0, {200, 200});
    Step();
    TouchMove(0, {230, 200});
    Step();
    TouchMove(0, {240, 210});
    Step();
    TouchUp(0, {240, 210});
    Step();
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.BeginDrag", "A.Drag", "A.Up", "A.Click",
                                "A.EndDrag", "A.Exit"}));
    EXPECT_EQ(a->moved, (Vector2{40, 10}));
}

// Page handles presses but not drags, so its parent Strip takes the drag. Page then gets its Up as
// soon as the drag begins, with no Click, and the real release only ends the drag. Lifting the
// finger sends Exit to Page but not to Strip.
TEST_F(EventSystemTest, DragTakenByAnotherObjectCancelsThePressAndItsClick) {
    DragRecorder* strip = Target<DragRecorder>("Strip", {300, 300}, {400, 400});
    Target("Page", {200, 200}, {100, 100}, strip->transform());
    TouchDown(0, {300, 300});
    Step();
    TouchMove(0, {340, 300});
    Step();
    TouchUp(0, {340, 300});
    Step();
    EXPECT_EQ(journal, (Journal{"Page.Enter", "Strip.Enter", "Page.Down", "Strip.BeginDrag",
                                "Page.Up", "Strip.Drag", "Strip.EndDrag", "Page.Exit"}));
}

TEST_F(EventSystemTest, DragStartsAtTheTenPixelThreshold) {
    Target<DragRecorder>("A", {200, 200}, {200, 200});
    TouchDown(0, {200, 200});
    Step();
    TouchMove(0, {209, 200});
    Step();
    EXPECT_EQ(journal.back(), "A.Down") << "nine pixels is still a press";
    // Distance counts in a straight line from the press position, not from the last move: offsets
    // of 6 and 8 give sqrt(36 + 64) = 10, while the step from (209, 200) is only about 8.5.
    // Exactly ten is enough to start the drag.
    TouchMove(0, {206, 208});
    Step();
    EXPECT_EQ(journal.back(), "A.Drag") << "ten pixels from the press position";
}

TEST_F(EventSystemTest, DropReachesTheTargetBeforeEndDragReachesThePiece) {
    auto* target = MakeImage("Target", canvas->transform(), {600, 200}, {150, 150})
                       ->gameObject()
                       ->AddComponent<DropRecorder>();
    target->journal = &journal;
    DragRecorder* piece = Target<DragRecorder>("Piece", {200, 200});
    // Added before the drag starts, because the begin and end handlers both look it up.
    piece->gameObject()->AddComponent<CanvasGroup>();
    piece->passHitsWhileDragged = true;
    TouchDown(0, {200, 200});
    Step();
    // The first move of 50 pixels passes the threshold, so the piece stops blocking hits before it
    // gets near the target. It is placed under the finger after each step and ends up right on top
    // of the target at (600, 200).
    for (float x = 250; x <= 600; x += 50) {
        TouchMove(0, {x, 200});
        Step();
        static_cast<RectTransform*>(piece->transform())->set_anchoredPosition({x, 200});
    }
    // Drops the enter, press and drag entries so that only the effects of the release remain.
    journal.clear();
    TouchUp(0, {600, 200});
    Step();
    // Up is not followed by Click, because the object under the finger at release is the target
    // and not the pressed piece.
    EXPECT_EQ(journal, (Journal{"Piece.Up", "Target.Drop", "Piece.EndDrag"}));
    EXPECT_EQ(target->dropped.get(), piece->gameObject());
}

TEST_F(EventSystemTest, EnterAndExitFollowAHeldFingerAcrossObjects) {
    Recorder* board = Target("Board", {400, 200}, {600, 100});
    // The tiles are centred at 200, 400 and 600 on screen and fill the board from 100 to 700, so x
    // = 150, 350 and 550 hit them in turn. The board is entered once and not left in between,
    // since the finger stays on its children. Up goes to Tile0, the tile that was pressed.
    for (int i = 0; i < 3; ++i)
        Target("Tile" + std::to_string(i), {100.f + 200.f * static_cast<float>(i), 50}, {200, 100},
               board->transform());
    TouchDown(0, {150, 200});
    Step();
    TouchMove(0, {350, 200});
    Step();
    TouchMove(0, {550, 200});
    Step();
    TouchUp(0, {550, 200});
    Step();
    EXPECT_EQ(journal,
              (Journal{"Tile0.Enter", "Board.Enter", "Tile0.Down", "Tile0.Exit", "Tile1.Enter",
                       "Tile1.Exit", "Tile2.Enter", "Tile0.Up", "Tile2.Exit"}));
}

TEST_F(EventSystemTest, TwoFingersDragTwoPiecesIndependently) {
    DragRecorder* left = Target<DragRecorder>("Left", {200, 200}, {200, 200});
    DragRecorder* right = Target<DragRecorder>("Right", {800, 200}, {200, 200});
    TouchDown(1, {200, 200});
    TouchDown(2, {800, 200});
    Step();
    TouchMove(1, {230, 200});
    TouchMove(2, {800, 170});
    Step();
    TouchMove(1, {260, 200});
    Step();
    TouchUp(1, {260, 200});
    Step();
    // Finger 1 has been lifted and is over nothing, while finger 2 is still held on its piece.
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(2));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(1));
    TouchMove(2, {800, 150});
    Step();
    TouchUp(2, {800, 150});
    Step();
    // Left moves 30 + 30 = 60 and Right moves -30 - 20 = -50. Frames in which finger 2 rests must
    // add nothing to Right.
    EXPECT_EQ(left->moved, (Vector2{60, 0}));
    EXPECT_EQ(right->moved, (Vector2{0, -50}));
    for (int id : left->pointerIds) EXPECT_EQ(id, 1);
    for (int id : right->pointerIds) EXPECT_EQ(id, 2);
    // Counts entries per object, so the test does not fix how the events of the two fingers
    // interleave.
    auto count = [&](const std::string& e) {
        return std::count(journal.begin(), journal.end(), e);
    };
    EXPECT_EQ(count("Left.EndDrag"), 1);
    EXPECT_EQ(count("Right.EndDrag"), 1);
    EXPECT_EQ(count("Left.Click"), 1);
    EXPECT_EQ(count("Right.Click"), 1);
}

TEST_F(EventSystemTest, MouseDoubleClickCountsClicks) {
    Recorder* a = Target("A", {200, 200});
    for (int i = 0; i < 2; ++i) {
        MouseDown({200, 200});
        Step();
        MouseUp({200, 200});
        Step();
    }
    EXPECT_EQ(a->lastClickCount, 2);
    // Half a second is long enough for the click count to start over at 1 instead of going on to
    // 3.
    StepSeconds(0.5f);
    MouseDown({200, 200});
    Step();
    MouseUp({200, 200});
    Step();
    EXPECT_EQ(a->lastClickCount, 1);
}

// For the mouse, buttons are handled before hover within a frame, so Enter comes last here. A
// touch reports Enter before Down.
TEST_F(EventSystemTest, MousePressAndReleaseInOneFrameStillClick) {
    Target("A", {200, 200});
    MouseMove({200, 200});
    MouseDown({200, 200});
    MouseUp({200, 200});
    Step();
    EXPECT_EQ(journal, (Journal{"A.Down", "A.Up", "A.Click", "A.Enter"}));
}

TEST_F(EventSystemTest, PressesAndReleasesAreJudgedWhereTheyHappenedWhateverFollowsInTheFrame) {
    // The events of each frame, in arrival order, for the mouse and for the mouse as a finger.
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        // Each round starts from an empty scene and fresh input. Clearing the world removes the
        // previous objects, so the canvas pointer has to be replaced before Target uses it as a
        // parent.
        world.Clear();
        journal.clear();
        Input::Reset();
        Application::SetMobilePlatform(mobile);
        canvas = MakeCanvas();
        Target("A", {200, 200});
        Target("B", {600, 200});
        Step();

        // A release followed by a move away in the same frame.
        MouseMove({200, 200});
        MouseDown({200, 200});
        Step();
        MouseUp({200, 200});
        MouseMove({1000, 600});
        // The release is judged at (200, 200) in the first step, and the move held back behind it
        // takes effect in the second.
        Step();
        Step();
        EXPECT_NE(std::find(journal.begin(), journal.end(), "A.Click"), journal.end());
        EXPECT_EQ(Input::mousePosition(), (Vector3{1000, 600, 0})) << "the move came a frame later";

        // Two taps on different objects one frame apart: the second starts as the first ends.
        journal.clear();
        MouseMove({200, 200});
        MouseDown({200, 200});
        Step();
        MouseUp({200, 200});
        MouseMove({600, 200});
        MouseDown({600, 200});
        Step();
        MouseUp({600, 200});
        // Extra steps leave time for input that was put off to a later frame.
        Step(3);
        Journal clicks;
        // Only presses and clicks are compared, because hover entries differ between a mouse and a
        // finger.
        for (const std::string& e : journal)
            if (e.ends_with(".Click") || e.ends_with(".Down")) clicks.push_back(e);
        EXPECT_EQ(clicks, (Journal{"A.Down", "A.Click", "B.Down", "B.Click"}));

        // A press followed by a move in the same frame presses where it came down.
        journal.clear();
        MouseMove({600, 200});
        MouseDown({600, 200});
        MouseMove({200, 200});
        Step();
        // The frame's last position is over A, so a press judged there would show up as A.Down.
        EXPECT_NE(std::find(journal.begin(), journal.end(), "B.Down"), journal.end());
        EXPECT_EQ(std::find(journal.begin(), journal.end(), "A.Down"), journal.end());
        MouseUp({200, 200});
        Step(2);
        EXPECT_EQ(std::find(journal.begin(), journal.end(), "B.Click"), journal.end())
            << "released over A, so no click";
    }
}

TEST_F(EventSystemTest, MobileSwitchPresentsTheMouseAsFingerZero) {
    // From here on, moving the mouse without pressing creates no pointer. A press acts as touch 0,
    // and its entries come in touch order, with Enter before Down.
    Application::SetMobilePlatform(true);
    Recorder* a = Target("A", {200, 200});
    MouseMove({200, 200});
    Step();
    EXPECT_TRUE(journal.empty()) << "no hover without a mouse";
    MouseDown({200, 200});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    MouseUp({200, 200});
    Step();
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
    for (int id : a->pointerIds) EXPECT_EQ(id, 0);
}

TEST_F(EventSystemTest, HandlerThatDestroysItsObjectEndsThePressQuietly) {
    struct SelfDestruct : Behaviour, IPointerDownHandler {
        // Removes the object in the middle of event dispatch, so the release that follows has no
        // living object to go to.
        void OnPointerDown(PointerEventData&) override { DestroyImmediate(gameObject()); }
    };
    MakeImage("Bomb", canvas->transform(), {200, 200}, {100, 100})
        ->gameObject()
        ->AddComponent<SelfDestruct>();
    // The first tap destroys the object on its press and the second lands on the empty spot.
    // Getting through both is the main check, and the raycast then confirms that nothing is left
    // to hit.
    Tap({200, 200});
    Tap({200, 200});
    EXPECT_TRUE(EventSystem::current()->RaycastAll({200, 200}).empty());
}

// ---- buttons ----

class ButtonTest : public EventSystemTest {
  protected:
    // The base constructor has already made the canvas. The button covers (150, 150) to (250,
    // 250), so a tap at (400, 400) misses it.
    ButtonTest() {
        Image* img = MakeImage("Button", canvas->transform(), {200, 200}, {100, 100});
        button = img->gameObject()->AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        image = img;
    }
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksRaiseOnClick) {
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    Tap({400, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClicksWhenNotInteractableOrBlockedByACanvasGroup) {
    button->set_interactable(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    button->set_interactable(true);
    // The group sits on the canvas, an ancestor of the button, while the button's own flag is on
    // again. Each switch is thus shown to block clicks by itself.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintShowsPressedAndDisabledStates) {
    Step();
    EXPECT_EQ(image->tint, Color::white());
    TouchDown(0, {200, 200});
    // A tint change is given 0.2 seconds rather than a single step, so that it has settled before
    // the colours are compared exactly.
    StepSeconds(0.2f);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->tint, button->colors.pressedColor);
    TouchUp(0, {200, 200});
    StepSeconds(0.2f);
    EXPECT_EQ(image->tint, button->colors.normalColor);
    button->set_interactable(false);
    StepSeconds(0.2f);
    EXPECT_EQ(image->tint, button->colors.disabledColor);
}

TEST_F(ButtonTest, OptionalPressScaleIsUndoneOnRelease) {
    button->scaleOnPress = true;
    button->pressedScale = 0.5f;
    TouchDown(0, {200, 200});
    // One step is enough for the scale, which is checked without the waiting time the tint gets.
    Step();
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.5f);
    TouchUp(0, {200, 200});
    Step();
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.f);
}

}  // namespace
}  // namespace zv
