// The animator's state machine: timed states, bool and trigger transitions, drivers.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/animator.h"
#include "support/test_world.h"

using engine::Animator;
using engine::AnimatorState;
using engine::AnimatorTransition;
using When = engine::AnimatorTransition::When;

namespace {

// Idle -> (trigger "Pop") Pop, a 0.5 s state that returns to Idle; Idle <-> Open on bool "open";
// any state -> Hidden on trigger "Hide".
class AnimatorTest : public ::testing::Test {
protected:
    // Adding the component to an inactive object leaves time to fill both tables first, so
    // activation meets a complete graph; the setup test at the end relies on the same order to get
    // its report.
    void SetUp() override {
        world.LoadEmpty();
        auto* object = engine::GameObject::Create("Badge");
        object->SetActive(false);
        animator = object->AddComponent<Animator>();
        animator->states = {
            {"Idle", 0, false, "", {}},
            {"Pop", 0.5f, false, "Idle", [this](float t) { popTimes.push_back(t); }},
            {"Open", 0, false, "", {}},
            {"Hidden", 0, false, "", {}},
        };
        // The two rows on "open" want opposite values, so a bool that stays true matches nothing
        // once the animator is in Open. The kAny row is the sole way into Hidden by transition.
        animator->transitions = {
            {"Idle", "Pop", When::Trigger, "Pop", true},
            {"Idle", "Open", When::BoolEquals, "open", true},
            {"Open", "Idle", When::BoolEquals, "open", false},
            {std::string(AnimatorTransition::kAny), "Hidden", When::Trigger, "Hide", true},
        };
        object->SetActive(true);
    }
    testing_world::TestWorld world;
    Animator* animator = nullptr;
    std::vector<float> popTimes;
};

// A changed bool is read back after one stepped frame. The three further frames run with "open"
// still true, when the state must stay put.
TEST_F(AnimatorTest, StartsInTheFirstStateAndFollowsBoolsBothWays) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetBool("open", true);
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Open");
    world.Step(3);
    EXPECT_EQ(animator->currentStateName(), "Open") << "a holding bool does not re-enter";
    animator->SetBool("open", false);
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerFiresOnceAndATimedStateMovesOnWhenItEnds) {
    animator->SetTrigger("Pop");
    world.Step();
    EXPECT_TRUE(animator->IsInState("Pop"));
    // Half of Pop's 0.5 s gives a normalized time of 0.5. StepSeconds runs whole frames and may
    // overshoot, and the 0.05 tolerance is 0.025 s, or one and a half frames.
    world.StepSeconds(0.25f);
    EXPECT_TRUE(animator->IsInState("Pop")) << "the trigger was used up, not re-fired";
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.05f);
    // This brings the total to at least 0.55 s, past Pop's 0.5 s, so the animator has moved on to
    // Idle with no transition row involved.
    world.StepSeconds(0.3f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    ASSERT_FALSE(popTimes.empty());
    // The driver must get exactly 0 first and exactly 1 last, even when no frame lands on the 0.5
    // s mark; otherwise whatever it drives would stop short of its end pose.
    EXPECT_FLOAT_EQ(popTimes.front(), 0);
    EXPECT_FLOAT_EQ(popTimes.back(), 1);
    for (std::size_t i = 1; i < popTimes.size(); ++i) EXPECT_GE(popTimes[i], popTimes[i - 1]);
}

TEST_F(AnimatorTest, AnyStateTransitionsApplyFromEverywhereAndResetTriggerCancels) {
    animator->SetBool("open", true);
    world.Step();
    animator->SetTrigger("Hide");
    // The trigger is withdrawn before a frame can use it, so the step below leaves Open alone.
    animator->ResetTrigger("Hide");
    world.Step();
    EXPECT_TRUE(animator->IsInState("Open"));
    animator->SetTrigger("Hide");
    world.Step();
    EXPECT_TRUE(animator->IsInState("Hidden"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndAnUnknownNameIsReported) {
    // Play takes effect without a step. An unknown name keeps the current state and logs an error,
    // and looking that line up with Logged also lets it pass the teardown check.
    animator->Play("Hidden");
    EXPECT_TRUE(animator->IsInState("Hidden"));
    animator->Play("Missing");
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_TRUE(world.Logged(engine::LogType::Error, "Animator on 'Badge': no state named 'Missing'."));
}

TEST(AnimatorSetup, ATransitionToAnUnknownStateIsReported) {
    testing_world::TestWorld world;
    world.LoadEmpty();
    auto* object = engine::GameObject::Create("Door");
    object->SetActive(false);
    auto* animator = object->AddComponent<Animator>();
    animator->states = {{"Shut", 0, false, "", {}}};
    animator->transitions = {{"Shut", "Ajar", When::Trigger, "Push", true}};
    // The bad row is reported by the time activation returns: no frame is stepped and "Push" is
    // never set.
    object->SetActive(true);
    EXPECT_TRUE(world.Logged(engine::LogType::Error,
                             "Animator on 'Door': a transition names the unknown state 'Ajar'."));
}

}  // namespace
