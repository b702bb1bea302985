/*
 * Drives the 2D physics layer through a small game world and checks which contact callbacks come,
 * in what order and on which step. Most tests place boxes around a two-by-one trigger area at the
 * origin, advance frames with Step, then compare text lines recorded by a listener component with
 * the exact list expected, so a repeated or missing event fails as surely as a wrong one. Contacts
 * are reported during a step, so an object that was moved, resized or switched must be stepped
 * before its log is read. Time scale and gravity are static settings shared by whatever runs,
 * while the last test builds its own world to see colliders without physics installed.
 */
#include "platform/physics/physics2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/world_fixture.h"

namespace zv {
namespace {

// Writes "enter Fruit/Apple" style lines: the event, the other object's tag and name.
class ContactLog : public Behaviour, public ITriggerHandler2D, public ICollisionHandler2D {
  public:
    void OnTriggerEnter2D(Collider2D* other) override { Add("enter", other); }
    void OnTriggerExit2D(Collider2D* other) override { Add("exit", other); }
    void OnCollisionEnter2D(Collider2D* other) override { Add("hit", other); }
    void OnCollisionExit2D(Collider2D* other) override { Add("part", other); }

    std::vector<std::string> lines;
    // Runs after the line is stored, and for trigger enters alone, so a handler may destroy the
    // other object without losing the record of it.
    std::function<void(Collider2D*)> onEnter;

  private:
    void Add(const char* what, Collider2D* other) {
        // Reads the other object's tag and name at the moment of the call, so the log stays
        // readable after that object is destroyed.
        lines.push_back(std::string(what) + " " + other->tag() + "/" + other->gameObject()->name());
        if (onEnter && std::string(what) == "enter") onEnter(other);
    }
};

using Lines = std::vector<std::string>;

class PhysicsTest : public test::WorldTest {
  protected:
    // Physics must be installed into the fixture's world before a test adds colliders; the last
    // test shows that they do nothing in a world without it.
    PhysicsTest() { InstallPhysics2D(world); }

