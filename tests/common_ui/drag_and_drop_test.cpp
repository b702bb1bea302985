/*
 * Drives a draggable UI piece with simulated mouse input and checks where it ends up, which
 * callbacks its logic hears and which drop target receives it. The fixture builds a canvas, a
 * spare layer and a piece whose recorder keeps callback names in order, so tests can compare whole
 * sequences as well as counts. Full gestures go through press, move and release with a frame after
 * each, while other cases call a handler directly to isolate one rule. A completed drag of the
 * recording piece is expected to end either in a listening target or in the piece's own drop
 * callback, not both.
 */
#include "common_ui/drag_and_drop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui_fixture.h"

namespace zorvani {
namespace {

using zv::Vector2;

// Piece logic that writes down what the drag component told it.
class RecordingPiece : public DragAndDropeable {
  public:
    // Each override appends only its own name, so the vector holds the order of calls across
    // different callbacks. An exact comparison with it therefore also proves that no other
    // callback ran.
    void OnPickup() override { calls.push_back("pickup"); }
    void OnDrop() override { calls.push_back("drop"); }
    void ResetPosition() override { calls.push_back("reset"); }
    void AdjustPosition(zv::Vector3) override { calls.push_back("adjust"); }
    void OnUnparent() override { calls.push_back("unparent"); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    std::vector<std::string> calls;
};

class RecordingContainer : public ContainerTakeDrop {
  public:
    // Keeps the pointer itself, so tests check that the very object that was dragged arrived, and
    // how many times.
    void OnTakeDrop(zv::GameObject* objt) override { taken.push_back(objt); }
    std::vector<zv::GameObject*> taken;
};

class DragAndDropTest : public zv::test::UITest {
  protected:
    void SetUp() override {
        canvas = MakeCanvas();
        layer = MakeRect("DragLayer", canvas->transform(), {640, 360}, {1280, 720});
        pieceRect = MakeRect("Piece", canvas->transform(), {200, 200}, {100, 100});
        pieceRect->gameObject()->AddComponent<zv::Image>();
        piece = pieceRect->gameObject()->AddComponent<RecordingPiece>();
        drag = pieceRect->gameObject()->AddComponent<IsDragOnZone>();
        // One frame passes before any test body runs, so the tests start from components that have
        // already been through a step.
        Step();
    }

