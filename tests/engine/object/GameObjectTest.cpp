/*
 * Pins down the life of scene objects: when components wake, start and are destroyed, how
 * activation passes down the tree, and how paths, cloning and reparenting behave. Recorder
 * components write their lifecycle calls to one shared log, and the tests compare that log with
 * the expected order. Awake and OnEnable arrive as soon as a component is added to an active
 * object, while Start and destruction need RunFrames, so tests step frames where they expect
 * those.
 */
#include <gtest/gtest.h>

#include "engine/object/ComponentRegistry.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using engine::GameObject;
using support::Recorder;

namespace {

class GameObjectTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::Register();
        Recorder::Log().clear();
    }
    Recorder* AddRecorder(GameObject* o, const std::string& label) {
        // The label is set before the component is attached, because Awake runs inside
        // AddComponent and already logs it.
        auto r = std::make_shared<Recorder>();
        r->label = label;
        return static_cast<Recorder*>(o->AddComponent(r));
    }
    std::vector<std::string>& log = Recorder::Log();
};

// A type of its own, because an execution order is registered per type; the logging is inherited
// from Recorder.
class Late : public Recorder {
    CC_COMPONENT(Late)
};
class Early : public Recorder {
    CC_COMPONENT(Early)
};

TEST_F(GameObjectTest, LifecycleRunsAwakeEnableAtOnceAndStartBeforeTheFirstUpdate) {
    auto& scene = NewScene();
    AddRecorder(scene.CreateObject("A"), "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(log.back(), "a:Start");
    RunFrames(3);
    // The further frames must not call Start again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Start"), 1);
}

TEST_F(GameObjectTest, StartOrderFollowsExecutionOrderThenSceneOrder) {
    // The lower number starts first: -50, then the plain recorders, then 50. The objects are
    // created as L, R1, E, R2, so creation order alone would give a different log; it decides only
    // between r1 and r2.
    engine::ComponentRegistry::Register<Late>(50);
    engine::ComponentRegistry::Register<Early>(-50);
    auto& scene = NewScene();
    auto late = std::make_shared<Late>();
    late->label = "late";
    scene.CreateObject("L")->AddComponent(late);
    AddRecorder(scene.CreateObject("R1"), "r1");
    auto early = std::make_shared<Early>();
    early->label = "early";
    scene.CreateObject("E")->AddComponent(early);
    AddRecorder(scene.CreateObject("R2"), "r2");
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early:Start", "r1:Start", "r2:Start", "late:Start"}));
}

TEST_F(GameObjectTest, ActivationWalksTheHierarchyAndInactiveObjectsWaitForTheirAwake) {
    auto& scene = NewScene();
    GameObject* parent = scene.CreateObject("P");
    // Switched off before the child exists, so the recorder is added under an inactive parent and
    // its Awake has to wait.
    parent->SetActive(false);
    GameObject* child = scene.CreateObject("C", parent);
    AddRecorder(child, "c");
    EXPECT_TRUE(log.empty()) << "no Awake under an inactive parent";
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "c:OnDisable");
    parent->SetActive(true);
    // Awake happens once in a component's life; switching the parent off and on again repeats only
    // OnDisable and OnEnable.
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:Awake"), 1);

    child->SetActive(false);
    // Cleared after the child is switched off, so that its own OnDisable does not count against
    // the parent's toggling.
    log.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(log.empty()) << "a child that is itself inactive hears nothing";
}

TEST_F(GameObjectTest, PathsFindChildrenByNameAndIndex) {
    auto& scene = NewScene();
    GameObject* root = scene.CreateObject("Level_1");
    scene.CreateObject("Start", root);
    GameObject* pickups = scene.CreateObject("Pickups", root);
    GameObject* p0 = scene.CreateObject("Pickup_0", pickups);
    EXPECT_EQ(scene.Find("Level_1/Pickups/Pickup_0"), p0);
    // "#n" picks a child by its index from zero: #1 under Level_1 is Pickups, and #0 under that is
    // Pickup_0. The leading slash is optional, as the line above shows.
    EXPECT_EQ(scene.Find("/Level_1/#1/#0"), p0);
    EXPECT_EQ(scene.Find("#0/#1"), pickups);
    EXPECT_EQ(root->GetChild(1), pickups);
    EXPECT_EQ(p0->Path(), "/Level_1/Pickups/Pickup_0");
    // An index past the last child or one that is not a number gives null.
    EXPECT_EQ(scene.Find("Level_1/#7"), nullptr);
    EXPECT_EQ(scene.Find("Level_1/#x"), nullptr);
    // From Pickup_0, the two ".." steps lead through Pickups to Level_1, whose first child is
    // Start.
    EXPECT_EQ(p0->Find("../../Start"), root->GetChild(0));
}

