/*
 * Exercises a Pool of Piece components that fills itself with copies of a prefab, hands them out
 * from a queue and makes another when the queue is empty. MakePool sets the fields under a build
 * guard, and the pool fills when that guard ends, so a test can read FreeCount and the parent's
 * children as soon as it has the pool.
 */
#include "common_ui/pool.h"

#include <gtest/gtest.h>

#include "platform/world_fixture.h"

namespace zorvani::testing {
namespace {

class Piece : public zv::Behaviour {};

class PoolTest : public zv::test::WorldTest {
  protected:
    // A pool as a scene builds it: fields set before it wakes.
    Pool<Piece>* MakePool(int total, zv::Prefab item = PieceTemplate()) {
        zv::World::BuildGuard guard(world);
        zv::GameObject* go = zv::GameObject::Create("Pool");
        // Each call makes a new parent, so child counts start from zero even when one test builds
        // several pools.
        parent = zv::GameObject::Create("Pieces")->transform();
        auto* pool = go->AddComponent<Pool<Piece>>();
        pool->_poolTransform = parent;
        pool->_itemTemplate = std::move(item);
        // A negative total leaves the pool's own default in place, which the first test expects to
        // be 25.
        if (total >= 0) pool->TotalInPool = total;
        return pool;
    }
    static zv::Prefab PieceTemplate() {
        // A prefab is a callable that builds one object under the given parent and returns it.
        return [](zv::Transform* p) {
            zv::GameObject* go = zv::GameObject::Create("Piece", p);
            go->AddComponent<Piece>();
            return go;
        };
    }

    zv::Transform* parent = nullptr;
};

TEST_F(PoolTest, MakesItsCopiesUpFrontUnderItsParent) {
    struct Case {
        int total;  // -1: the default
        int made;
    };
    for (Case c : {Case{-1, 25}, Case{3, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.total);
        Pool<Piece>* pool = MakePool(c.total);
        EXPECT_EQ(pool->FreeCount(), static_cast<std::size_t>(c.made));
        EXPECT_EQ(parent->childCount(), c.made);
    }
}

TEST_F(PoolTest, HandsOutOldestFirstAndGrowsWhenEmpty) {
    Pool<Piece>* pool = MakePool(2);
    Piece* a = pool->GetItemFromPool();
    Piece* b = pool->GetItemFromPool();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform(), parent->GetChild(0));
    EXPECT_EQ(b->transform(), parent->GetChild(1));

    Piece* c = pool->GetItemFromPool();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(parent->childCount(), 3) << "an empty pool makes one more copy";
    EXPECT_EQ(pool->FreeCount(), 0u);

    // b goes back before a and so comes out first, which a last-in, first-out pool would get
    // wrong.
    pool->Enqueue(b);
    pool->Enqueue(a);
    EXPECT_EQ(pool->GetItemFromPool(), b);
    // The picked item is left in itemPicked instead of being returned. The child count stays at 3
    // because both returned copies were reused.
    pool->PickItemAndUse();
    EXPECT_EQ(pool->itemPicked.get(), a);
    EXPECT_EQ(parent->childCount(), 3);
}

TEST_F(PoolTest, EmptyPoolOfSizeZeroStillGivesACopy) {
    Pool<Piece>* pool = MakePool(0);
    Piece* item = pool->GetItemFromPool();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform()->parent(), parent);
}

TEST_F(PoolTest, CopiesDestroyedElsewhereAreSkipped) {
    Pool<Piece>* pool = MakePool(2);
    // The first copy dies while it is still queued. The pool has to pass over it and give the
    // second, which is now child 0; with one destroyed and one handed out, none is free.
    zv::DestroyImmediate(parent->GetChild(0)->gameObject());
    Piece* item = pool->GetItemFromPool();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform(), parent->GetChild(0));
    EXPECT_EQ(pool->FreeCount(), 0u);
}

TEST_F(PoolTest, TemplateWithoutTheComponentGivesNothingAndSaysSoOnce) {
    // Five copies are asked for and none has a Piece, yet the message must appear exactly once
    // rather than once per copy.
    Pool<Piece>* pool =
        MakePool(5, [](zv::Transform* p) { return zv::GameObject::Create("Plain", p); });
    EXPECT_EQ(pool->FreeCount(), 0u);
    EXPECT_EQ(
        std::count_if(logs.begin(), logs.end(),
                      [](const std::string& l) { return l.find("Pool:") != std::string::npos; }),
        1);
    EXPECT_EQ(pool->GetItemFromPool(), nullptr);
    // The children are counted after a frame, which leaves time for a deferred removal.
    Step();
    EXPECT_EQ(parent->childCount(), 0) << "the useless copies are removed";

    // The empty braces pass an empty prefab, replacing the default argument.
    Pool<Piece>* noTemplate = MakePool(2, {});
    EXPECT_EQ(noTemplate->GetItemFromPool(), nullptr);
    EXPECT_TRUE(Logged("Instantiate: empty template"));
}

}  // namespace
}  // namespace zorvani::testing
