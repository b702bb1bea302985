/*
 * Checks which object the generator picks, and when and where it drops it. The fixture supplies
 * seven kinds, three spawn points, a parent and a template function that builds a catchable. Some
 * tests draw data directly, while others start the routine and step time, counting notifications
 * and the parent's children.
 */
#include "fruit_catch/fruit_generator.h"

#include <gtest/gtest.h>

#include "fruit_catch_fixture.h"
#include "platform/core/random.h"

namespace zorvani::testing {
namespace {

class FruitGeneratorTest : public FruitCatchTest {
  protected:
    FruitGeneratorTest() {
        zv::World::BuildGuard guard(world);
        generator = zv::GameObject::Create("Generator")->AddComponent<FruitGenerator>();
        generator->fruit_data = Kinds(7);
        // The points land at x 200, 600 and 1000, the only values the spawning test accepts.
        for (int i = 0; i < 3; ++i)
            generator->spawn_points.emplace_back(
                MakeRect("Spawn", canvas->transform(), {200.f + 400.f * i, 650.f}, {10, 10}));
        parent = MakeRect("Fruits", canvas->transform(), {640, 360}, {1280, 720});
        generator->fruits_parent = parent;
        generator->fruit_template = [this](zv::Transform* under) {
            zv::RectTransform* rt = MakeRect("Fruit", under, {}, {100, 100});
            auto* c = rt->gameObject()->AddComponent<Catchable>();
            // The picture has to be assigned here because the spawning test compares its sprite
            // with the one for the object's type.
            c->_spriteRenderer = MakeImage("Picture", rt, {50, 50}, {100, 100});
            return rt->gameObject();
        };
    }

    FruitGenerator* generator = nullptr;
    zv::RectTransform* parent = nullptr;
};

TEST_F(FruitGeneratorTest, NeverDropsThreeWrongObjectsInARow) {
    // Index 3 and the LEMON check below must name the same kind, since a draw of that type is what
    // counts as correct.
    generator->set_selected_fruit(3);
    int wrongRun = 0, forced = 0, luckyCorrect = 0;
    // The counter before and after a draw tells the two correct cases apart. Two wrong draws take
    // it from 0 to 2, and a third wrong one is replaced and resets it to 0, which counts as
    // forced. A wrong draw followed by a lucky one leaves it at 1.
    for (int draw = 0; draw < 2000; ++draw) {
        int32_t before = generator->wrong_fruits_spawned_so_far;
        const FruitData* data = generator->get_random_fruit_data();
        ASSERT_NE(data, nullptr);
        int32_t after = generator->wrong_fruits_spawned_so_far;
        if (data->type != CATCHABLE_TYPE::LEMON) {
            EXPECT_EQ(after, before + 1);
            ++wrongRun;
            ASSERT_LE(wrongRun, 2) << "draw " << draw;
            continue;
        }
        wrongRun = 0;
        if (after == 0 && before == 2) {
            ++forced;  // the third wrong draw, replaced by the round's fruit
        } else {
            // A lucky correct draw leaves the wrong count where it was.
            EXPECT_EQ(after, before);
            ++luckyCorrect;
        }
    }
    // The draws are random, so these are loose lower bounds. They prove that both branches were
    // really exercised in the 2000 draws.
    EXPECT_GT(forced, 100);
    EXPECT_GT(luckyCorrect, 100);
}

TEST_F(FruitGeneratorTest, ARoundFruitWithoutDataDropsNothing) {
    generator->fruit_data.clear();
    EXPECT_EQ(generator->get_random_fruit_data(), nullptr);
    // The missing data must carry through: with nothing to pick, generating at a valid point
    // returns null as well.
    EXPECT_EQ(generator->generate_fruit_at(generator->spawn_points[0].get()), nullptr);
}

TEST_F(FruitGeneratorTest, SpawnsOneObjectEveryIntervalAtASpawnPointUntilStopped) {
    int spawned = 0;
    generator->fruit_spawned.Subscribe([&] { ++spawned; });
    generator->start_routine();
    // The first drop comes after a full interval and not at the start: none at 0.9 s, one at 1.1
    // s, three at 3.1 s.
    StepSeconds(0.9f);
    EXPECT_EQ(spawned, 0);
    StepSeconds(0.2f);
    ASSERT_EQ(spawned, 1);
    ASSERT_EQ(parent->childCount(), 1);
    auto* first = parent->GetChild(0)->GetComponent<Catchable>();
    EXPECT_TRUE(first->is_falling);
    float x = first->transform()->position().x;
    EXPECT_TRUE(x == 200.f || x == 600.f || x == 1000.f) << x;
    EXPECT_EQ(first->_spriteRenderer->sprite, SpriteFor(static_cast<int32_t>(first->type)));
    StepSeconds(2.f);
    EXPECT_EQ(spawned, 3);

    // Stopping also removes the objects already dropped. The step lets the removal take effect
    // before the children are counted, and the later two seconds show that no further drop
    // follows.
    generator->stop_routine();
    Step();
    EXPECT_EQ(parent->childCount(), 0);
    StepSeconds(2.f);
    EXPECT_EQ(spawned, 3);
}

TEST_F(FruitGeneratorTest, NothingFallsWithoutSpawnPoints) {
    generator->spawn_points.clear();
    generator->start_routine();
    // Long enough for one interval to pass, so a drop is really attempted and the missing points
    // are logged.
    StepSeconds(1.5f);
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_TRUE(Logged("no spawn point"));
}

}  // namespace
}  // namespace zorvani::testing