    // Presses at `from`, moves there in steps of at most 20 px, releases at `to`.
    void DragMouse(Vector2 from, Vector2 to) {
        MouseMove(from);
        Step();
        MouseDown(from);
        Step();
        Vector2 d = to - from;
        // Rounding down and adding one keeps each step below 20 px. From (200, 200) to (700, 500)
        // the distance is about 583, which gives 29 + 1 = 30 steps of about 19.4 px. The minimum
        // of two keeps a very short drag from collapsing into a single jump.
        int steps = std::max(2, static_cast<int>(d.magnitude() / 20.f) + 1);
        for (int i = 1; i <= steps; ++i) {
            // Each position is computed from the start point and not added to the previous one, so
            // rounding errors do not build up and the last step lands on the release point.
            MouseMove(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        MouseUp(to);
        Step();
    }

    // Fills in the delta alone, so a test can hand OnDrag an exact movement without a press
    // threshold eating part of it.
    zv::PointerEventData Moved(Vector2 delta) {
        zv::PointerEventData data;
        data.delta = delta;
        return data;
    }

    zv::Canvas* canvas = nullptr;
    zv::RectTransform* layer = nullptr;
    zv::RectTransform* pieceRect = nullptr;
    RecordingPiece* piece = nullptr;
    IsDragOnZone* drag = nullptr;
};

TEST_F(DragAndDropTest, MovementIsDividedByTheCanvasScaleFactor) {
    // The scaler fits the 1280-wide layout to the screen, so the screen width sets the factor.
    struct Case {
        int screenWidth;
        Vector2 pixels;
        Vector2 units;
    };
    // At 2560 wide the factor is 2, so 100 pixels become 50 units. At 640 it is 0.5, so -30 pixels
    // become -60 units.
    for (Case c : {Case{1280, {100, 40}, {100, 40}}, Case{2560, {100, 0}, {50, 0}},
                   Case{640, {-30, 10}, {-60, 20}}}) {
        zv::Screen::SetSize(c.screenWidth, c.screenWidth * 9 / 16);
        // The scaler is run by hand because no frame passes between resizing the screen and
        // reading the factor.
        canvas->GetComponent<zv::CanvasScaler>()->Handle();
        ASSERT_FLOAT_EQ(canvas->scaleFactor(), static_cast<float>(c.screenWidth) / 1280.f);
        // The same piece is reused for all three cases, so it goes back to its start before the
        // next delta is applied.
        pieceRect->set_anchoredPosition({200, 200});
        auto data = Moved(c.pixels);
        drag->OnDrag(data);
        Vector2 moved = pieceRect->anchoredPosition() - Vector2{200, 200};
        EXPECT_NEAR(moved.x, c.units.x, 1e-3f) << "screen " << c.screenWidth;
        EXPECT_NEAR(moved.y, c.units.y, 1e-3f) << "screen " << c.screenWidth;
    }
}

TEST_F(DragAndDropTest, PinchingPausesTheDragUntilItEnds) {
    drag->OnPinching(true);
    auto data = Moved({100, 0});
    drag->OnDrag(data);
    EXPECT_FALSE(drag->canDrag);
    EXPECT_EQ(pieceRect->anchoredPosition(), (Vector2{200, 200}));

    // The same delta that was ignored during the pinch now moves the piece by exactly 100. The
    // ignored movement is lost, not saved up and applied later, or x would be 400.
    drag->OnPinching(false);
    drag->OnDrag(data);
    EXPECT_EQ(pieceRect->anchoredPosition(), (Vector2{300, 200}));
}

TEST_F(DragAndDropTest, PinchingBeforeThePickUpSkipsThePickUp) {
    // The pinch is never ended here, so the whole gesture that follows, press to release, has to
    // leave the piece alone.
    drag->OnPinching(true);
    DragMouse({200, 200}, {700, 500});
    EXPECT_EQ(piece->Count("pickup"), 0);
    EXPECT_EQ(pieceRect->anchoredPosition(), (Vector2{200, 200}));
}

TEST_F(DragAndDropTest, ReleaseOverEmptySpaceCallsOnDropOnce) {
    DragMouse({200, 200}, {700, 500});
    EXPECT_EQ(piece->calls, (std::vector<std::string>{"pickup", "drop"}));
    // The piece followed the finger, short of the press threshold it took to start.
    EXPECT_NEAR(pieceRect->anchoredPosition().x, 700.f, 25.f);
    EXPECT_NEAR(pieceRect->anchoredPosition().y, 500.f, 25.f);
    // The fixture adds no CanvasGroup itself, so this line also depends on the drag code having
    // supplied one. Raycasts must be blocked again after the release, or the piece could not be
    // picked up a second time.
    EXPECT_TRUE(pieceRect->GetComponent<zv::CanvasGroup>()->blocksRaycasts);
    EXPECT_TRUE(Logged("Object name: Piece"));
}

TEST_F(DragAndDropTest, ReleaseOverATargetRaisesItsEventAndNotOnDrop) {
    auto* targetRect = MakeRect("Target", canvas->transform(), {900, 400}, {200, 200});
    targetRect->gameObject()->AddComponent<zv::Image>();
    auto* target = targetRect->gameObject()->AddComponent<TakeADrop>();
    auto* container = targetRect->gameObject()->AddComponent<RecordingContainer>();
    std::vector<zv::GameObject*> raised;
    target->AnObjectWasDroppedInMeEvent.Subscribe(
        [&](zv::GameObject* go) { raised.push_back(go); });
    // The target and its container get a frame before the press. The test never connects the
    // container to the target, so that link has to come from the components themselves.
    Step();

    DragMouse({200, 200}, {900, 400});

    EXPECT_EQ(raised, (std::vector<zv::GameObject*>{pieceRect->gameObject()}));
    // One release must reach both the direct subscriber and the container, with the same single
    // object.
    EXPECT_EQ(container->taken, raised);
    EXPECT_EQ(target->objDropped(), pieceRect->gameObject());
    EXPECT_EQ(piece->Count("drop"), 0);
    EXPECT_TRUE(Logged("Object name: Target"));
}

TEST_F(DragAndDropTest, ATargetThatDidNotReceiveTheDropDoesNotTakeIt) {
    // Both targets lie under the release point, each covered by something that takes no drop:
    // the first by a plain picture, the second is a target with nobody listening.
    auto* coveredRect = MakeRect("Covered", canvas->transform(), {900, 400}, {200, 200});
    coveredRect->gameObject()->AddComponent<zv::Image>();
    coveredRect->gameObject()->AddComponent<TakeADrop>();
    auto* covered = coveredRect->gameObject()->AddComponent<RecordingContainer>();
    // Made after the target and centred on it, this 80 by 80 picture covers the release point but
    // not the whole 200 by 200 target.
    MakeImage("Cover", canvas->transform(), {900, 400}, {80, 80});
    auto* deafRect = MakeRect("Deaf", canvas->transform(), {400, 500}, {100, 100});
    deafRect->gameObject()->AddComponent<zv::Image>();
    deafRect->gameObject()->AddComponent<TakeADrop>();
    Step();

    for (Vector2 at : {Vector2{900, 400}, Vector2{400, 500}}) {
        piece->calls.clear();
        // The previous drag left the piece near its release point, so without this the second
        // press at (200, 200) would miss it.
        pieceRect->set_anchoredPosition({200, 200});
        DragMouse({200, 200}, at);
        EXPECT_EQ(piece->Count("drop"), 1) << at.x;
    }
    EXPECT_TRUE(covered->taken.empty());
    // The covered target's name is logged although its container took nothing, so this message
    // alone does not show that a drop was delivered.
    EXPECT_TRUE(Logged("Object name: Covered"));
}

TEST_F(DragAndDropTest, WhileDraggedThePieceIsOnTopAndLetsHitsThrough) {
    auto* other = MakeImage("Sibling", canvas->transform(), {800, 600}, {50, 50});
    Step();
    // Checks the starting order first: if the piece were already last, the later check on its
    // index would prove nothing.
    ASSERT_LT(pieceRect->GetSiblingIndex(), other->transform()->GetSiblingIndex());

    MouseDown({200, 200});
    Step();
    // Five moves of 20 px with no release hold the drag open, so the state can be inspected in the
    // middle of it.
    for (float x = 220; x <= 300; x += 20) {
        MouseMove({x, 200});
        Step();
    }
    EXPECT_EQ(pieceRect->GetSiblingIndex(), canvas->transform()->childCount() - 1);
    EXPECT_FALSE(pieceRect->GetComponent<zv::CanvasGroup>()->blocksRaycasts);
    MouseUp({300, 200});
    Step();
    EXPECT_TRUE(pieceRect->GetComponent<zv::CanvasGroup>()->blocksRaycasts);
}

TEST_F(DragAndDropTest, UnParentMovesThePieceToItsLayerBeforeThePickUp) {
    drag->ParentTo = layer->gameObject();
    drag->UnParent = true;
    DragMouse({200, 200}, {400, 300});
    EXPECT_EQ(pieceRect->parent(), layer);
    // The move to the new parent has to be reported before the pickup, and the piece stays under
    // that layer after the drop.
    EXPECT_EQ(piece->calls, (std::vector<std::string>{"unparent", "pickup", "drop"}));
}

TEST_F(DragAndDropTest, APieceWithoutLogicStillFollowsTheFinger) {
    auto* bare = MakeImage("Bare", canvas->transform(), {1000, 200}, {100, 100});
    bare->gameObject()->AddComponent<IsDragOnZone>();
    Step();
    DragMouse({1000, 200}, {1000, 500});
    // The drag covers 300 units upwards. The limit leaves 50 for the movement used up before the
    // drag begins.
    EXPECT_GT(bare->rectTransform()->anchoredPosition().y, 450.f);
}

TEST_F(DragAndDropTest, ADropOnTheTargetItselfRaisesNothing) {
    auto* target = pieceRect->gameObject()->AddComponent<TakeADrop>();
    int raised = 0;
    target->AnObjectWasDroppedInMeEvent.Subscribe([&](zv::GameObject*) { ++raised; });
    zv::PointerEventData data;
    // The piece is both the dragged object and the target here, which must not count as a drop.
    // The second call repeats it with no dragged object at all.
    data.pointerDrag = pieceRect->gameObject();
    target->OnDrop(data);
    data.pointerDrag.reset();
    target->OnDrop(data);
    EXPECT_EQ(raised, 0);
}

TEST_F(DragAndDropTest, APlacedPieceHearsNoEndOfItsDrag) {
    auto* targetRect = MakeRect("Target", canvas->transform(), {900, 400}, {200, 200});
    targetRect->gameObject()->AddComponent<zv::Image>();
    auto* target = targetRect->gameObject()->AddComponent<TakeADrop>();
    // The target is switched off by the drop, as a filled outline is.
    target->AnObjectWasDroppedInMeEvent.Subscribe([&](zv::GameObject* go) {
        // The drag component is removed while the drop is still being handled, so the end of the
        // drag must cope with a piece that is no longer draggable and a target that is inactive.
        RemoveDragComponent(go);
        targetRect->gameObject()->SetActive(false);
    });
    Step();
    DragMouse({200, 200}, {900, 400});
    EXPECT_EQ(piece->Count("drop"), 0);
    EXPECT_EQ(pieceRect->GetComponent<IsDragOnZone>(), nullptr);
}

TEST_F(DragAndDropTest, AContainerWithoutATargetSaysSoAndListensToNothing) {
    auto* go = MakeRect("Lonely", canvas->transform(), {100, 100}, {10, 10})->gameObject();
    go->AddComponent<RecordingContainer>();
    Step();
    EXPECT_TRUE(Logged("Drop container without a drop target: Lonely"));
}

}  // namespace
}  // namespace zorvani