    // Gives the object a collider but no body; tests that need one add it through Body. The
    // position is the centre of the box, so size {2, 1} at the origin covers x from -1 to 1 and y
    // from -0.5 to 0.5.
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger,
                    const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->set_tag(tag);
        go->transform()->set_position(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->set_size(size);
        box->set_isTrigger(trigger);
        return go;
    }
    ContactLog* Listen(GameObject* go) { return go->AddComponent<ContactLog>(); }
    Rigidbody2D* Body(GameObject* go, Rigidbody2D::BodyType type, float gravityScale = 1.f) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->set_bodyType(type);
        rb->set_gravityScale(gravityScale);
        return rb;
    }
    // A basket-sized trigger area at the origin, listened to.
    ContactLog* Basket() { return Listen(Box("Basket", {0, 0}, {2, 1}, true)); }
    // Moves the object down by `step` a frame until it reaches `toY`.
    void FallTo(GameObject* go, float toY, float step = 0.1f) {
        // Moves first and steps second, so the last step has seen the final position. That
        // position may lie up to one `step` below `toY`, since float sums of 0.1 do not land
        // exactly on it; callers need targets with that much room.
        while (go->transform()->position().y > toY) {
            go->transform()->Translate({0, -step, 0});
            Step();
        }
    }
};

struct MoverCase {
    const char* what;
    bool trigger;
    bool hasBody;
    // Ignored when hasBody is false; the bodyless cases carry Static just to fill the field.
    Rigidbody2D::BodyType type;
};

// The fruit is 0.5 tall and the area reaches 0.5 either way, so they overlap while the fruit's
// centre is within 0.75 of the origin. The stops at 1, 0, -0.6 and -5 are therefore outside,
// inside, still inside and outside again, even with one extra 0.1 of overshoot.
TEST_F(PhysicsTest, MovedObjectEntersAndLeavesTheAreaOnce) {
    const MoverCase cases[] = {
        {"kinematic trigger", true, true, Rigidbody2D::BodyType::Kinematic},
        {"kinematic solid", false, true, Rigidbody2D::BodyType::Kinematic},
        {"trigger without a body", true, false, Rigidbody2D::BodyType::Static},
        {"solid without a body", false, false, Rigidbody2D::BodyType::Static},
        {"weightless dynamic trigger", true, true, Rigidbody2D::BodyType::Dynamic},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        ContactLog* basket = Basket();
        GameObject* fruit = Box("Apple", {0.3f, 5.f}, {0.5f, 0.5f}, c.trigger, "Fruit");
        // Zero gravity scale keeps the dynamic case from falling by itself, so FallTo alone sets
        // its path as in the other cases.
        if (c.hasBody) Body(fruit, c.type, 0.f);
        ContactLog* fruitLog = Listen(fruit);
        Step();
        FallTo(fruit, 1.f);
        EXPECT_TRUE(basket->lines.empty()) << "nothing fires while outside";
        FallTo(fruit, 0.f);
        EXPECT_EQ(basket->lines, Lines{"enter Fruit/Apple"});
        EXPECT_EQ(fruitLog->lines, Lines{"enter Untagged/Basket"});
        FallTo(fruit, -0.6f);
        EXPECT_EQ(basket->lines, Lines{"enter Fruit/Apple"}) << "still overlapping";
        FallTo(fruit, -5.f);
        EXPECT_EQ(basket->lines, (Lines{"enter Fruit/Apple", "exit Fruit/Apple"}));
        // Removes this case's basket and fruit, which would otherwise overlap the next pair and
        // add lines. The log pointers are not used past this point; each round makes new ones.
        world.Clear();
    }
}

TEST_F(PhysicsTest, EnterComesOnTheStepTheShapesFirstOverlap) {
    ContactLog* basket = Basket();
    GameObject* fruit = Box("Apple", {0.f, 2.f}, {1.f, 1.f}, true, "Fruit");
    Body(fruit, Rigidbody2D::BodyType::Kinematic);
    Step();
    fruit->transform()->set_position({0.f, 1.1f});  // 0.1 above the top edge
    Step();
    EXPECT_TRUE(basket->lines.empty());
    // The fruit's lower edge is now at 0.9 - 0.5 = 0.4, which is 0.1 inside the area, so this one
    // step must report the enter.
    fruit->transform()->set_position({0.f, 0.9f});
    Step();
    EXPECT_EQ(basket->lines, Lines{"enter Fruit/Apple"});
}

TEST_F(PhysicsTest, MovePositionMovesAKinematicBodyAtTheNextStep) {
    ContactLog* basket = Basket();
    GameObject* fruit = Box("Apple", {5.f, 0.f}, {0.5f, 0.5f}, true, "Fruit");
    Rigidbody2D* rb = Body(fruit, Rigidbody2D::BodyType::Kinematic);
    Step();
    rb->MovePosition({0.f, 0.f});
    // The request alone must leave the transform untouched; the move and the enter it causes both
    // belong to the step that follows.
    EXPECT_FLOAT_EQ(fruit->transform()->position().x, 5.f);
    Step();
    EXPECT_FLOAT_EQ(fruit->transform()->position().x, 0.f);
    EXPECT_EQ(basket->lines, Lines{"enter Fruit/Apple"});
    EXPECT_FLOAT_EQ(rb->position().x, 0.f);
}

TEST_F(PhysicsTest, NothingStepsOrFiresWhileTimeIsStopped) {
    ContactLog* basket = Basket();
    GameObject* fruit = Box("Apple", {0.f, 5.f}, {0.5f, 0.5f}, true, "Fruit");
    // Stands at x = 4, clear of the basket's edge at 1, so it tests falling without adding lines
    // to the basket's log.
    GameObject* rock = Box("Rock", {4.f, 5.f}, {0.5f, 0.5f}, false);
    Body(rock, Rigidbody2D::BodyType::Dynamic);
    Step();
    Time::timeScale = 0.f;
    // Placed inside the area while time stands still: the overlap must go unreported for 30 frames
    // and then be noticed on the first step after time resumes.
    fruit->transform()->set_position({0.f, 0.f});
    float rockY = rock->transform()->position().y;
    Step(30);
    EXPECT_TRUE(basket->lines.empty());
    EXPECT_FLOAT_EQ(rock->transform()->position().y, rockY);
    Time::timeScale = 1.f;
    Step();
    EXPECT_EQ(basket->lines, Lines{"enter Fruit/Apple"});
    EXPECT_LT(rock->transform()->position().y, rockY);
}

TEST_F(PhysicsTest, HalfTimeScaleRunsHalfTheSteps) {
    // Returns the height of a fresh rock after the given frames. The height is read before Clear,
    // which takes the rock away, and clearing keeps one run's rock from colliding with the next.
    auto fallAfter = [&](float scale, int frames) {
        GameObject* rock = Box("Rock", {0.f, 0.f}, {0.5f, 0.5f}, false);
        Body(rock, Rigidbody2D::BodyType::Dynamic);
        Time::timeScale = scale;
        Step(frames);
        float y = rock->transform()->position().y;
        world.Clear();
        return y;
    };
    float full = fallAfter(1.f, 30);
    // Guards against both runs standing still and so comparing equal. Half a second of free fall
    // at 9.81 gives about 0.5 * 9.81 * 0.25 = 1.2 units.
    EXPECT_LT(full, -1.f);
    EXPECT_FLOAT_EQ(fallAfter(0.5f, 60), full);
}

TEST_F(PhysicsTest, LongFramesRunSeveralFixedSteps) {
    GameObject* a = Box("A", {0.f, 0.f}, {0.5f, 0.5f}, false);
    Body(a, Rigidbody2D::BodyType::Dynamic);
    Step(30);
    float sixtieths = a->transform()->position().y;
    world.Clear();
    GameObject* b = Box("B", {0.f, 0.f}, {0.5f, 0.5f}, false);
    Body(b, Rigidbody2D::BodyType::Dynamic);
    // Fifteen frames of 1/30 s cover the same half second as thirty of 1/60 s. Falling once per
    // frame with the longer time would give a different height, so near equality needs the same
    // fixed steps inside the longer frames.
    for (int i = 0; i < 15; ++i) world.RunFrame(1.f / 30.f);
    EXPECT_NEAR(b->transform()->position().y, sixtieths, 1e-5f);
}

TEST_F(PhysicsTest, DestroyedObjectGivesNoCallbacks) {
    ContactLog* basket = Basket();
    GameObject* fruit = Box("Apple", {0.f, 0.f}, {0.5f, 0.5f}, true, "Fruit");
    Step();
    ASSERT_EQ(basket->lines, Lines{"enter Fruit/Apple"});
    Destroy(fruit);
    Step(5);
    EXPECT_EQ(basket->lines, Lines{"enter Fruit/Apple"}) << "no exit from a dead collider";

    // A fresh object in the same place is a new pair.
    Box("Pear", {0.f, 0.f}, {0.5f, 0.5f}, true, "Fruit");
    Step();
    EXPECT_EQ(basket->lines, (Lines{"enter Fruit/Apple", "enter Fruit/Pear"}));
}

TEST_F(PhysicsTest, AHandlerThatDestroysTheOtherStopsItsCallbacks) {
    // Two areas with a gap between them; the apple overlaps both, the leaf only the first.
    ContactLog* destroyer = Listen(Box("Destroyer", {-0.6f, 0.f}, {1.f, 1.f}, true));
    destroyer->onEnter = [](Collider2D* other) {
        if (other->CompareTag("Fruit")) Destroy(other->gameObject());
    };
    ContactLog* shadow = Listen(Box("Shadow", {0.6f, 0.f}, {1.f, 1.f}, true));
    Box("Apple", {0.f, 0.f}, {0.5f, 0.5f}, true, "Fruit");
    Box("Leaf", {-0.8f, 0.f}, {0.5f, 0.5f}, true, "Leaf");
    Step(5);
    // Both enters may fall in the same step, and the test does not rely on which comes first.
    std::sort(destroyer->lines.begin(), destroyer->lines.end());
    EXPECT_EQ(destroyer->lines, (Lines{"enter Fruit/Apple", "enter Leaf/Leaf"}));
    EXPECT_EQ(shadow->lines, Lines{"enter Fruit/Apple"}) << "the dead apple never exits";
    EXPECT_EQ(GameObject::Find("Apple"), nullptr);
}

TEST_F(PhysicsTest, SwitchingAnObjectOffEndsItsOverlap) {
    ContactLog* basket = Basket();
    GameObject* fruit = Box("Apple", {0.f, 0.f}, {0.5f, 0.5f}, true, "Fruit");
    ContactLog* fruitLog = Listen(fruit);
    Step();
    fruit->SetActive(false);
    Step();
    EXPECT_EQ(basket->lines, (Lines{"enter Fruit/Apple", "exit Fruit/Apple"}));
    EXPECT_EQ(fruitLog->lines, Lines{"enter Untagged/Basket"})
        << "an inactive object hears nothing";
    fruit->SetActive(true);
    Step();
    EXPECT_EQ(basket->lines.back(), "enter Fruit/Apple");
}

TEST_F(PhysicsTest, DisabledHandlerHearsNothing) {
    ContactLog* basket = Basket();
    basket->set_enabled(false);
    Box("Apple", {0.f, 0.f}, {0.5f, 0.5f}, true, "Fruit");
    Step(3);
    EXPECT_TRUE(basket->lines.empty());
}

TEST_F(PhysicsTest, ChangingScaleOrShapeWhileInsideDoesNotFireAgain) {
    ContactLog* basket = Basket();
    GameObject* fruit = Box("Apple", {0.f, 0.f}, {0.5f, 0.5f}, true, "Fruit");
    // Starts with a shape of no area and grows it in twentieths to full size. The log is checked
    // just once at the end, so the enter may come on whichever step the shape counts as
    // overlapping, but rebuilding the shape afterwards must add neither an exit nor a second
    // enter.
    fruit->transform()->set_localScale({0.f, 0.f, 1.f});
    Step();
    for (int i = 1; i <= 20; ++i) {
        float s = static_cast<float>(i) / 20.f;
        fruit->transform()->set_localScale({s, s, 1.f});
        Step();
    }
    fruit->GetComponent<BoxCollider2D>()->set_size({0.6f, 0.6f});
    Step();
    EXPECT_EQ(basket->lines, Lines{"enter Fruit/Apple"});
}

TEST_F(PhysicsTest, ScaleGrowsTheShapeIntoTheArea) {
    ContactLog* basket = Basket();
    GameObject* fruit = Box("Apple", {0.f, 1.5f}, {0.5f, 0.5f}, true, "Fruit");
    Step();
    EXPECT_TRUE(basket->lines.empty());
    fruit->transform()->set_localScale({5.f, 5.f, 1.f});  // now 2.5 units tall, down to y = 0.25
    Step();
    EXPECT_EQ(basket->lines, Lines{"enter Fruit/Apple"});
}

TEST_F(PhysicsTest, CollidersFollowTheirParent) {
    ContactLog* basket = Basket();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->set_position({10.f, 0.f});
    GameObject* fruit = Box("Apple", {10.f, 0.f}, {0.5f, 0.5f}, true, "Fruit");
    // Parented while both stand at x = 10, so the fruit must keep its world position and have no
    // offset from the holder. Moving the holder alone to the origin then carries the fruit into
    // the basket.
    fruit->transform()->SetParent(holder->transform());
    Step();
    EXPECT_TRUE(basket->lines.empty());
    holder->transform()->set_position({0.f, 0.f});
    Step();
    EXPECT_EQ(basket->lines, Lines{"enter Fruit/Apple"});
}

TEST_F(PhysicsTest, CircleTouchesBoxOnlyWhenTheirShapesMeet) {
    ContactLog* basket = Basket();
    GameObject* ball = GameObject::Create("Ball");
    ball->set_tag("Fruit");
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->set_radius(0.5f);
    circle->set_isTrigger(true);
    // Beyond the box's corner along the diagonal: bounding boxes overlap, shapes do not.
    ball->transform()->set_position({1.45f, 0.95f});
    Step();
    EXPECT_TRUE(basket->lines.empty());
    circle->set_offset({-0.3f, -0.3f});
    Step();
    EXPECT_EQ(basket->lines, Lines{"enter Fruit/Ball"});
}

TEST_F(PhysicsTest, DynamicBodyFallsOntoTheGroundAndReportsTheHit) {
    GameObject* ground = Box("Ground", {0.f, -0.5f}, {10.f, 1.f}, false);
    ContactLog* groundLog = Listen(ground);
    GameObject* crate = Box("Crate", {0.f, 3.f}, {1.f, 1.f}, false, "Crate");
    Rigidbody2D* rb = Body(crate, Rigidbody2D::BodyType::Dynamic);
    // Ten frames catch the crate still in the air: its lower edge starts 2.5 above the ground, a
    // fall of roughly 0.7 s.
    Step(10);
    EXPECT_LT(rb->velocity().y, 0.f);
    StepSeconds(3.f);
    // The ground's top is at y = 0 and the crate is 1 tall, so it rests with its centre at 0.5.
    // The tolerance leaves room for the solver to settle.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 0.05f);
    EXPECT_EQ(groundLog->lines, Lines{"hit Crate/Crate"});

    rb->set_velocity({0.f, 10.f});
    // Short enough that the crate is still rising when the log is read, so no second hit can
    // follow the part.
    StepSeconds(0.2f);
    EXPECT_EQ(groundLog->lines, (Lines{"hit Crate/Crate", "part Crate/Crate"}));
}

TEST_F(PhysicsTest, GravityScaleAndSimulatedControlADynamicBody) {
    GameObject* floating = Box("Balloon", {0.f, 0.f}, {1.f, 1.f}, false);
    Body(floating, Rigidbody2D::BodyType::Dynamic, 0.f);
    GameObject* frozen = Box("Frozen", {5.f, 0.f}, {1.f, 1.f}, false);
    Body(frozen, Rigidbody2D::BodyType::Dynamic)->set_simulated(false);
    Physics2D::set_gravity({0.f, -20.f});
    EXPECT_EQ(Physics2D::gravity(), Vector2(0.f, -20.f));
    Step(30);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 0.f);
    EXPECT_FLOAT_EQ(frozen->transform()->position().y, 0.f);
    EXPECT_EQ(Physics2D::OverlapPoint({5.f, 0.f}), nullptr)
        << "an unsimulated body is not in the world";
}

