// A full-screen ad over the story screen: the app is paused under it, taps reach only the ad,
// and a continuation whose close event never comes runs when the ad has gone, not 90 s later.

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/settings.h"
#include "platform/ui/event_system.h"
#include "stories/stories_fixture.h"
#include "stories/video_manger.h"

using namespace engine;

namespace stories_testing {
namespace {

class AdCoverTest : public StoriesTest {
protected:
    // A tap with the pointer, as a child makes it: it goes wherever the screen routes it.
    void PointerTap(const std::string& name) {
        auto* object = world.Find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto at = EventSystem::current()->ScreenCenterOf(object);
        ASSERT_TRUE(at) << name;
        InputFeed::MoveMouse(*at);
        InputFeed::PressMouse(0, *at);
        world.Step();
        InputFeed::ReleaseMouse(0, *at);
        world.Step();
    }
};

TEST_F(AdCoverTest, UnderANeverClosedAdTheStoryTakesNoTapAndGoesHomeWhenTheAdGoes) {
    ASSERT_TRUE(Settings::SetOverride("ads.close_event", "never"));
    PlayerPrefs::SetInt("done_ads", 1);
    LaunchToMenu();
    OpenEntry(0);
    auto* player = VideoManger::instance.get();
    ASSERT_NE(player, nullptr);
    PointerTap("Next");
    world.Step(2);
    ASSERT_EQ(player->NowPlay, 1) << "without an ad the tap plays the next clip";

    ASSERT_TRUE(network->CompleteInit());
    world.Step();
    ASSERT_TRUE(network->CompleteLoad(kInterstitial));
    world.StepSeconds(30);
    PointerTap("Main");
    ASSERT_TRUE(network->IsShowing(kInterstitial));
    EXPECT_TRUE(world.world().isPaused());
    PointerTap("Next");
    world.StepSeconds(3);
    EXPECT_EQ(player->NowPlay, 1) << "the tap under the ad did not reach the story";
    EXPECT_EQ(world.ActiveSceneName(), "Story");

    ASSERT_TRUE(network->Close(kInterstitial));
    world.StepSeconds(0.5f);
    PointerTap("Next");
    EXPECT_EQ(player->NowPlay, 1) << "the screen below takes no tap while the close event is awaited";
    world.StepSeconds(1);
    EXPECT_EQ(world.ActiveSceneName(), "Story") << "the close event is given its grace";
    EXPECT_TRUE(StepUntilScene("Main", 1)) << "home, once the ad has gone";
    world.StepSeconds(100);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
}

}  // namespace
}  // namespace stories_testing
