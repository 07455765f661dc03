// The interstitial gate: pacing, what each path sends, and how its continuation runs.

#include "ads_fixture.h"

namespace ads_testing {
namespace {

// These tests call ShowAdUnit against a local ad network whose loads, clicks and closes are
// triggered by hand, then read counters, the event journal and a few flags. Services are started
// first, then the network is initialised and given ads, and only then is the gate called. A
// continuation that runs inside the call means nothing was shown; one that waits for the close
// means an ad was up. Two flags carry state from one call to the next: doneAdsInterval is false
// while a pause runs, and the static ResumeFromAds is raised when an ad is shown.
class GateTest : public AdsFixture {};

TEST_F(GateTest, FreshInstallRunsAtOnceUntilTheUserIsEngaged) {
    StartServices(/*engaged=*/false);
    ReadyEverything();
    int runs = 0;
    // An interstitial is ready, so only the missing engagement can explain why the continuation
    // runs inside the call. The request event is skipped as well, but the position is recorded
    // whether or not an ad may show.
    ads->ShowAdUnit(Counter(runs), "alpabet_click");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(network->IsShowing(kInterstitial));
    EXPECT_FALSE(journal->Has("attribution:af_inters_logicgame"));
    EXPECT_EQ(AdsManager::forceAdsPosition, "alpabet_click");

    // SetDone stores the engagement in the preferences and takes effect without a restart. The
    // counter stays at 1 below because the second continuation now waits for the interstitial to
    // close.
    ads->SetDone();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("done_ads"), 1);
    ads->ShowAdUnit(Counter(runs), "next_video");
    EXPECT_EQ(runs, 1) << "the first engaged call shows the ready interstitial";
    EXPECT_TRUE(network->IsShowing(kInterstitial));
}

TEST_F(GateTest, ShowRateMarksTheUserEngagedAtCreation) {
    // The preference has to be in place before the services start, because it is looked at when
    // the manager is created. Starting with engaged=false leaves it as the only source of
    // engagement.
    engine::PlayerPrefs::SetString("show_rate", "yes");
    StartServices(/*engaged=*/false);
    EXPECT_TRUE(ads->IsDone());
}

TEST_F(GateTest, MediationPathSendsItsEventsInOrderAndRunsTheContinuationOnHidden) {
    StartServices();
    ReadyEverything();
    journal->Clear();
    std::vector<std::string> order;
    // Both callbacks write to one vector, so it shows their order as well as their number: hasAd
    // runs inside the call, the continuation only on the close.
    ads->ShowAdUnit([&] { order.push_back("continuation"); }, "back_home", [&] { order.push_back("hasAd"); });
    EXPECT_EQ(order, std::vector<std::string>{"hasAd"});
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    // The flag drops as soon as the ad is shown, so further calls are already held back while it
    // is still up.
    EXPECT_FALSE(ads->doneAdsInterval);
    world.Step();
    ASSERT_TRUE(network->Click(kInterstitial));
    ASSERT_TRUE(network->Close(kInterstitial));
    EXPECT_EQ(order, (std::vector<std::string>{"hasAd", "continuation"}));
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    // The click and the close are each journaled twice, first bare and then with the position
    // given to ShowAdUnit as a suffix.
    EXPECT_TRUE(journal->InOrder({
        "attribution:af_inters_logicgame",
        "attribution:af_inters_successfullyloaded",
        "attribution:af_inters_displayed",
        "ad_impression",
        "ad_impression_abi",
        "inter_ad:InterstitialAdClickEvent",
        "inter_ad:InterstitialAdClickEvent_back_home",
        "inter_ad:InterstitialAdClosedEvent",
        "inter_ad:InterstitialAdClosedEvent_back_home",
    }));
    // A new interstitial is asked for half a second later.
    EXPECT_FALSE(network->IsLoading(kInterstitial));
    world.StepSeconds(0.6f);
    EXPECT_TRUE(network->IsLoading(kInterstitial));
}

TEST_F(GateTest, PauseBlocksTheNextInterstitialForTheConfiguredInterval) {
    StartServices();
    ReadyEverything();
    // The interval is changed after the services have started, which works because it is not fixed
    // at start-up.
    config->ads_interval_android = 10;
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    network->Close(kInterstitial);
    ASSERT_EQ(runs, 1);
    world.StepSeconds(0.6f);
    // A second interstitial must be ready before the next call, otherwise the refusal could come
    // from an empty slot rather than from the pause. The 0.6 s before it lets the delayed request
    // go out.
    LoadInterstitial();

    ads->ShowAdUnit(Counter(runs), "next_video");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(world.Logged(engine::LogType::Log, "miss time"));
    EXPECT_FALSE(network->IsShowing(kInterstitial));

    // Counted from the close, 0.6 + 8.9 = 9.5 s is still inside the 10 s pause, and the next 0.6 s
    // brings it to 10.1 s, just past the end.
    world.StepSeconds(8.9f);
    EXPECT_FALSE(ads->doneAdsInterval);
    world.StepSeconds(0.6f);
    EXPECT_TRUE(ads->doneAdsInterval);
    ads->ShowAdUnit(Counter(runs), "next_video");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(network->IsShowing(kInterstitial));
}

TEST_F(GateTest, PauseRunsOnRealTimeWhileTheGameIsSlowed) {
    StartServices();
    ReadyEverything();
    config->ads_interval_android = 4;
    // At scale 0 a pause measured in game time would never end, so its end after 4.1 s shows that
    // real time is counted.
    engine::Time::SetTimeScale(0);
    ads->SetAdsInterval();
    world.StepSeconds(4.1f);
    EXPECT_TRUE(ads->doneAdsInterval);
    engine::Time::SetTimeScale(1);
}

TEST_F(GateTest, IgnoringTheIntervalShowsDuringAPauseAndThePauseAfterItRunsInFull) {
    StartServices();
    ReadyEverything();
    config->ads_interval_android = 10;
    // The first pause would run from 0 to 10 s. The ad shows at 5 s and closes at 7 s, which
    // starts a pause lasting until 17 s. The checks fall at 10.2 s, when the first has run out but
    // the second has not, and at 17.2 s, when both have.
    ads->SetAdsInterval();
    world.StepSeconds(5);
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "replay", {}, /*ignore_ads_interval=*/true);
    EXPECT_TRUE(network->IsShowing(kInterstitial));
    world.StepSeconds(2);
    network->Close(kInterstitial);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ads->doneAdsInterval);
    world.StepSeconds(3.2f);
    EXPECT_FALSE(ads->doneAdsInterval) << "the pause after the ad, not the earlier one, decides";
    world.StepSeconds(7);
    EXPECT_TRUE(ads->doneAdsInterval);
}

