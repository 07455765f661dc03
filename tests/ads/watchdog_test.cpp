// A shown ad whose SDK never reports it gone must not keep the caller waiting, a close event
// that comes after all must not run anything a second time or be taken for the next ad's, and
// an app-open ad given up on must not get a second one stacked on top of it.

#include "ads_fixture.h"

namespace ads_testing {
namespace {

// The route a case sends its ad down. Mediation and Fallback both enter through ads->ShowAdUnit
// and differ only in whether an interstitial is loaded first; AppOpen enters through
// appOpen->ShowAdIfAvailable.
enum class Path { Mediation, Fallback, AppOpen };

// One scenario of the parameterised test. onScreen decides which limit applies: {30, 2} leaves the
// continuation waiting two seconds after the resume, while {95, 0} has already been up longer than
// the maximum, so it is due as soon as the app resumes.
struct WatchdogCase {
    std::string name;
    Path path;
    float onScreen;           // seconds the ad stays up before it goes without its close event
    float giveUpAfterResume;  // seconds after the app resumes until the continuation runs
};

class Watchdog : public AdsFixture, public ::testing::WithParamInterface<WatchdogCase> {
protected:
    // The unit that the case's path is expected to put on screen. ShowOne checks that this one is
    // showing, and the test closes it by the same id, so both fail if another ad was chosen.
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
                // Loading the interstitial is all that sets this path apart, so it falls through
                // to the same gate call. The test has loaded the fallback by then in either case;
                // with both ready, the check below expects the interstitial to win.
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
        // ASSERT_ macros need a function returning void, which is why the count comes in by
        // reference instead of being returned.
        ASSERT_TRUE(network->IsShowing(Unit()));
    }
    // How many of the three managers still hold a continuation in their static slot. Zero after a
    // give-up means a late close has nothing left to run.
    int Pending() const {
        return (AdsManager::actionFullAds ? 1 : 0) + (FallbackInterstitialManager::actionFullAds ? 1 : 0) +
               (AppOpenAdManager::actionFullAds ? 1 : 0);
    }
};

// Close takes the ad off the screen, but its event comes only 200 s later, so a continuation that
// runs before then was run by the watchdog. For {30, 2}: 1.9 s after the resume the count is 0, at
// 2.1 s it is 1, and 200 s later, with the late event in, it is still 1.
TEST_P(Watchdog, TheContinuationRunsOnceAfterTheAppResumesAndTheLateCloseFindsNothing) {
    SetFile("ads.close_event", "late");
    SetFile("ads.close_late_seconds", "200");
    StartServices();
    InitMediation();
    LoadFallback();
    LoadAppOpen();
    AppOpenAdManager::isStart = false;
    int runs = 0;
    if (GetParam().path == Path::AppOpen) {
        // Its paid event runs the callback while it is up; what matters is the ad's own state.
        ShowOne(runs);
        EXPECT_EQ(runs, 1);
        world.StepSeconds(GetParam().onScreen);
        ASSERT_TRUE(network->Close(kAppOpen));
        world.StepSeconds(GetParam().giveUpAfterResume + 0.2f);
        EXPECT_TRUE(appOpen->isShowingAd) << "given up on, but still counted as up";
        // This reaches 2.2 + 200 = 202.2 s after Close, just past the 200 s at which the dismissal
        // is due. Only that event clears isShowingAd here, and by then the next ad is being
        // loaded.
        world.StepSeconds(200);
        EXPECT_FALSE(appOpen->isShowingAd) << "its dismissal came after all";
        EXPECT_TRUE(network->IsLoading(kAppOpen));
        // The checks below expect the count to be 0 while the ad is up, which cannot hold for
        // app-open, whose continuation has already run.
        return;
    }
    ShowOne(runs);
    world.StepSeconds(GetParam().onScreen);
    EXPECT_EQ(runs, 0) << "the app is paused under the ad";
    ASSERT_TRUE(network->Close(Unit()));
    EXPECT_FALSE(world.world().isPaused()) << "the app resumes when the ad goes, close event or not";
    // The zero cases skip this, as 0 - 0.1 would be a negative step. For a grace of 2 the two
    // steps stop at 1.9 s and 2.1 s, one on each side of the limit.
    if (GetParam().giveUpAfterResume > 0) {
        world.StepSeconds(GetParam().giveUpAfterResume - 0.1f);
        EXPECT_EQ(runs, 0) << "still within the grace after the return";
    }
    world.StepSeconds(0.2f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Pending(), 0);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_FALSE(ads->doneAdsInterval) << "the pause starts as after a close";
    world.StepSeconds(200);
    EXPECT_EQ(runs, 1);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, Watchdog,
    ::testing::Values(WatchdogCase{"MediationAfterResume", Path::Mediation, 30, 2},
                      WatchdogCase{"MediationUpLongerThanTheMaximum", Path::Mediation, 95, 0},
                      WatchdogCase{"FallbackAfterResume", Path::Fallback, 30, 2},
                      WatchdogCase{"FallbackUpLongerThanTheMaximum", Path::Fallback, 95, 0},
                      WatchdogCase{"AppOpenAfterResume", Path::AppOpen, 30, 2}),
    [](const ::testing::TestParamInfo<WatchdogCase>& param) { return param.param.name; });

// Tests without parameters need a fixture of their own, because Watchdog's helpers call GetParam,
// which works only inside a TEST_P.
class WatchdogTest : public AdsFixture {};

TEST_F(WatchdogTest, DuplicateCloseEventsRunTheContinuationOnce) {
    SetFile("ads.close_event", "twice");
    StartServices();
    ReadyEverything();
    int mediation = 0, fallbackRuns = 0;
    ads->ShowAdUnit(Counter(mediation), "next_video");
    network->Close(kInterstitial);
    // Opens the gate by hand instead of waiting out the pause that the first ad started. No
    // further interstitial load was completed, so this call gets the fallback. Each ad has its own
    // counter, so a duplicate close landing on the wrong one would show up as a 2.
    ads->doneAdsInterval = true;
    ads->ShowAdUnit(Counter(fallbackRuns), "back_video");
    ASSERT_TRUE(network->IsShowing(kFallback));
    network->Close(kFallback);
    world.Step(3);
    EXPECT_EQ(mediation, 1);
    EXPECT_EQ(fallbackRuns, 1);
}

TEST_F(WatchdogTest, ALateCloseIsNotTakenForTheNextInterstitials) {
    SetFile("ads.close_event", "late");
    SetFile("ads.close_late_seconds", "8");
    StartServices();
    ReadyEverything();
    // One second, so the pause that begins with the give-up at about 2 s is over by 3.6 s, well
    // before the first ad's close event at 8 s.
    config->ads_interval_android = 1;
    int first = 0, meanwhile = 0, second = 0;
    ads->ShowAdUnit(Counter(first), "next_video");
    world.Step();
    network->Close(kInterstitial);
    world.StepSeconds(2.1f);
    ASSERT_EQ(first, 1) << "given up on two seconds after the return";
    world.StepSeconds(1.5f);
    ASSERT_TRUE(ads->doneAdsInterval);
    // With the pause over and an interstitial loaded, the close still awaited is the one thing
    // left to hold back the next ad.
    ASSERT_TRUE(network->CompleteLoad(kInterstitial));
    world.Step();

    ads->ShowAdUnit(Counter(meanwhile), "next_video");
    EXPECT_EQ(meanwhile, 1) << "runs at once while the late close is still to come";
    EXPECT_FALSE(network->IsShowing(kInterstitial));
    EXPECT_FALSE(network->IsShowing(kFallback));

    world.StepSeconds(5);  // the late close arrives and is swallowed
    EXPECT_TRUE(world.console().ContainsText("the close of an ad already given up on came"));
    ads->ShowAdUnit(Counter(second), "next_video");
    world.Step();
    ASSERT_TRUE(network->IsShowing(kInterstitial));
    world.StepSeconds(10);
    EXPECT_EQ(second, 0) << "no earlier close stands in for this one while it is up";
    network->Close(kInterstitial);
    world.StepSeconds(2.1f);
    EXPECT_EQ(second, 1);
    // The second ad's own close event is 8 s late as well. The grace ran its continuation by 2.1
    // s, and this step goes on to 10.1 s so that the event arrives and is seen to add nothing.
    world.StepSeconds(8);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

// Timeline from the display: closed at 5 s, given up on at about 7 s, asked again at 14 s, 21 s
// and 28 s. Those are 7, 14 and 21 s after the give-up, so with a maximum of 20 only the last
// request may show an ad.
TEST_F(WatchdogTest, WithoutALateCloseInterstitialsComeBackAfterTheMaximumTime) {
    SetFile("ads.close_event", "never");
    SetFile("ads.watchdog.max_on_screen_seconds", "20");
    StartServices();
    ReadyEverything();
    config->ads_interval_android = 1;
    int first = 0, meanwhile = 0, later = 0;
    ads->ShowAdUnit(Counter(first), "next_video");
    world.StepSeconds(5);
    network->Close(kInterstitial);
    world.StepSeconds(3);
    ASSERT_EQ(first, 1);
    ASSERT_TRUE(network->CompleteLoad(kInterstitial));
    world.StepSeconds(6);
    ads->ShowAdUnit(Counter(meanwhile), "next_video");
    EXPECT_FALSE(network->IsShowing(kInterstitial));
    EXPECT_EQ(meanwhile, 1);
    // Now 21 s since the display but only 14 s since the give-up. Counting from the display would
    // wrongly let this request through.
    world.StepSeconds(7);
    ads->ShowAdUnit(Counter(later), "next_video");
    EXPECT_FALSE(network->IsShowing(kInterstitial))
        << "the time is counted from the give-up, not the display";
    world.StepSeconds(7);
    ads->ShowAdUnit(Counter(later), "next_video");
    EXPECT_TRUE(network->IsShowing(kInterstitial)) << "twenty seconds after it was given up on";
}

// lateBy is set against the moment interstitials may come back, about 2 s plus maxOnScreen after
// the close. 15 falls before 92, while 120 falls after 92 and 600 after 302, so the late event
// meets both situations.
struct LateClose {
    const char* name;
    float lateBy;       // seconds after the child closes the ad that its close event comes
    float maxOnScreen;  // ads.watchdog.max_on_screen_seconds
};

class LateCloseOfAnAdGivenUpOn : public AdsFixture, public ::testing::WithParamInterface<LateClose> {};

// An interstitial kept up 80 s whose close comes late: however late, that close never runs the
// continuation of an interstitial shown since, while that one is on screen.
TEST_P(LateCloseOfAnAdGivenUpOn, IsDroppedHoweverLateItComes) {
    const auto& c = GetParam();
    SetFile("ads.close_event", "late");
    SetFile("ads.close_late_seconds", std::to_string(c.lateBy));
    SetFile("ads.watchdog.max_on_screen_seconds", std::to_string(c.maxOnScreen));
    StartServices();
    ReadyEverything();
    config->ads_interval_android = 1;
    int first = 0;
    ads->ShowAdUnit(Counter(first), "next_video");
    world.Step();
    // Shorter than either maximum used here (90 and 300), so the give-up comes from the two-second
    // grace after the return.
    world.StepSeconds(80);
    network->Close(kInterstitial);
    world.StepSeconds(2.1f);
    ASSERT_EQ(first, 1) << "given up on two seconds after the return";
    float since = 2.1f;  // seconds since the child closed the first ad

    // The next interstitial is asked for soon after the old window, and again once the maximum
    // time after the give-up is over, as long as the late close has not come yet.
    std::vector<std::unique_ptr<int>> attempts;
    // Counter of the attempt that got an ad on screen, null while none has. Each counter is its
    // own heap int because the callbacks keep referring to it while the vector grows.
    int* shownRuns = nullptr;
    // Moves the clock to `at` and asks for an ad, unless one was already shown or the late close
    // would be in by then. That keeps `since` below lateBy, so the final step stays positive. With
    // {120, 90} the attempts fall at 11 s and 93.1 s; with {15, 90} the second is skipped.
    const auto attemptAt = [&](float at) {
        if (shownRuns || at >= c.lateBy) return;
        world.StepSeconds(at - since);
        since = at;
        if (!network->IsShowing(kInterstitial)) network->CompleteLoad(kInterstitial);
        attempts.push_back(std::make_unique<int>(0));
        ads->ShowAdUnit(Counter(*attempts.back()), "next_video");
        world.Step();
        if (network->IsShowing(kInterstitial)) shownRuns = attempts.back().get();
    };
    attemptAt(11);
    attemptAt(2.1f + c.maxOnScreen + 1);

    world.StepSeconds(c.lateBy + 1 - since);
    EXPECT_TRUE(world.console().ContainsText("the close of an ad already given up on came"));
    if (shownRuns) {
        EXPECT_TRUE(network->IsShowing(kInterstitial));
        EXPECT_EQ(*shownRuns, 0) << "the late close did not stand in for the ad on screen";
        // This ad's close event is late too, by at least 15 s, so the run expected 2.1 s later
        // comes from the grace.
        network->Close(kInterstitial);
        world.StepSeconds(2.1f);
        EXPECT_EQ(*shownRuns, 1);
    }
    EXPECT_EQ(first, 1);
}

INSTANTIATE_TEST_SUITE_P(Lateness, LateCloseOfAnAdGivenUpOn,
                         ::testing::Values(LateClose{"FifteenSeconds", 15, 90},
                                           LateClose{"TwoMinutes", 120, 90},
                                           LateClose{"TenMinutes", 600, 300}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WatchdogTest, AnAppOpenAdGivenUpOnGetsNoSecondOneOnTop) {
    SetFile("ads.close_event", "never");
    SetFile("ads.watchdog.max_on_screen_seconds", "30");
    StartServices();
    InitMediation();
    LoadAppOpen();
    AppOpenAdManager::isStart = false;
    int runs = 0;
    appOpen->ShowAdIfAvailable(Counter(runs));
    world.Step();
    network->Close(kAppOpen);
    world.StepSeconds(2.5f);
    // Any of the three states will do: what matters is that the return below finds something it
    // could act on.
    ASSERT_TRUE(network->IsLoading(kAppOpen) || appOpen->IsAdAvailable() || appOpen->isShowingAd);
    // A second return while the first ad may still be up.
    BackToForeground();
    world.StepSeconds(1);
    EXPECT_EQ(network->Impressions(kAppOpen), 1);
    EXPECT_TRUE(appOpen->isShowingAd);
    EXPECT_EQ(runs, 1);

    // 33.5 s after the close in all, which is past the 30 s maximum even when counted from the
    // give-up at about 2 s.
    world.StepSeconds(30);
    EXPECT_FALSE(appOpen->isShowingAd) << "past the maximum time on screen";
    ASSERT_TRUE(network->IsLoading(kAppOpen));
    LoadAppOpen();
    BackToForeground();
    EXPECT_EQ(network->Impressions(kAppOpen), 2);
}

// A bad value in one setting must not spoil the other: "soon" is reported by name, while the grace
// of 0.5 still holds, with no run at 0.4 s and one at 0.6 s.
TEST_F(WatchdogTest, TimesAreSettingsAndABadOneIsNamed) {
    world.ExpectLogged("setting \"ads.watchdog.max_on_screen_seconds\" must be a positive number");
    SetFile("ads.watchdog.resume_grace_seconds", "0.5");
    SetFile("ads.watchdog.max_on_screen_seconds", "soon");
    SetFile("ads.close_event", "never");
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    EXPECT_TRUE(
        world.console().ContainsText("\"ads.watchdog.max_on_screen_seconds\" must be a positive number"));
    network->Close(kInterstitial);
    world.StepSeconds(0.4f);
    EXPECT_EQ(runs, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(runs, 1);
}

TEST_F(WatchdogTest, ANormalCloseDisarmsIt) {
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    network->Close(kInterstitial);
    BackToForeground();
    // Long enough for either limit to expire, as the 95 s cases above already count as past the
    // maximum. A watchdog still armed would log its message or run the continuation again.
    world.StepSeconds(100);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(world.console().ContainsText("no close event arrived"));
}

}  // namespace
}  // namespace ads_testing
