// Rewarded ads, the banner and the medium rectangle.

#include "ads_fixture.h"

namespace ads_testing {
namespace {

// These tests follow a rewarded ad from the request to its delayed callback, and the banner and
// medium rectangle as they share the screen. A reward passes through the same pause and
// ResumeFromAds flags as an interstitial, so it also holds the gate back. The two views appear
// some time after initialisation, so a test steps the clock before completing each load. Showing
// or hiding the medium rectangle then decides whether the banner is visible.
class RewardedTest : public AdsFixture {};

TEST_F(RewardedTest, GrantedRewardRunsAFifthOfASecondLaterAndStartsAPause) {
    StartServices();
    ReadyEverything();
    journal->Clear();
    int rewards = 0;
    ads->ShowRewardVideo(Counter(rewards), "hint");
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    world.Step();
    ASSERT_TRUE(network->Close(kRewarded));
    // The pause starts with the close, before the reward callback has run, so the gate is already
    // held back during the delay.
    EXPECT_FALSE(ads->doneAdsInterval);
    // The reward is due 0.2 s after the close: the count is 0 at 0.15 s and 1 at 0.25 s.
    world.StepSeconds(0.15f);
    EXPECT_EQ(rewards, 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_TRUE(journal->InOrder({
        "attribution:af_rewarded_logicgame",
        "attribution:af_rewarded_successfullyloaded",
        "attribution:af_rewarded_displayed",
        "reward_ad:RewardedVideoAdDisplayedEvent",
        "reward_ad:RewardedVideoAdRewardedEvent",
        "reward_ad:RewardedVideoAdRewardedEvent_hint",
        "reward_ad:RewardedVideoAdDismissedEvent",
    }));
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    // ReadyEverything left an interstitial ready, so the immediate continuation comes from the
    // reward's pause and not from a missing ad.
    EXPECT_EQ(runs, 1) << "no interstitial right after a reward";
}

TEST_F(RewardedTest, DefaultPositionLeavesTheBarePlacement) {
    StartServices();
    ReadyEverything();
    ads->ShowRewardVideo([] {});
    network->Close(kRewarded);
    // The placement suffix is added even when the position is empty, which leaves the name ending
    // in an underscore.
    EXPECT_TRUE(journal->Has("reward_ad:RewardedVideoAdRewardedEvent_"));
}

TEST_F(RewardedTest, NotReadyWithoutNetworkShowsBothMessagesInOrder) {
    StartServices();
    InitMediation();
    // Reachability is changed after initialisation, so the call must look at the connection when
    // it is made. The answer picks both the second message and the ending of the journaled event.
    device->reachability = platform::NetworkReachability::NotReachable;
    int rewards = 0;
    ads->ShowRewardVideo(Counter(rewards), "hint");
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(journal->InOrder({"toast:Ads not ready yet!", "toast:No internet connection!",
                                  "reward_ad:RewardedVideoAdNotReady_InternetNotReady"}));
}

TEST_F(RewardedTest, NotReadyWithNetworkShowsOneMessage) {
    StartServices();
    InitMediation();
    ads->ShowRewardVideo([] {}, "hint");
    EXPECT_TRUE(journal->Has("toast:Ads not ready yet!"));
    EXPECT_FALSE(journal->Has("toast:No internet connection!"));
    EXPECT_TRUE(journal->Has("reward_ad:RewardedVideoAdNotReady_InternetReady"));
}

TEST_F(RewardedTest, DebugModeRewardsAtOnceWithoutEvents) {
    StartServices();
    // Nothing has been initialised or loaded here, so in debug mode the reward needs no ad and
    // runs inside the call.
    ads->isDebug = true;
    int rewards = 0;
    ads->ShowRewardVideo(Counter(rewards), "hint");
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(journal->Has("attribution:af_rewarded_logicgame"));
}

TEST_F(RewardedTest, DuplicateCloseEventsRunTheRewardOnce) {
    SetFile("ads.close_event", "twice");
    StartServices();
    ReadyEverything();
    int rewards = 0;
    ads->ShowRewardVideo(Counter(rewards), "hint");
    network->Close(kRewarded);
    // One second is well past the 0.2 s reward delay, so a second callback started by the
    // duplicate close would have been counted by now.
    world.StepSeconds(1);
    EXPECT_EQ(rewards, 1);
}

class BannerTest : public AdsFixture {};

TEST_F(BannerTest, BannerAndMediumRectangleTakeTurns) {
    StartServices();
    InitMediation();
    world.StepSeconds(0.6f);
    ASSERT_TRUE(network->CompleteLoad(kBanner));
    world.Step();
    EXPECT_TRUE(network->IsViewVisible(kBanner));
    EXPECT_NE(world.Find("AdBanner"), nullptr);
    EXPECT_TRUE(journal->Has("banner_ad:banner_loaded"));
    // The medium rectangle is created later than the banner, hence the extra wait before its load
    // can be completed.
    world.StepSeconds(1.5f);
    ASSERT_TRUE(network->CompleteLoad(kMrec));
    world.Step();
    EXPECT_FALSE(network->IsViewVisible(kMrec)) << "created hidden";

    ads->ShowMRECs();
    world.Step();
    EXPECT_FALSE(network->IsViewVisible(kBanner));
    EXPECT_TRUE(network->IsViewVisible(kMrec));
    // The medium rectangle raises ResumeFromAds just as a full-screen ad does.
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);

    ads->HideMRECs();
    world.Step();
    EXPECT_TRUE(network->IsViewVisible(kBanner));
    EXPECT_FALSE(network->IsViewVisible(kMrec));
    // The flag is released about two seconds after the rectangle is hidden: still up at 1.8 s,
    // down at 2.1 s.
    world.StepSeconds(1.8f);
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

TEST_F(BannerTest, SwitchedOffBannerIsCreatedButNeverShown) {
    StartServices();
    // The switch is turned off before initialisation, so it is already in force when the banner is
    // created.
    config->android_banner_on = 0;
    InitMediation();
    world.StepSeconds(0.6f);
    ASSERT_TRUE(network->CompleteLoad(kBanner)) << "the banner is still created";
    world.StepSeconds(2);
    network->CompleteLoad(kMrec);
    EXPECT_FALSE(network->IsViewVisible(kBanner));
    // Hiding the medium rectangle normally brings the banner back, so this pair checks that the
    // switch holds there as well.
    ads->ShowMRECs();
    ads->HideMRECs();
    world.Step();
    EXPECT_FALSE(network->IsViewVisible(kBanner));
}

TEST_F(BannerTest, AFetchWithTheSwitchAtTwoHidesTheBannerUntilTheNextHideMrecs) {
    StartServices();
    InitMediation();
    world.StepSeconds(0.6f);
    network->CompleteLoad(kBanner);
    world.Step();
    ASSERT_TRUE(network->IsViewVisible(kBanner));
    config->android_banner_on = 2;
    ASSERT_TRUE(RemoteConfigControl::onHideBanner);
    // The callback is called directly, standing in for a finished fetch. The check before it makes
    // sure that set-up has installed a handler to call.
    RemoteConfigControl::onHideBanner();
    world.Step();
    EXPECT_FALSE(network->IsViewVisible(kBanner));
    // No medium rectangle was up and the switch is still at 2, yet this call shows the banner
    // again.
    ads->HideMRECs();
    world.Step();
    EXPECT_TRUE(network->IsViewVisible(kBanner));
}

TEST_F(BannerTest, AFetchWhileTheMediumRectangleIsUpRecreatesTheBannerHidden) {
    StartServices();
    InitMediation();
    world.StepSeconds(0.6f);
    ASSERT_TRUE(network->CompleteLoad(kBanner));
    world.StepSeconds(1.5f);
    ASSERT_TRUE(network->CompleteLoad(kMrec));
    ads->ShowMRECs();
    world.Step();
    ASSERT_TRUE(RemoteConfigControl::onCheckBanner);
    RemoteConfigControl::onCheckBanner();  // a fetch with the switch at 1 lands now
    world.StepSeconds(0.6f);
    // A second load can be completed only because the callback led to a new request. The new
    // banner must respect the rectangle already on screen and stay hidden until HideMRECs.
    ASSERT_TRUE(network->CompleteLoad(kBanner)) << "the banner is created again";
    world.Step();
    EXPECT_FALSE(network->IsViewVisible(kBanner)) << "never beside the medium rectangle";
    EXPECT_TRUE(network->IsViewVisible(kMrec));
    ads->HideMRECs();
    world.Step();
    EXPECT_TRUE(network->IsViewVisible(kBanner));
}

TEST_F(BannerTest, DebugModeCreatesNoBanner) {
    StartServices();
    // Debug mode is set before initialisation because that is what leads to the banner being
    // created; the count of 0 shows that not even a request went out.
    ads->isDebug = true;
    InitMediation();
    world.StepSeconds(1);
    EXPECT_EQ(network->LoadRequests(kBanner), 0);
}

// A set-up that runs again (a retried start-up) replaces its handlers rather than adding a second
// set: one failed load counts once.
TEST_F(BannerTest, SettingUpAgainLeavesOneHandlerPerEvent) {
    StartServices();
    InitMediation();
    ads->TryInitAndRequestAd();
    world.StepSeconds(0.6f);
    // A single failure follows two set-ups, so handlers left over from the first would bring the
    // retry count to 2.
    ASSERT_TRUE(network->CompleteLoad(kBanner, /*filled=*/false));
    world.Step();
    EXPECT_EQ(ads->bannerRetryAttempt, 1);
}

}  // namespace
}  // namespace ads_testing
