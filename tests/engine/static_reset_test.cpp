// The app's statics registered with the engine go back to the values they started the process
// with each time a World starts, whatever the earlier worlds did to them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/static_reset.h"
#include "support/test_world.h"

namespace {

struct Counters {
    static inline int count = 4;
    static inline std::string last = "first";
    static inline std::vector<int> seen;
    static inline int resets = 0;
};
const engine::StaticReset countersReset =
    engine::ResetToInitial(Counters::count, Counters::last, Counters::seen);
const engine::StaticReset countedReset{[] { ++Counters::resets; }};

TEST(StaticResetTest, EachWorldStartsWithTheValuesTheProcessStartedWith) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        testing_world::TestWorld world;
        EXPECT_EQ(Counters::count, 4);
        EXPECT_EQ(Counters::last, "first");
        EXPECT_TRUE(Counters::seen.empty());
        Counters::count = 9;
        Counters::last = "dirty";
        Counters::seen = {1, 2};
    }
}

TEST(StaticResetTest, ResetsRunOnceAsEachWorldStarts) {
    const int before = Counters::resets;
    {
        testing_world::TestWorld first;
        EXPECT_EQ(Counters::resets, before + 1);
        first.Step(3);
        EXPECT_EQ(Counters::resets, before + 1) << "frames run none";
    }
    EXPECT_EQ(Counters::resets, before + 1) << "ending a world runs none";
    testing_world::TestWorld second;
    EXPECT_EQ(Counters::resets, before + 2);
}

}  // namespace
