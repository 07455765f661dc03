// App-open ads: at launch on request, on return to the app, and the flags that hold them back.

#include "ads_fixture.h"

namespace ads_testing {
namespace {

// Adds the common starting point: services running, an app-open ad loaded and the start-up flag
// cleared. Mediation is not completed, since the app-open ad does not depend on it.
class AppOpenTest : public AdsFixture {
protected:
    void StartPastSplash() {
        StartServices();
        LoadAppOpen();
        // Static, so it outlasts the components. While it is true, returning to the app shows
        // nothing.
        AppOpenAdManager::isStart = false;
    }
};

TEST_F(AppOpenTest, ReturningToTheAppShowsTheLoadedAd) {
    StartPastSplash();
    BackToForeground();
    EXPECT_TRUE(network->IsShowing(kAppOpen));
    // The network shows the ad at once, but the controller's flag and log lines are checked after
    // one more frame, when the events have been handled.
    world.Step();
    EXPECT_TRUE(appOpen->isShowingAd);
    EXPECT_TRUE(world.Logged(engine::LogType::Log, "Displayed app open ad"));
    EXPECT_TRUE(world.Logged(engine::LogType::Log, "Recorded ad impression"));
    // The closing bracket is left out, so this matches the beginning of the message and not its
    // exact end.
    EXPECT_TRUE(world.console().ContainsText("Received paid event. (currency: USD, value: 2000"));
    network->Close(kAppOpen);
    world.Step();
    EXPECT_FALSE(appOpen->isShowingAd);
    // An ad is used up by being shown; the next one is only requested here, not yet loaded.
    EXPECT_FALSE(appOpen->IsAdAvailable());
    EXPECT_TRUE(network->IsLoading(kAppOpen)) << "a new ad is asked for after the dismissal";
}

// The three flags that decide whether a return may show an ad.
struct HeldBackCase {
    std::string name;
    bool isStart;
    bool resumeFromAds;
    int appOpenAds;
};

class AppOpenHeldBack : public AppOpenTest, public ::testing::WithParamInterface<HeldBackCase> {};

TEST_P(AppOpenHeldBack, ReturningShowsNothing) {
    StartPastSplash();
    AppOpenAdManager::isStart = GetParam().isStart;
    AppOpenAdManager::ResumeFromAds = GetParam().resumeFromAds;
    config->appOpenAds = GetParam().appOpenAds;
    BackToForeground();
    EXPECT_FALSE(network->IsShowing(kAppOpen));
    // The ad is kept for a later return, so the flag held it back and it was not missing.
    EXPECT_TRUE(appOpen->IsAdAvailable());
}

// An ad would show with false, false and 1. Each row changes exactly one of these, so each flag is
// proved to be enough by itself.
INSTANTIATE_TEST_SUITE_P(Flags, AppOpenHeldBack,
                         ::testing::Values(HeldBackCase{"DuringStartUp", true, false, 1},
                                           HeldBackCase{"ComingBackFromOwnAd", false, true, 1},
                                           HeldBackCase{"SwitchedOffRemotely", false, false, 0}),
                         [](const ::testing::TestParamInfo<HeldBackCase>& param) {
                             return param.param.name;
                         });

TEST_F(AppOpenTest, SwitchedOffRunsTheCallbackAtOnce) {
    StartPastSplash();
    config->appOpenAds = 0;
    int runs = 0;
    appOpen->ShowAdIfAvailable(Counter(runs));
    // No frame passes between the call and this check, so the callback ran inside the call.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(network->IsShowing(kAppOpen));
}

TEST_F(AppOpenTest, CallbackRunsOnceAtThePaidEventWhileTheAdIsStillUp) {
    StartPastSplash();
    int runs = 0;
    appOpen->ShowAdIfAvailable(Counter(runs));
    // Nothing has been reported yet; the paid event arrives with the next frame.
    EXPECT_EQ(runs, 0);
    world.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(network->IsShowing(kAppOpen));
    network->Close(kAppOpen);
    world.Step();
    // The dismissal must not run the callback a second time.
    EXPECT_EQ(runs, 1);
}

TEST_F(AppOpenTest, TwoQuickReturnsShowOneAd) {
    StartPastSplash();
    int first = 0, second = 0;
    appOpen->ShowAdIfAvailable(Counter(first));
    appOpen->ShowAdIfAvailable(Counter(second));  // before the SDK reports it presented
    // The second request gets its callback back at once and no ad of its own, even though
    // isShowingAd may not be set yet.
    EXPECT_EQ(second, 1);
    world.Step();
    // The first ad is still open, so this return is one more attempt that must not add an
    // impression.
    BackToForeground();
    EXPECT_EQ(network->Impressions(kAppOpen), 1);
    EXPECT_EQ(first, 1);
}

TEST_F(AppOpenTest, FailureToPresentRunsTheCallbackAndLoadsAgain) {
    StartPastSplash();
    int runs = 0;
    appOpen->ShowAdIfAvailable(Counter(runs));
    // Called before any frame has passed, so the failure takes the place of the presentation.
    ASSERT_TRUE(network->FailDisplay(kAppOpen));
    world.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(appOpen->IsAdAvailable());
    EXPECT_TRUE(network->IsLoading(kAppOpen));
}

TEST_F(AppOpenTest, ThreeLoadErrorsInARowStopLoadingForTheRun) {
    StartServices();
    AppOpenAdManager::isStart = false;
    // Start-up makes the first request, and the first and second failures each cause another,
    // which gives three. The third failure causes none and puts the tier back to 1.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(network->CompleteLoad(kAppOpen, false)) << attempt;
        world.Step();
    }
    EXPECT_EQ(network->LoadRequests(kAppOpen), 3);
    EXPECT_FALSE(network->IsLoading(kAppOpen));
    EXPECT_EQ(appOpen->tierIndex, 1);
    EXPECT_TRUE(world.Logged(engine::LogType::Log, "Failed to load the ad. (reason: No fill)"));
    // Neither a return to the app nor five more seconds starts a new request.
    BackToForeground();
    world.StepSeconds(5);
    EXPECT_EQ(network->Impressions(kAppOpen), 0);
    EXPECT_EQ(network->LoadRequests(kAppOpen), 3);
}

TEST_F(AppOpenTest, ASecondAttemptThatLoadsResetsTheTier) {
    StartServices();
    network->CompleteLoad(kAppOpen, false);
    world.Step();
    // The first failure moves the tier from 1 to 2, and the successful load moves it back.
    EXPECT_EQ(appOpen->tierIndex, 2);
    network->CompleteLoad(kAppOpen, true);
    world.Step();
    EXPECT_EQ(appOpen->tierIndex, 1);
    EXPECT_TRUE(appOpen->IsAdAvailable());
}

TEST_F(AppOpenTest, ReturningFromAnInterstitialShowsNoAppOpenAd) {
    StartServices();
    ReadyEverything();
    AppOpenAdManager::isStart = false;
    ads->ShowAdUnit([] {}, "next_video");
    // ReadyEverything has loaded an app-open ad, so only the open interstitial can be holding it
    // back. Once that is closed, the next return shows it.
    BackToForeground();
    EXPECT_FALSE(network->IsShowing(kAppOpen));
    network->Close(kInterstitial);
    BackToForeground();
    EXPECT_TRUE(network->IsShowing(kAppOpen));
}

TEST_F(AppOpenTest, AfterTheMediumRectangleAppOpenWaitsTwoSeconds) {
    StartPastSplash();
    ads->ShowMRECs();
    BackToForeground();
    EXPECT_FALSE(network->IsShowing(kAppOpen));
    ads->HideMRECs();
    // The wait counts from hiding the rectangle. The first return comes a little after 1 second
    // and is too early; the second comes after at least 2.1 seconds and shows the ad.
    world.StepSeconds(1);
    BackToForeground();
    EXPECT_FALSE(network->IsShowing(kAppOpen));
    world.StepSeconds(1.1f);
    BackToForeground();
    EXPECT_TRUE(network->IsShowing(kAppOpen));
}

TEST_F(AppOpenTest, RemoteTimingReachesTheController) {
    StartServices();
    // The hook is a static function that may be empty, and calling an empty one would throw, so
    // the test stops here if start-up did not set it.
    ASSERT_TRUE(RemoteConfigControl::onAppOpenTiming);
    RemoteConfigControl::onAppOpenTiming(5, 6, 7);
    EXPECT_EQ(appOpen->m_AoaTimeBetweenStep, 5);
    EXPECT_EQ(appOpen->m_AoaPauseTimeNeedToShowAds, 6);
    EXPECT_EQ(appOpen->m_AoaTimeNeedToChangeFlag, 7);
}

TEST_F(AppOpenTest, WorkerThreadEventsRunTheCallbackOnTheMainThread) {
    // Set before the services start, because the network is created there.
    SetFile("ads.event_thread", "worker");
    StartServices();
    AppOpenAdManager::isStart = false;
    network->CompleteLoad(kAppOpen);
    // Flush comes before the frames so that the worker's events have been handed over by the time
    // the main thread handles them.
    network->Flush();
    world.Step(2);
    ASSERT_TRUE(appOpen->IsAdAvailable());
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    appOpen->ShowAdIfAvailable([&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    world.Step();
    network->Flush();
    world.Step(2);
    // The ad is closed as well before counting, so a second run at the dismissal would be noticed.
    network->Close(kAppOpen);
    network->Flush();
    world.Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_FALSE(appOpen->isShowingAd);
}

}  // namespace
}  // namespace ads_testing