TEST_F(GateTest, AnOlderPauseEndingFirstDoesNotCutShortTheLatestOne) {
    StartServices();
    ReadyEverything();
    config->ads_interval_android = 10;
    // This pause would end at 10 s. The reward closes at 8 s and moves the end to 18 s, so the
    // flag must still be false at 10.5 s and true at 18.1 s. If the first timer could still raise
    // the flag, the check at 10.5 s would fail.
    ads->SetAdsInterval();
    world.StepSeconds(8);
    // A reward two seconds before the first pause ends starts a pause of its own.
    ads->ShowRewardVideo([] {}, "hint");
    network->Close(kRewarded);
    world.StepSeconds(2.5f);
    EXPECT_FALSE(ads->doneAdsInterval) << "the reward's pause still has 7.5 s to go";
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(network->IsShowing(kInterstitial));
    world.StepSeconds(7.6f);
    EXPECT_TRUE(ads->doneAdsInterval);
}

// One row of the pacing table: the state before the call and the unit that must be up after it. An
// empty result means the continuation has to run inside the call.
struct GateCase {
    std::string name;
    bool debug;
    bool inPause;
    bool ignoreInterval;
    bool mediationReady;
    bool fallbackReady;
    const char* shows;  // "", kInterstitial or kFallback
};

