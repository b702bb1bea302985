/*
 * Checks how an event treats its subscriber list: raising it empty, changing it from inside a
 * running handler, and dropping a handler whose owner was destroyed. The owner case needs a live
 * world and so has a fixture.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include "platform/world_fixture.h"

namespace zv {
namespace {

TEST(EventTest, RaisingWithNoSubscribersDoesNothing) {
    Event<int> e;
    e.Raise(1);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(EventTest, HandlersMayUnsubscribeThemselvesAndOthersWhileRaised) {
    Event<> e;
    std::vector<int> calls;
    EventToken second = 0, third = 0;
    EventToken first = e.Subscribe([&] {
        calls.push_back(1);
        e.Unsubscribe(first);
        e.Unsubscribe(third);  // removed before its turn: not called
    });
    second = e.Subscribe([&] {
        calls.push_back(2);
        e.Subscribe([&] { calls.push_back(9); });  // joins from the next raise
    });
    third = e.Subscribe([&] { calls.push_back(3); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    e.Raise();
    // The first raise removed handlers 1 and 3, leaving 2 and the 9 it added. Handler 2 now adds
    // another 9, which again has to wait.
    EXPECT_EQ(calls, (std::vector<int>{2, 9}));
    (void)second;
}

class OwnedEventTest : public test::WorldTest {};

TEST_F(OwnedEventTest, HandlerOfADestroyedOwnerIsDropped) {
    Event<int> e;
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Behaviour>();
    int got = 0;
    e.Subscribe(owner, [&](int v) { got += v; });
    e.Raise(2);
    DestroyImmediate(go);
    e.Raise(5);
    EXPECT_EQ(got, 2);
    // Read after the second raise, so it does not tell whether destroying the owner or raising
    // dropped the entry.
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
}  // namespace zv
