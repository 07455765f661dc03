// A shown ad whose SDK never reports it gone must not keep the caller waiting, and a close
// event that comes after all must not run anything a second time.

#include "ads_fixture.h"

namespace ads_testing {
namespace {

enum class Path { Mediation, Fallback, AppOpen };
enum class GiveUp { AfterResume, AfterMaximumTime };

struct WatchdogCase {
    std::string name;
    Path path;
    GiveUp giveUp;
};

class Watchdog : public AdsFixture, public ::testing::WithParamInterface<WatchdogCase> {
protected:
    const char* Unit() const {
        switch (GetParam().path) {
            case Path::Mediation:
                return kInterstitial;
            case Path::Fallback:
                return kFallback;
            case Path::AppOpen:
                return kAppOpen;
        }
        return "";
    }
    // Shows an ad down the case's path with a continuation counting into `runs`.
    void ShowOne(int& runs) {
        switch (GetParam().path) {
            case Path::Mediation:
                LoadInterstitial();
                [[fallthrough]];
            case Path::Fallback:
                ads->ShowAdUnit(Counter(runs), "next_video");
                break;
            case Path::AppOpen:
                appOpen->ShowAdIfAvailable(Counter(runs));
                break;
        }
        world.Step();
        ASSERT_TRUE(network->IsShowing(Unit()));
    }
    void GiveUpOnIt() {
        if (GetParam().giveUp == GiveUp::AfterResume) {
            world.world().Pause(true);
            world.StepSeconds(30);
            world.world().Pause(false);
            world.StepSeconds(1.9f);
            EXPECT_TRUE(StillWaiting()) << "still within the grace after the return";
            world.StepSeconds(0.2f);
        } else {
            world.StepSeconds(89.8f);
            EXPECT_TRUE(StillWaiting());
            world.StepSeconds(0.3f);
        }
    }
    bool StillWaiting() const {
        return GetParam().path == Path::AppOpen ? appOpen->isShowingAd : Pending() == 1;
    }
    int Pending() const {
        return (AdsManager::actionFullAds ? 1 : 0) + (FallbackInterstitialManager::actionFullAds ? 1 : 0) +
               (AppOpenAdManager::actionFullAds ? 1 : 0);
    }
};

TEST_P(Watchdog, ContinuationRunsOnceWithoutACloseEventAndTheLateOneFindsNothing) {
    // The close comes, but only long after the watchdog has given up on it.
    SetFile("ads.close_event", "late");
    SetFile("ads.close_late_seconds", "200");
    StartServices();
    InitMediation();
    LoadFallback();
    LoadAppOpen();
    AppOpenAdManager::isStart = false;
    // The app-open path pays (and so runs its callback) at once; count from dismissal instead.
    int runs = 0;
    if (GetParam().path == Path::AppOpen) {
        int ignored = 0;
        ShowOne(ignored);
        EXPECT_EQ(ignored, 1);
        ASSERT_TRUE(network->Close(kAppOpen));
        GiveUpOnIt();
        EXPECT_FALSE(appOpen->isShowingAd) << "the controller may show the next ad";
        EXPECT_TRUE(network->IsLoading(kAppOpen));
        LoadAppOpen();
        world.StepSeconds(200);
        EXPECT_TRUE(appOpen->IsAdAvailable()) << "the late dismissal of the old ad leaves the new one";
        return;
    }
    ShowOne(runs);
    ASSERT_TRUE(network->Close(Unit()));
    EXPECT_EQ(runs, 0);
    GiveUpOnIt();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Pending(), 0);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_FALSE(ads->doneAdsInterval) << "the pause starts as after a close";
    world.StepSeconds(200);
    EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Watchdog,
    ::testing::Values(WatchdogCase{"MediationAfterResume", Path::Mediation, GiveUp::AfterResume},
                      WatchdogCase{"MediationAfterMaximumTime", Path::Mediation, GiveUp::AfterMaximumTime},
                      WatchdogCase{"FallbackAfterResume", Path::Fallback, GiveUp::AfterResume},
                      WatchdogCase{"FallbackAfterMaximumTime", Path::Fallback, GiveUp::AfterMaximumTime},
                      WatchdogCase{"AppOpenAfterResume", Path::AppOpen, GiveUp::AfterResume},
                      WatchdogCase{"AppOpenAfterMaximumTime", Path::AppOpen, GiveUp::AfterMaximumTime}),
    [](const ::testing::TestParamInfo<WatchdogCase>& param) { return param.param.name; });

class WatchdogTest : public AdsFixture {};

TEST_F(WatchdogTest, DuplicateCloseEventsRunTheContinuationOnce) {
    SetFile("ads.close_event", "twice");
    StartServices();
    ReadyEverything();
    int mediation = 0, fallbackRuns = 0;
    ads->ShowAdUnit(Counter(mediation), "next_video");
    network->Close(kInterstitial);
    ads->doneAdsInterval = true;
    ads->ShowAdUnit(Counter(fallbackRuns), "back_video");
    ASSERT_TRUE(network->IsShowing(kFallback));
    network->Close(kFallback);
    world.Step(3);
    EXPECT_EQ(mediation, 1);
    EXPECT_EQ(fallbackRuns, 1);
}

TEST_F(WatchdogTest, EventsFromTheAdKeepItAlivePastTheMaximum) {
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    world.StepSeconds(60);
    network->Click(kInterstitial);
    world.StepSeconds(60);
    EXPECT_EQ(runs, 0) << "a click a minute in shows the ad is still up";
    world.StepSeconds(31);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(world.Logged(engine::LogType::Warning,
                             "Interstitial: no close event arrived; going on as if it was hidden"));
}

TEST_F(WatchdogTest, TimesAreSettingsAndABadOneIsNamed) {
    SetFile("ads.watchdog.max_on_screen_seconds", "5");
    SetFile("ads.watchdog.resume_grace_seconds", "soon");
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    EXPECT_TRUE(
        world.console().ContainsText("\"ads.watchdog.resume_grace_seconds\" must be a positive number"));
    world.StepSeconds(5.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(WatchdogTest, ANormalCloseDisarmsIt) {
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    network->Close(kInterstitial);
    BackToForeground();
    world.StepSeconds(100);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(world.console().ContainsText("no close event arrived"));
}

}  // namespace
}  // namespace ads_testing