class GatePacing : public AdsFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GatePacing, ShowsOnlyWhatThePacingAllows) {
    const GateCase& c = GetParam();
    StartServices();
    InitMediation();
    if (c.mediationReady) LoadInterstitial();
    if (c.fallbackReady) LoadFallback();
    // Debug mode and the pause are applied after the loads, so they cannot affect which ads are
    // ready, only what the gate does with them.
    ads->isDebug = c.debug;
    if (c.inPause) ads->SetAdsInterval();
    journal->Clear();

    int runs = 0;
    bool hasAdRan = false;
    ads->ShowAdUnit(
        Counter(runs), "draw_select", [&] { hasAdRan = true; }, c.ignoreInterval);
    const std::string shows = c.shows;
    EXPECT_EQ(network->IsShowing(kInterstitial), shows == kInterstitial);
    EXPECT_EQ(network->IsShowing(kFallback), shows == kFallback);
    // hasAd and the loaded event belong to the mediation path alone. A fallback ad is shown
    // without either, so a caller cannot take a silent hasAd to mean that no ad is up.
    EXPECT_EQ(hasAdRan, shows == kInterstitial);
    EXPECT_EQ(journal->Has("attribution:af_inters_successfullyloaded"), shows == kInterstitial);
    if (shows.empty()) {
        EXPECT_EQ(runs, 1);
        return;
    }
    EXPECT_EQ(runs, 0);
    network->Close(shows);
    // The fallback's close reaches the main thread in a later frame, so frames must pass before
    // the counter is read. The mediation rows share the wait without needing it.
    world.Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ads->doneAdsInterval);
}

// Rows with both ads ready show that mediation is preferred. Ignoring the interval helps only the
// mediation interstitial: with just the fallback ready in a pause, nothing is shown and the
// continuation runs at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatePacing,
    ::testing::Values(GateCase{"Debug", true, false, false, true, true, ""},
                      GateCase{"InPause", false, true, false, true, true, ""},
                      GateCase{"InPauseIgnoringInterval", false, true, true, true, true, kInterstitial},
                      GateCase{"InPauseIgnoringIntervalFallbackOnly", false, true, true, false, true, ""},
                      GateCase{"MediationReady", false, false, false, true, true, kInterstitial},
                      GateCase{"OnlyFallbackReady", false, false, false, false, true, kFallback},
                      GateCase{"NothingReady", false, false, false, false, false, ""}),
    [](const ::testing::TestParamInfo<GateCase>& param) { return param.param.name; });

TEST_F(GateTest, FallbackPathSendsOnlyTheRequestEvent) {
    StartServices();
    InitMediation();
    LoadFallback();
    journal->Clear();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "select_level");
    EXPECT_TRUE(journal->Has("attribution:af_inters_logicgame"));
    EXPECT_FALSE(journal->Has("attribution:af_inters_successfullyloaded"));
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    network->Close(kFallback);
    EXPECT_EQ(runs, 0) << "the close reaches the main thread in a later frame";
    world.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    // Within the pause the next call shows nothing.
    world.StepSeconds(1);
    // A fresh fallback is loaded so that its absence below comes from the pause and not from an
    // empty slot.
    LoadFallback();
    ads->ShowAdUnit(Counter(runs), "select_level");
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(network->IsShowing(kFallback));
}

TEST_F(GateTest, DisplayFailureRunsTheContinuationAndLeavesResumeFromAdsSet) {
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "undo_click");
    ASSERT_TRUE(network->FailDisplay(kInterstitial));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ads->doneAdsInterval);
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    EXPECT_TRUE(journal->Has("inter_ad:InterstitialAdShowFailedEvent"));
    EXPECT_TRUE(world.console().ContainsText("Interstitial failed to display with error code: "));
    // A failed display leads to a new request just as a close does, so one failure does not leave
    // the slot empty.
    world.StepSeconds(0.6f);
    EXPECT_TRUE(network->IsLoading(kInterstitial));
}

