// World::Current outside any World stops with a message that says so, instead of a null
// dereference somewhere deeper.

#include <gtest/gtest.h>

#include "engine/world.h"
#include "support/test_world.h"

namespace {

TEST(WorldCurrentDeathTest, WithoutAWorldStopsAndSaysWhy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
    EXPECT_DEATH(engine::World::Current(), "World::Current\\(\\) called while no World is alive");
}

TEST(WorldCurrentDeathTest, InsideAWorldIsThatWorld) {
    testing_world::TestWorld world;
    EXPECT_EQ(&engine::World::Current(), engine::World::CurrentOrNull());
}

}  // namespace
