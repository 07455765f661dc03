/*
 * Drives coroutines and named delayed calls through a world that moves only when a test steps it,
 * so each wait can be checked to the frame. Runner's routines append a string to its steps list as
 * they run, and the tests judge progress by that list. RoutineTest gives each test a new world
 * holding one active object with a Runner. The InvokeTest cases build their own world and use
 * Caller, which registers the operation that Invoke later looks up by name.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine I_Seconds(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds(seconds);
        // The frame count in the entry tells a test which frame resumed the routine.
        steps.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine I_NoWait() {
        steps.push_back("all done");
        // This keyword alone makes the body a coroutine, since nothing in it waits.
        co_return;
    }
    Routine I_Until() {
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag seen");
    }
    Routine I_Realtime(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        steps.push_back("real");
    }
    Routine I_Frames() {
        co_await WaitForNextFrame();
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame();
        steps.push_back("end " + std::to_string(Time::frameCount()));
        co_await WaitForFixedUpdate();
        steps.push_back("fixed");
    }
    Routine I_Throws() {
        co_await WaitForNextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine I_Outer(Runner* other) {
        // The inner routine belongs to the other component and writes to that one's list, so this
        // list stays empty until the wait is over.
        co_await other->StartCoroutine(other->I_Seconds(1));
        steps.push_back("inner finished");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadEmpty();
        object = GameObject::Create("runner");
        runner = object->AddComponent<Runner>();
    }
    TestWorld world;
    GameObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, StartRunsUpToTheFirstWait) {
    runner->StartCoroutine(runner->I_Seconds(1));
    // The body runs inside StartCoroutine up to its first co_await, so the entry is there before
    // any step.
    EXPECT_EQ(runner->steps, std::vector<std::string>{"begin"});
    auto handle = runner->StartCoroutine(runner->I_NoWait());
    EXPECT_EQ(runner->steps.back(), "all done") << "a routine without waits is done when start returns";
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScale) {
    Time::SetTimeScale(0.5f);
    runner->StartCoroutine(runner->I_Seconds(1));
    // At half speed 1.9 real seconds are 0.95 game seconds, short of the 1 asked for; the next 0.2
    // bring it to 1.05.
    world.StepSeconds(1.9f, 0.1f);
    EXPECT_EQ(runner->steps.size(), 1u);
    world.StepSeconds(0.2f, 0.1f);
    EXPECT_EQ(runner->steps.size(), 2u);
    Time::SetTimeScale(0);
    runner->StartCoroutine(runner->I_Realtime(0.5f));
    world.StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(runner->steps.back(), "real") << "real seconds pass while the game is frozen";
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsOneFrame) {
    runner->StartCoroutine(runner->I_Seconds(0));
    EXPECT_EQ(runner->steps.size(), 1u);
    world.Step();
    ASSERT_EQ(runner->steps.size(), 2u);
    // The resume falls in the first frame after the start, never inside StartCoroutine itself.
    EXPECT_EQ(runner->steps[1], "after 1");
}

TEST_F(RoutineTest, FrameEndOfFrameAndFixedStepWaits) {
    runner->StartCoroutine(runner->I_Frames());
    world.Step();
    // One step serves both waits, so both entries carry frame 1, and the routine is left waiting
    // for the fixed update.
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"frame 1", "end 1"}));
    world.Step(2, 0.02f);
    EXPECT_EQ(runner->steps.back(), "fixed");
}

TEST_F(RoutineTest, ConditionIsCheckedEachFrame) {
    runner->StartCoroutine(runner->I_Until());
    world.Step(3);
    EXPECT_TRUE(runner->steps.empty());
    runner->flag = true;
    world.Step();
    EXPECT_EQ(runner->steps, std::vector<std::string>{"flag seen"});
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutines) {
    auto handle = runner->StartCoroutine(runner->I_Seconds(0.1f));
    handle.Stop();
    world.StepSeconds(0.5f);
    // The single entry is "begin", written before the stop.
    EXPECT_EQ(runner->steps.size(), 1u);

    runner->StartCoroutine(runner->I_Seconds(0.1f));
    object->SetActive(false);
    object->SetActive(true);
    world.StepSeconds(0.5f);
    // Both entries are "begin", one from each start; reactivating the object brings back neither
    // routine.
    EXPECT_EQ(runner->steps.size(), 2u) << "deactivation stops the routine for good";
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    runner->StartCoroutine(runner->I_Seconds(0.1f));
    runner->SetEnabled(false);
    world.StepSeconds(0.5f);
    // Here the second entry is the one after the wait, so the routine outlived the disabling.
    EXPECT_EQ(runner->steps.size(), 2u);
}

TEST_F(RoutineTest, RoutineNeverResumesIntoADestroyedOwner) {
    runner->StartCoroutine(runner->I_Seconds(0.1f));
    Destroy(object);
    world.StepSeconds(0.5f);
    // A count of zero shows that the routine was dropped, not left suspended.
    EXPECT_EQ(world.world().routines().running(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    world.ExpectLogged("Coroutine couldn't be started because the game object 'runner' is inactive");
    object->SetActive(false);
    auto handle = runner->StartCoroutine(runner->I_Seconds(1));
    EXPECT_FALSE(handle);
    // The refusal comes before the body runs, so not even "begin" is written.
    EXPECT_TRUE(runner->steps.empty());
    EXPECT_TRUE(world.console().ContainsText("inactive"));
}

TEST_F(RoutineTest, EscapingExceptionIsLoggedAndEndsTheRoutine) {
    runner->StartCoroutine(runner->I_Throws());
    // The first step resumes the routine into its throw. The exception must end up in the log and
    // not leave Step, or the test would fail here.
    world.Step(2);
    EXPECT_TRUE(world.Logged(LogType::Exception, "routine failed"));
    EXPECT_EQ(world.world().routines().running(), 0u);
}

TEST_F(RoutineTest, WaitingOnAnotherRoutine) {
    auto* other = GameObject::Create("other")->AddComponent<Runner>();
    runner->StartCoroutine(runner->I_Outer(other));
    world.StepSeconds(0.9f);
    EXPECT_TRUE(runner->steps.empty());
    world.StepSeconds(0.2f);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"inner finished"});
}

class Caller : public Component {
public:
    int calls = 0;
    void Awake() override {
        // Invoke, IsInvoking and CancelInvoke refer to the operation by this string.
        RegisterOperation("Retry", [this] { ++calls; });
    }
};

TEST(InvokeTest, DelayedCallRunsOnceAfterScaledSecondsAndCanBeCancelled) {
    TestWorld world;
    world.LoadEmpty();
    auto* caller = GameObject::Create("ads")->AddComponent<Caller>();
    caller->Invoke("Retry", 2);
    EXPECT_TRUE(caller->IsInvoking("Retry"));
    world.StepSeconds(1.9f, 0.1f);
    EXPECT_EQ(caller->calls, 0);
    world.StepSeconds(0.2f, 0.1f);
    EXPECT_EQ(caller->calls, 1);
    // Three more seconds would show a second call if the operation repeated.
    world.StepSeconds(3);
    EXPECT_EQ(caller->calls, 1);
    EXPECT_FALSE(caller->IsInvoking("Retry"));

    caller->Invoke("Retry", 1);
    caller->CancelInvoke("Retry");
    world.StepSeconds(2);
    EXPECT_EQ(caller->calls, 1);

    Time::SetTimeScale(0);
    caller->Invoke("Retry", 0.5f);
    world.StepSeconds(2);
    EXPECT_EQ(caller->calls, 1) << "delayed calls count scaled game time";
}

TEST(InvokeTest, UnknownNameIsReportedAndDestroyedOwnerIsSkipped) {
    TestWorld world;
    world.LoadEmpty();
    world.ExpectLogged("Trying to Invoke method: ads.Missing");
    auto* caller = GameObject::Create("ads")->AddComponent<Caller>();
    caller->Invoke("Missing", 0);
    world.Step(2);
    EXPECT_TRUE(world.console().ContainsText("Missing"));
    caller->Invoke("Retry", 0.1f);
    // The lambda holds a pointer to the component, so a call after this would write to a destroyed
    // object. The test passes if stepping on does no harm.
    Destroy(caller->gameObject());
    world.StepSeconds(1);
}

}  // namespace