TEST_F(GateTest, HiddenInterstitialAlsoRunsAPendingReward) {
    StartServices();
    ReadyEverything();
    int rewards = 0;
    ads->ShowRewardVideo(Counter(rewards), "shop");
    // Closing without an earned reward runs nothing, but the callback stays pending, and the next
    // interstitial to be hidden runs it.
    ASSERT_TRUE(network->Close(kRewarded, /*earnedReward=*/false));
    EXPECT_EQ(rewards, 0);
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    network->Close(kInterstitial);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(GateTest, ASecondGateCallWhileAnInterstitialIsUpRunsAtOnceAndLosesNothing) {
    StartServices();
    ReadyEverything();
    int first = 0, second = 0;
    ads->ShowAdUnit(Counter(first), "next_video");
    // Another interstitial has loaded meanwhile; ignoring the pause would show it over the first.
    network->LoadInterstitial(kInterstitial);
    LoadInterstitial();
    // Passing true takes the pause out of the decision, so only the ad already on screen can stop
    // this call. The first continuation must survive it, which the count after the close confirms.
    ads->ShowAdUnit(Counter(second), "back_video", {}, true);
    EXPECT_EQ(second, 1);
    network->Close(kInterstitial);
    EXPECT_EQ(first, 1);
}

TEST_F(GateTest, AThrowingContinuationIsLoggedAndThePauseStillStarts) {
    world.ExpectLogged("caller failed");
    StartServices();
    ReadyEverything();
    // The exception is raised while the close is being handled. The checks that follow show that
    // the rest of that handling still takes place: the pause is running and ResumeFromAds is down.
    ads->ShowAdUnit([] { throw std::runtime_error("caller failed"); }, "next_video");
    network->Close(kInterstitial);
    EXPECT_TRUE(world.console().ContainsText("caller failed"));
    EXPECT_FALSE(ads->doneAdsInterval);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

TEST_F(GateTest, CheckResetAdsIntervalOnlyActsAfterAShow) {
    StartServices();
    ReadyEverything();
    // Before any show the call must leave the interval flag alone and log nothing. After one it
    // logs the reset and isAdsShowing is false.
    ads->CheckResetAdsInterval();
    EXPECT_TRUE(ads->doneAdsInterval);
    EXPECT_FALSE(world.Logged(engine::LogType::Log, "Reset AdsShowing"));
    ads->ShowAdUnit([] {}, "next_video");
    network->Close(kInterstitial);
    ads->CheckResetAdsInterval();
    EXPECT_TRUE(world.Logged(engine::LogType::Log, "Reset AdsShowing"));
    EXPECT_FALSE(ads->isAdsShowing);
}

TEST_F(GateTest, GateWithoutEngagementLetsAppOpenAdsBackAfterAFifthOfASecond) {
    StartServices(/*engaged=*/false);
    // The flag is raised by hand because no ad is shown here. The checks at 0.15 s and 0.25 s lie
    // on either side of the 0.2 s delay.
    AppOpenAdManager::ResumeFromAds = true;
    ads->ShowAdUnit([] {}, "alpabet_click");
    world.StepSeconds(0.15f);
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

TEST_F(GateTest, WorkerThreadEventsReachTheMainThread) {
    SetFile("ads.event_thread", "worker");
    StartServices();
    const auto mainThread = std::this_thread::get_id();
    ASSERT_TRUE(network->CompleteInit());
    // With events raised on a worker thread, each network action is followed by a flush and two
    // frames, so its handlers have run on the main thread before the next step relies on them.
    network->Flush();
    world.Step(2);
    ASSERT_TRUE(network->CompleteLoad(kInterstitial));
    network->Flush();
    world.Step(2);
    // A default thread id matches no running thread, so the final comparison cannot pass unless
    // the continuation really ran.
    std::thread::id ranOn;
    int runs = 0;
    ads->ShowAdUnit(
        [&] {
            ++runs;
            ranOn = std::this_thread::get_id();
        },
        "next_video");
    ASSERT_TRUE(network->IsShowing(kInterstitial));
    network->Close(kInterstitial);
    network->Flush();
    world.Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainThread);
}

}  // namespace
}  // namespace ads_testing