TEST_F(PhysicsTest, OverlapPointFindsTheColliderUnderAPoint) {
    GameObject* basket = Box("Basket", {0.f, 0.f}, {2.f, 1.f}, true);
    // Steps before asking, so the result does not hang on whether a collider can be found ahead of
    // its first step.
    Step();
    Collider2D* hit = Physics2D::OverlapPoint({0.9f, 0.4f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject(), basket);
    EXPECT_TRUE(hit->OverlapPoint({-0.9f, -0.4f}));
    EXPECT_FALSE(hit->OverlapPoint({1.1f, 0.f}));
    EXPECT_EQ(Physics2D::OverlapPoint({3.f, 3.f}), nullptr);
}

TEST_F(PhysicsTest, CollidersOfOneObjectNeverTouchEachOther) {
    // The smaller box lies wholly inside the larger trigger, so the two would report an enter if
    // they belonged to different objects.
    GameObject* go = Box("Twin", {0.f, 0.f}, {1.f, 1.f}, true);
    auto* inner = go->AddComponent<BoxCollider2D>();
    inner->set_size({0.5f, 0.5f});
    ContactLog* log = Listen(go);
    Step(3);
    EXPECT_TRUE(log->lines.empty());
}

// Uses plain TEST and its own World because the fixture's constructor installs physics. Adding
// components, asking for a move and running a frame must all work without it, and gravity must
// read as the default even though an earlier test sets another value.
TEST(PhysicsWithoutInstallTest, CollidersAreInert) {
    World world;
    GameObject* go = GameObject::Create("Box");
    auto* box = go->AddComponent<BoxCollider2D>();
    go->AddComponent<Rigidbody2D>()->MovePosition({1.f, 1.f});
    world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(box->OverlapPoint({0.f, 0.f}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), nullptr);
    EXPECT_EQ(Physics2D::gravity(), Vector2(0.f, -9.81f));
}

}  // namespace
}  // namespace zv
