/*
 * Exercises the object world: lifecycle callbacks, deferred and immediate destruction, references,
 * transform maths, prefabs and layout of UI rectangles. Most lifecycle tests attach a recording
 * component, move the world on with Step, and compare the journal with the expected order of
 * calls. Destroy only marks an object, and its teardown is seen after the next Step, while
 * DestroyImmediate acts at once. Because the journal is shared by the components of a test, it is
 * cleared or filtered wherever only the later part matters.
 */
#include "platform/core/gameobject.h"

#include <gtest/gtest.h>

#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/world_fixture.h"

namespace zv {
namespace {

using test::WorldTest;

// Records every lifecycle call into a shared journal.
struct Probe : Behaviour {
    // Null until a test sets it, so Note stays silent for a callback that arrives before that, for
    // instance from within AddComponent.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    // Runs after "Update" is noted, so the journal already holds the entry when the hook destroys
    // or adds something.
    std::function<void(Probe&)> onUpdate;
    void Note(const char* what) {
        if (journal) journal->push_back(tag + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

using Journal = std::vector<std::string>;

class GameObjectTest : public WorldTest {
  protected:
    // The journal and tag are set after AddComponent. A test that needs Awake and OnEnable in the
    // journal must delay waking until Make returns, with a build guard or an inactive parent.
    Probe* Make(const std::string& tag, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(tag, parent);
        auto* p = go->AddComponent<Probe>();
        p->journal = &journal;
        p->tag = tag;
        return p;
    }
    Journal journal;
};

TEST_F(GameObjectTest, LifecycleRunsInOrderAcrossFrames) {
    Probe* p = nullptr;
    {
        // The inner block matters: the object wakes when the guard goes out of scope, with its
        // journal and tag already in place.
        World::BuildGuard guard(world);
        p = Make("a");
        EXPECT_TRUE(journal.empty()) << "no callbacks while a builder runs";
    }
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    // Disabling reports at once, while Destroy waits for the frame to end. As the component is
    // already disabled by then, OnDisable is not reported a second time.
    p->set_enabled(false);
    Destroy(p->gameObject());
    EXPECT_EQ(journal, (Journal{"a.OnDisable"}));
    Step();
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(GameObjectTest, ObjectActivatedLaterWakesThenAndStartsNextFrame) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    // The new object is active itself, but its inactive parent keeps it asleep, which also gives
    // Make time to set the journal.
    Probe* p = Make("late", holder->transform());
    Step();
    EXPECT_TRUE(journal.empty()) << "an inactive object is not woken";
    holder->SetActive(true);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(journal.back(), "late.LateUpdate");
    // Deactivating the parent reaches the child's component at once, with no Step between.
    holder->SetActive(false);
    EXPECT_EQ(journal.back(), "late.OnDisable");
    EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(GameObjectTest, ObjectDestroyedDuringUpdateStaysUntilFrameEnd) {
    Probe* victim = Make("victim");
    Probe* killer = Make("killer");
    // A Ref can still be asked once the object is gone; the raw pointer victim must not be used
    // after the Step.
    Ref<Probe> victimRef(victim);
    killer->onUpdate = [&](Probe&) {
        // The killer lives on and updates again in the second Step, when the Ref is null and must
        // not be followed.
        if (!victimRef) return;
        Destroy(victimRef->gameObject());
        EXPECT_TRUE(victimRef) << "destruction is deferred";
    };
    Step();
    EXPECT_FALSE(victimRef);
    // The victim ran its Update this frame (it came first) and then its teardown.
    auto onDestroy = std::find(journal.begin(), journal.end(), "victim.OnDestroy");
    ASSERT_NE(onDestroy, journal.end());
    // The victim still gets LateUpdate after Destroy was called during Update, so teardown comes
    // later than both phases.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.LateUpdate"), 1);
    journal.clear();
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.Update"), 0);
}

TEST_F(GameObjectTest, ChildrenAreDestroyedWithTheirParentChildrenFirst) {
    Probe* parent = Make("parent");
    Probe* child = Make("child", parent->transform());
    Ref<Probe> childRef(child);
    // Only the parent is named; the child has to go with it, and its OnDestroy has to come before
    // the parent's.
    Destroy(parent->gameObject());
    Step();
    EXPECT_FALSE(childRef);
    auto c = std::find(journal.begin(), journal.end(), "child.OnDestroy");
    auto p = std::find(journal.begin(), journal.end(), "parent.OnDestroy");
    ASSERT_NE(c, journal.end());
    EXPECT_LT(c, p);
}

TEST_F(GameObjectTest, RefTurnsNullAndSlotReuseDoesNotResurrect) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ra(a);
    // The transform has a Ref of its own, to show that destroying the object also clears
    // references to its components.
    Ref<Transform> rt(a->transform());
    DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rt);
    GameObject* b = GameObject::Create("b");  // likely reuses a's slot
    // Asked again now that b exists: a Ref that knew only the slot would find b there and look
    // alive.
    EXPECT_FALSE(ra);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(GameObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Probe* spawner = Make("spawner");
    Probe* spawned = nullptr;
    spawner->onUpdate = [&](Probe& self) {
        // Update runs on every frame, so this keeps the spawner from adding a second component in
        // the next Step.
        if (spawned) return;
        spawned = self.gameObject()->AddComponent<Probe>();
        spawned->journal = &journal;
        spawned->tag = "spawned";
    };
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawned.Update"), 0);
    Step();
    // The journal is not cleared between the Steps, so these counts cover both frames: one Start
    // and one Update in total, both from the second.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawned.Start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawned.Update"), 1);
}

TEST_F(GameObjectTest, TransformHierarchyComposesAndKeepsWorldPositionOnReparent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->set_localPosition({10, 0, 0});
    parent->transform()->set_localScale({2, 2, 1});
    parent->transform()->set_localEulerAngles({0, 0, 90});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->set_localPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees about z to (0, 2), then moved
    // by the parent's (10, 0) to (10, 2). Any other order of the three steps gives another point.
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // With true the world position is kept, so the local position has to be worked out anew:
    // without a parent it becomes (10, 2) instead of (1, 0).
    child->transform()->SetParent(nullptr, true);
    Vector3 q = child->transform()->position();
    EXPECT_NEAR(q.x, 10, 1e-4);
    EXPECT_NEAR(q.y, 2, 1e-4);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(GameObjectTest, SiblingOrderAndFind) {
    GameObject* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, root->transform());
    Transform* c = root->transform()->Find("c");
    ASSERT_NE(c, nullptr);
    // Moves c ahead of the others, so a, b, c becomes c, a, b and b ends up at index 2.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "c");
    EXPECT_EQ(GameObject::Find("b"), root->transform()->GetChild(2)->gameObject());
    root->transform()->GetChild(2)->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("b"), nullptr) << "only active objects are found";
}

TEST_F(GameObjectTest, InstantiateWakesAfterTheTemplateIsBuilt) {
    // Stays -1 if Awake never runs. An Awake that ran inside AddComponent would write through a
    // seen pointer that is still null.
    int seenValue = -1;
    struct Configured : Behaviour {
        int value = 0;
        int* seen = nullptr;
        void Awake() override { *seen = value; }
    };
    Prefab prefab = [&](Transform* parent) {
        GameObject* go = GameObject::Create("made", parent);
        auto* c = go->AddComponent<Configured>();
        c->seen = &seenValue;
        c->value = 42;  // set after AddComponent, seen by Awake
        return go;
    };
    GameObject* made = Instantiate(prefab);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(seenValue, 42);
}

TEST_F(GameObjectTest, TemplateMadeInAwakeWakesAfterTheAwakeThatMadeIt) {
    struct Maker : Behaviour {
        Journal* journal = nullptr;
        void Awake() override {
            journal->push_back("maker.Awake.begin");
            // Instantiating from within an Awake wakes the copy before the call returns: made gets
            // both Awake and OnEnable between the maker's begin and end marks, and ahead of the
            // maker's own OnEnable.
            Instantiate([this](Transform* parent) {
                auto* p = GameObject::Create("made", parent)->AddComponent<Probe>();
                p->journal = journal;
                p->tag = "made";
                return p->gameObject();
            });
            journal->push_back("maker.Awake.end");
        }
        void OnEnable() override { journal->push_back("maker.OnEnable"); }
    };
    {
        // Maker uses its journal pointer without a null check, so waking must wait until the
        // pointer is set at the end of the next statement.
        World::BuildGuard guard(world);
        GameObject::Create("maker")->AddComponent<Maker>()->journal = &journal;
        Make("sibling");
    }
    // Objects wake one after another, each with Awake directly followed by OnEnable. Sibling
    // therefore begins only when maker is enabled.
    EXPECT_EQ(journal,
              (Journal{"maker.Awake.begin", "made.Awake", "made.OnEnable", "maker.Awake.end",
                       "maker.OnEnable", "sibling.Awake", "sibling.OnEnable"}));
}

TEST_F(GameObjectTest, TeardownRunsInReverseAndSurvivesCallbacksThatMoveThings) {
    // Moves itself to another parent from OnDisable, which changes the child list of the very tree
    // that is being torn down.
    struct ReturnsToPool : Behaviour {
        Transform* pool = nullptr;
        void OnDisable() override { transform()->SetParent(pool); }
    };
    Transform* pool = GameObject::Create("pool")->transform();
    Probe* parent = Make("parent");
    parent->gameObject()->AddComponent<Probe>()->journal = &journal;
    // Picks the second Probe by index, which relies on GetComponents returning components in the
    // order they were added.
    parent->gameObject()->GetComponents<Probe>()[1]->tag = "parent2";
    GameObject::Create("pooled", parent->transform())->AddComponent<ReturnsToPool>()->pool = pool;
    Make("child", parent->transform());
    // Lets the objects have a normal frame first, so that clearing the journal leaves only the
    // teardown to compare.
    Step();
    journal.clear();
    Destroy(parent->gameObject());
    Step();
    // Destroy is deferred, so the doomed objects still update during that frame. Those entries are
    // dropped to leave just the teardown order.
    std::erase_if(journal,
                  [](const std::string& e) { return e.find("Update") != std::string::npos; });
    // The whole tree is disabled before anything in it is destroyed. Within each pass children
    // precede their parent, and a component added later precedes an earlier one.
    EXPECT_EQ(journal, (Journal{"child.OnDisable", "parent2.OnDisable", "parent.OnDisable",
                                "child.OnDestroy", "parent2.OnDestroy", "parent.OnDestroy"}));
    EXPECT_EQ(pool->childCount(), 1) << "the pooled child left before its parent died";
}

TEST_F(GameObjectTest, ChildDetachedFromAPersistentTreeStaysPersistent) {
    // The next scene needs no content; it is there only so that loading it tears down the current
    // one.
    SceneManager::Register("next", [] {});
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    GameObject* child = GameObject::Create("child", keeper->transform());
    Ref<GameObject> ref(child);
    // The child becomes a root but stays in the keeper's scene. Had it fallen back to the active
    // scene, the load below would have destroyed it.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(child->scene(), keeper->scene());
    SceneManager::LoadScene("next");
    Step();
    EXPECT_TRUE(ref);
}

TEST_F(GameObjectTest, RoutineStartedInAwakeRuns) {
    struct StartsInAwake : Behaviour {
        int ticks = 0;
        // Endless on purpose: ticks goes above 1 only if the routine is resumed after its first
        // wait.
        Routine Tick() {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
        void Awake() override { StartRoutine(Tick()); }
    };
    auto* plain = GameObject::Create("plain")->AddComponent<StartsInAwake>();
    StartsInAwake* built = nullptr;
    // The second object starts its routine from an Awake that is held back until the prefab
    // function has returned, the first from a plain AddComponent.
    Instantiate([&](Transform* p) {
        GameObject* go = GameObject::Create("built", p);
        built = go->AddComponent<StartsInAwake>();
        return go;
    });
    Step(3);
    EXPECT_GT(plain->ticks, 1);
    EXPECT_GT(built->ticks, 1);
    EXPECT_FALSE(Logged("inactive"));
}

struct RectCase {
    // The first five are the inputs. The expected rect is x, y, width, height measured from the
    // child's own pivot, and the expected local position is measured from the parent's pivot.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;
    Vector2 expectedLocal;
};

class RectTransformLayout : public WorldTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformLayout, RectAndLocalPositionFollowAnchors) {
    const RectCase& c = GetParam();
    GameObject* parent = GameObject::CreateUI("parent", nullptr);
    auto* prt = static_cast<RectTransform*>(parent->transform());
    prt->set_sizeDelta({400, 200});  // pivot centre: rect (-200,-100)..(200,100)
    GameObject* child = GameObject::CreateUI("child", parent->transform());
    auto* rt = static_cast<RectTransform*>(child->transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_sizeDelta(c.sizeDelta);
    rt->set_anchoredPosition(c.anchoredPosition);
    // Size is the anchor span times the parent size plus sizeDelta, and the corner is minus pivot
    // times size. The full stretch gives 400 - 40 = 360 by 200 - 40 = 160, with its corner at
    // (-180, -80).
    EXPECT_EQ(rt->rect(), c.expectedRect);
    // The local position is the anchor point in the parent's rect plus the anchored position. For
    // the bottom-left case, (-200, -100) + (10, 20) = (-190, -80).
    EXPECT_NEAR(rt->localPosition().x, c.expectedLocal.x, 1e-4);
    EXPECT_NEAR(rt->localPosition().y, c.expectedLocal.y, 1e-4);
}

// In the last case the anchors span the full width but no height, so the size is 400 + 0 by 0 +
// 80. The pivot at the middle of the top edge puts the corner at (-200, -80), and the anchor point
// is (0, 100).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayout,
    ::testing::Values(
        // centred fixed size
        RectCase{
            {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        // bottom-left anchor, pivot bottom-left, offset
        RectCase{{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-190, -80}},
        // stretched full with a 20-unit inset on each side
        RectCase{{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {-180, -80, 360, 160}, {0, 0}},
        // top-right anchor, pivot top-right
        RectCase{{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {60, 30}, {-60, -30, 60, 30}, {195, 95}},
        // horizontal stretch at the top
        RectCase{{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {-200, -80, 400, 80}, {0, 100}}));

}  // namespace
}  // namespace zv
