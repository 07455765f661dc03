/*
 * Checks three services the rest of the engine leans on: random numbers, work handed to the main
 * thread, and the clocks. The random generator is shared state that a seed resets, queued work
 * waits for the next frame, and the clocks advance only as frames are stepped, so each test
 * controls them through those calls.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/dispatcher.h"
#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace {

TEST(RandomTest, RangesHonourTheirBounds) {
    TestWorld world;
    bool sawMin = false;
    // Many draws, so that a value outside the range is likely to turn up and the lowest value is
    // all but certain to be seen.
    for (int i = 0; i < 10000; ++i) {
        const int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3) << "the upper bound is exclusive for integers";
        sawMin |= n == 0;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [](std::uint32_t seed) {
        // Resets the shared generator, so each call of draw starts from its seed whatever was
        // drawn before.
        Random::InitState(seed);
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(Random::Range(0, 1000000));
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(DispatcherTest, WorkFromOtherThreadsRunsOnTheMainThreadInOrderOncePerFrame) {
    TestWorld world;
    world.LoadEmpty();
    std::vector<int> seen;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            MainThreadDispatcher::Enqueue([&, i] {
                // Once false this stays false, so a single item run on another thread is enough to
                // fail the test.
                allOnMain &= std::this_thread::get_id() == mainThread;
                seen.push_back(i);
                // Work queued while draining waits for the next frame.
                if (i == 99) MainThreadDispatcher::Enqueue([&] { seen.push_back(-1); });
            });
        }
    });
    // After the join all hundred items are queued and the worker no longer runs, so an empty list
    // proves that queueing alone runs nothing.
    worker.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs before the frame";
    world.Step();
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(allOnMain);
    // The item queued by number 99 was left out of the first frame, which kept the size at 100. It
    // runs in this one.
    world.Step();
    EXPECT_EQ(seen.back(), -1);
}

class FixedCounter : public Component {
public:
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::deltaTime();
    }
};

TEST(TimeTest, ClocksScaleSmoothAndStepAsConfigured) {
    TestWorld world;
    world.LoadEmpty();
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    // Ten frames of 0.1 s make 1.0 s, and 1.0 / 0.02 gives the 50 fixed steps.
    world.Step(10, 0.1f);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_EQ(counter->steps, 50) << "0.02 s fixed steps over one second";
    // Within FixedUpdate deltaTime is the fixed step and not the 0.1 s of the frame.
    EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);

    Time::SetTimeScale(0.5f);
    // At half speed these ten frames add 0.5 s to the scaled clock, 1.5 s in all, and a full
    // second to the unscaled one, 2.0 s in all.
    world.Step(10, 0.1f);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-5f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.05f, 0.01f);

    // One frame of 5 s: the unscaled delta stops at the maximum, but real time takes it whole, 1 +
    // 1 + 5 = 7 s.
    world.Step(1, 5.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), Time::maximumDeltaTime(), 1e-6f) << "a long frame is capped";
    EXPECT_NEAR(Time::realtimeSinceStartup(), 7.0f, 1e-4f) << "real time is not";
}

}  // namespace
