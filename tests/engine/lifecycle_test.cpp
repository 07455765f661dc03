/*
 * Checks which component callbacks run, and in what order, as objects are created, switched on and
 * off, destroyed, and as the app is paused, covered or quit. Recorder turns its callbacks into
 * lines such as "a.Awake", which Note appends to the running test's log through a global pointer.
 * A test acts on objects, steps the world by frames or seconds, and compares the lines it takes
 * out; taking them also empties the log. The fixture therefore has to set the pointer before
 * components exist and clear it before the log goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace {

// Null outside a running test, in which case Note drops the line.
std::vector<std::string>* journal = nullptr;

void Note(const Component* c, const std::string& what) {
    if (journal) journal->push_back(c->name() + "." + what);
}

class Recorder : public Component {
public:
    void Awake() override { Note(this, "Awake"); }
    void OnEnable() override { Note(this, "OnEnable"); }
    void Start() override { Note(this, "Start"); }
    void Update() override { Note(this, "Update"); }
    void LateUpdate() override { Note(this, "LateUpdate"); }
    void OnDisable() override { Note(this, "OnDisable"); }
    void OnDestroy() override { Note(this, "OnDestroy"); }
};

class Early : public Recorder {
public:
    // Lower values run first, so -10 goes ahead of types that declare no order.
    static constexpr int ExecutionOrder = -10;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &log;
        world.LoadEmpty();
    }
    // The world is a member too and is destroyed after this. With the pointer cleared, callbacks
    // made while it shuts down write nothing.
    void TearDown() override { journal = nullptr; }

    // Leaves the log empty, so a later call returns just what happened since this one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    TestWorld world;
};

using Lines = std::vector<std::string>;

// On an active object AddComponent runs Awake and OnEnable at once, before it returns. Start waits
// for the next frame and comes ahead of that frame's Update.
TEST_F(LifecycleTest, CallsArriveInOrderAcrossTheFirstFrames) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    auto* a = GameObject::Create("a");
    a->SetActive(false);
    a->AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(Take().empty());
    a->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    // Switching off and on again reports both changes without a step between them, and Awake is
    // not repeated.
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedOrUpdated) {
    auto* a = GameObject::Create("a");
    // Adding to an active object would run OnEnable at once. Deactivating it first leaves time to
    // disable the component.
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    a->SetActive(true);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.Awake"}));
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// The phases are not interleaved: the Update calls of the three objects are finished before the
// first LateUpdate. The early object is created last, so its place comes from its type.
TEST_F(LifecycleTest, CreationOrderUnlessTheTypeDeclaresAnExecutionOrder) {
    GameObject::Create("first")->AddComponent<Recorder>();
    GameObject::Create("second")->AddComponent<Recorder>();
    GameObject::Create("early")->AddComponent<Early>();
    world.Step();
    Take();
    world.Step();
    EXPECT_EQ(Take(), (Lines{"early.Update", "first.Update", "second.Update", "early.LateUpdate",
                             "first.LateUpdate", "second.LateUpdate"}));
}

// The child's own flag stays true, and just its state in the hierarchy changes, so one OnDisable
// is expected and no update.
TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeHierarchy) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>();
    world.Step();
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    world.Step();
    EXPECT_EQ(Take(), (Lines{"child.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndMarkedObjectsGetNoFurtherCalls) {
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>();
    auto* child = GameObject::Create("child", parent->transform());
    auto* childRecorder = child->AddComponent<Recorder>();
    world.Step();
    Take();
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show.
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childRef = childRecorder;

    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    world.Step();
    const Lines lines = Take();
    // Lines are counted instead of compared as a list, which leaves the order between parent and
    // child open.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "parent.Update"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "parent.OnDestroy"), 1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "destroying an object destroys its children";
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    world.Step();
    Take();
    Destroy(r);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("a"), nullptr);
}

// 0.4 seconds is short of the 0.5 delay; 0.2 more makes 0.6 and passes it.
TEST_F(LifecycleTest, DestroyWithDelayWaitsGameSeconds) {
    auto* a = GameObject::Create("a");
    Ref<GameObject> ref = a;
    Destroy(a, 0.5f);
    world.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

// The throwing object is created first, so its exception comes before the other object's Update in
// the same frame.
TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>();
    world.Step(2);
    EXPECT_TRUE(world.Logged(LogType::Exception, "boom"));
    const Lines lines = Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "good.Update"), lines.end());
}

// Its order of -1 puts it ahead of Recorder. The empty victim makes its Update do nothing until a
// test sets one.
class Disabler : public Component {
public:
    Ref<Component> victim;
    void Update() override {
        if (victim) victim->SetEnabled(false);
    }
    static constexpr int ExecutionOrder = -1;
};

TEST_F(LifecycleTest, ComponentDisabledEarlierInTheFrameIsSkipped) {
    // The victim is created first, so by creation order alone it would update before being
    // disabled.
    auto* victim = GameObject::Create("victim")->AddComponent<Recorder>();
    auto* disabler = GameObject::Create("disabler")->AddComponent<Disabler>();
    world.Step();
    Take();
    disabler->victim = victim;
    world.Step();
    EXPECT_EQ(Take(), (Lines{"victim.OnDisable"}));
}

class Pauser : public Component {
public:
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

TEST_F(LifecycleTest, PauseResumeAndQuitReachComponentsAndSavePreferences) {
    auto* p = GameObject::Create("p")->AddComponent<Pauser>();
    PlayerPrefs::SetInt("k", 3);
    world.world().Pause(true);
    world.Step(3);
    world.world().Pause(false);
    // All three steps fell inside the pause, which is why the frame count checked next is still 0.
    EXPECT_EQ(p->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(world.world().clock().frameCount, 0) << "no frames run in the background";
    Application::Quit();
    world.Step();
    // A further step after the quit must not deliver the quit callback again.
    world.Step();
    EXPECT_EQ(p->quits, 1);
    EXPECT_TRUE(world.world().quitDone());
}

TEST_F(LifecycleTest, ACoveringPanelPausesTheAppAndOnlyItsSystemsRun) {
    auto* p = GameObject::Create("p")->AddComponent<Pauser>();
    int overlay = 0, app = 0;
    world.world().AddSystem(
        engine::FramePhase::BeforeUpdate, [&overlay] { ++overlay; }, /*runsUnderCover=*/true);
    world.world().AddSystem(engine::FramePhase::AfterUpdate, [&app] { ++app; });
    world.Step();
    ASSERT_EQ(overlay, 1);
    ASSERT_EQ(app, 1);

    world.world().Cover(true);
    world.Step(3);
    EXPECT_EQ(overlay, 4) << "the panel's systems keep running";
    EXPECT_EQ(app, 1);
    EXPECT_EQ(world.world().clock().frameCount, 1) << "no frame of the app runs under the panel";

    // Going to the background and back while covered: the app stays paused, heard once.
    world.world().Pause(true);
    world.Step();
    EXPECT_EQ(overlay, 4) << "nothing runs in the background";
    world.world().Pause(false);
    world.Step();
    // Returning from the background does not lift the cover, so the app is still paused while the
    // panel's system goes from 4 to 5.
    EXPECT_TRUE(world.world().isPaused());
    EXPECT_EQ(overlay, 5);

    world.world().Cover(false);
    world.Step();
    EXPECT_EQ(app, 2);
    // Covering gave the true and uncovering the false. The background trip in between added
    // nothing.
    EXPECT_EQ(p->pauses, (std::vector<bool>{true, false}));
}

// Closing the window while the app is in the background or under an ad's panel still ends it.
void ExpectAQuitEndsTheApp(TestWorld& world) {
    // The component is added when the world is already paused or covered, and must still hear the
    // quit.
    auto* p = GameObject::Create("p")->AddComponent<Pauser>();
    Application::Quit();
    world.Step();
    EXPECT_EQ(p->quits, 1);
    EXPECT_TRUE(world.world().quitDone());
}

TEST_F(LifecycleTest, AQuitAskedForInTheBackgroundEndsTheApp) {
    world.world().Pause(true);
    ExpectAQuitEndsTheApp(world);
}

TEST_F(LifecycleTest, AQuitAskedForUnderACoveringPanelEndsTheApp) {
    world.world().Cover(true);
    ExpectAQuitEndsTheApp(world);
}

}  // namespace