TEST_F(GameObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadAbsent) {
    auto& scene = NewScene();
    GameObject* target = scene.CreateObject("T");
    Recorder* r = AddRecorder(target, "t");
    engine::Ref<GameObject> objectRef(target);
    engine::Ref<Recorder> componentRef(r);
    RunFrames(1);
    GameObject::Destroy(target);
    // Destroy only marks the object; the Ref stays valid until the next frame has run.
    EXPECT_TRUE(objectRef) << "still there until the frame ends";
    RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(scene.Find("T"), nullptr);
    EXPECT_EQ(log.back(), "t:OnDestroy");
}

TEST_F(GameObjectTest, FindFirstActiveSkipsInactiveObjectsInSceneOrder) {
    auto& scene = NewScene();
    GameObject* a = scene.CreateObject("A");
    AddRecorder(a, "a");
    GameObject* b = scene.CreateObject("B");
    Recorder* rb = AddRecorder(b, "b");
    // A comes first in the scene, so only its being inactive can make the search return B.
    a->SetActive(false);
    EXPECT_EQ(scene.FindFirstActive<Recorder>(), rb);
    a->SetActive(true);
    EXPECT_EQ(scene.FindFirstActive<Recorder>()->label, "a");
}

TEST_F(GameObjectTest, InstantiateClonesFieldsChildrenAndPointsInnerReferencesAtTheCopy) {
    auto& scene = NewScene();
    GameObject* outside = scene.CreateObject("Outside");
    GameObject* original = scene.CreateObject("Car");
    original->SetTag("Bike");
    GameObject* wheel = scene.CreateObject("Wheel", original);
    wheel->GetTransform().SetLocalPosition({1, 0, 2});
    Recorder* r = AddRecorder(original, "car");
    r->count = 7;
    // This reference points inside the tree being cloned, while the wheel's points outside it; the
    // clone must redirect only the first.
    r->other = wheel;
    Recorder* w = AddRecorder(wheel, "wheel");
    w->other = outside;
    // Drops the originals' Awake and OnEnable, so the log checked at the end holds only the
    // copy's.
    log.clear();

    GameObject* copy = GameObject::Instantiate(original, engine::Vec3{10, 0, 0}, engine::Quat::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Tag(), "Bike");
    ASSERT_EQ(copy->ChildCount(), 1u);
    auto* rc = copy->GetComponent<Recorder>();
    EXPECT_EQ(rc->count, 7);
    EXPECT_EQ(rc->other.Get(), copy->GetChild(0)) << "inner reference follows the copy";
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Recorder>()->other.Get(), outside) << "outer one stays";
    // The copy stands at x = 10 without rotation and the wheel's local x is 1, which gives 11.
    EXPECT_NEAR(copy->GetChild(0)->GetTransform().Position().x, 11, 1e-5);
    // The copy wakes from parent to child, and each component gets its OnEnable before the next
    // one's Awake.
    EXPECT_EQ(log, (std::vector<std::string>{"car:Awake", "car:OnEnable", "wheel:Awake", "wheel:OnEnable"}));
}

TEST_F(GameObjectTest, SetParentKeepsTheWorldPose) {
    auto& scene = NewScene();
    GameObject* a = scene.CreateObject("A");
    a->GetTransform().SetPosition({5, 0, 0});
    a->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* b = scene.CreateObject("B");
    b->GetTransform().SetPosition({5, 0, 3});
    b->SetParent(a);
    EXPECT_EQ(scene.Roots().size(), 1u);
    engine::Vec3 p = b->GetTransform().Position();
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    // In the world, B lies 3 along z from A. A is turned 90 degrees about y, so its own x axis
    // points along world -z and the same offset reads as -3 there.
    EXPECT_NEAR(b->GetTransform().LocalPosition().x, -3, 1e-4) << "local is in the parent's turned frame";
}

}  // namespace
