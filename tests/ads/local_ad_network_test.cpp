// The local ad network as a person sees it: panels, the close button, closing by itself.

#include "ads_fixture.h"
#include "platform/ui.h"

namespace ads_testing {
namespace {

// These tests cover what the local network puts on the screen and how it treats the app beneath.
// Showing an ad pauses the app and raises a panel; the close button, the back key or a timer takes
// the panel down, and that runs the caller's continuation. Most tests close the ad through the
// interface rather than through the network object, so input handling is tested too. Settings
// written with SetFile go in before the services start, while Set changes them on a running
// network.
class LocalAdNetworkTest : public AdsFixture {};

// Stands for the app behind an ad: hears the pause and counts its frames.
class AppWatcher : public engine::Component {
public:
    void Update() override { ++frames; }
    // Every call is kept in order, so a repeated or missing pause shows up as well as a wrong
    // final state.
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    int frames = 0;
    std::vector<bool> pauses;
};

enum class Shown { Interstitial, Rewarded, Fallback, AppOpen };

// Pairs an ad kind with the value written to ads.close_event, so that pausing can be checked
// separately from how the close is reported.
struct CoverCase {
    const char* name;
    Shown shown;
    const char* closeEvent;
};

class FullScreenAd : public AdsFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(FullScreenAd, PausesTheAppWhileUpAndResumesItWhenItGoesWhateverItsCloseEvent) {
    SetFile("ads.close_event", GetParam().closeEvent);
    StartServices();
    InitMediation();
    // Without a mediation interstitial the gate shows the second network's.
    LoadInterstitial(GetParam().shown != Shown::Fallback);
    LoadFallback();
    LoadAppOpen();
    world.StepSeconds(0.4f);
    ASSERT_TRUE(network->CompleteLoad(kRewarded));
    AppOpenAdManager::isStart = false;
    // The watcher is created before the ad is shown and so hears the whole cycle: one true when
    // the ad comes up and one false when it goes.
    auto* watcher = engine::GameObject::Create("App")->AddComponent<AppWatcher>();
    world.Step();
    // The unit only names what must be on screen. Interstitial and fallback are shown by the same
    // gate call, and which one appears depends on what was loaded above.
    const char* unit = kInterstitial;
    switch (GetParam().shown) {
        case Shown::Interstitial:
            ads->ShowAdUnit([] {}, "next_video");
            break;
        case Shown::Rewarded:
            unit = kRewarded;
            ads->ShowRewardVideo([] {}, "hint");
            break;
        case Shown::Fallback:
            unit = kFallback;
            ads->ShowAdUnit([] {}, "next_video");
            break;
        case Shown::AppOpen:
            unit = kAppOpen;
            appOpen->ShowAdIfAvailable([] {});
            break;
    }
    ASSERT_TRUE(network->IsShowing(unit));
    // No frame is stepped between showing the ad and this check, so the pause must take hold
    // inside the show call itself.
    EXPECT_TRUE(world.world().isPaused());
    EXPECT_EQ(watcher->pauses, std::vector<bool>{true}) << "its pause handlers ran";
    const int frames = watcher->frames;
    // Three seconds of stepping still drive the ad while the app's Update is not called, so the
    // frame count must be exactly what it was.
    world.StepSeconds(3);
    EXPECT_EQ(watcher->frames, frames) << "no frame of the app runs under the ad";
    ASSERT_NE(world.Find("AdPanel"), nullptr);

    world.Tap("CloseAd");
    // The app resumes with the tap itself, before another frame and without relying on the close
    // event. That is why the rows where the event never comes must pass too.
    EXPECT_FALSE(world.world().isPaused());
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
    world.Step();
    EXPECT_GT(watcher->frames, frames);
}

// The close settings test the pause from several sides: never sends no event to resume on, late
// sends it after the panel has gone, and twice would add an extra entry to the recorded pauses if
// each event resumed the app.
INSTANTIATE_TEST_SUITE_P(Kinds, FullScreenAd,
                         ::testing::Values(CoverCase{"Interstitial", Shown::Interstitial, "normal"},
                                           CoverCase{"InterstitialNeverClosed", Shown::Interstitial, "never"},
                                           CoverCase{"InterstitialClosedLate", Shown::Interstitial, "late"},
                                           CoverCase{"InterstitialClosedTwice", Shown::Interstitial, "twice"},
                                           CoverCase{"Rewarded", Shown::Rewarded, "normal"},
                                           CoverCase{"RewardedNeverClosed", Shown::Rewarded, "never"},
                                           CoverCase{"Fallback", Shown::Fallback, "normal"},
                                           CoverCase{"FallbackClosedLate", Shown::Fallback, "late"},
                                           CoverCase{"AppOpen", Shown::AppOpen, "normal"},
                                           CoverCase{"AppOpenNeverClosed", Shown::AppOpen, "never"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LocalAdNetworkTest, TapsUnderAnAdReachOnlyItsPanel) {
    StartServices();
    ReadyEverything();
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // A full-screen button of the app.
    auto* canvasObject = engine::GameObject::CreateUI("AppCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* buttonObject = engine::GameObject::CreateUI("Next", canvasObject->transform());
    auto* rect = buttonObject->transform()->asRect();
    // Anchors at 0 and 1 with no size offset stretch the button over its whole canvas, so a tap in
    // the middle is sure to be above it.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    buttonObject->AddComponent<engine::Image>();
    int taps = 0;
    buttonObject->AddComponent<engine::Button>()->onClick.AddListener([&taps] { ++taps; });
    world.Step();
    // Taps go in as raw mouse input, so the event system has to decide what lies under the
    // pointer. Press and release get a frame each, so that both are seen.
    const auto tap = [this](engine::Vector2 at) {
        engine::InputFeed::MoveMouse(at);
        engine::InputFeed::PressMouse(0, at);
        world.Step();
        engine::InputFeed::ReleaseMouse(0, at);
        world.Step();
    };
    const auto centre = events->ScreenCenterOf(buttonObject);
    ASSERT_TRUE(centre);
    tap(*centre);
    // This is the control: without a tap that works before the ad, a count that stays at 1 under
    // it would prove nothing.
    ASSERT_EQ(taps, 1) << "the app's button works";

    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    world.Step();
    tap(*centre);
    tap(*centre);
    EXPECT_EQ(taps, 1) << "nothing tapped under the ad reaches the app";
    const auto close = events->ScreenCenterOf(world.Find("CloseAd"));
    ASSERT_TRUE(close);
    tap(*close);
    EXPECT_FALSE(network->IsShowing(kInterstitial)) << "its close button takes the tap";
    EXPECT_EQ(runs, 1);
    // Two more frames give a tap held back during the ad the chance to come out late. The last tap
    // then shows that the button works again, taking the count from 1 to 2.
    world.Step(2);
    EXPECT_EQ(taps, 1) << "and no tap is kept for the app until the ad has gone";
    tap(*centre);
    EXPECT_EQ(taps, 2);
}

TEST_F(LocalAdNetworkTest, AShownAdIsAPanelWhoseCloseButtonEndsIt) {
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    world.Step();
    auto* panel = world.Find("AdPanel");
    ASSERT_NE(panel, nullptr);
    // The high sorting order keeps the panel above the app's own canvases, which need to stay
    // below this value.
    EXPECT_GE(panel->GetComponent<engine::Canvas>()->sortingOrder, 30000);
    // A card a child would meet, saying "Ad": no unit id, which is a per-build value.
    auto* title = world.Find("AdPanel/AdBackground/AdCard/AdTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Ad");
    for (auto* text : panel->GetComponentsInChildren<engine::Text>())
        EXPECT_EQ(text->text.find(kInterstitial), std::string::npos) << text->gameObject()->name;
    auto* close = world.Find("CloseAd");
    ASSERT_NE(close, nullptr);
    world.Tap(close);
    EXPECT_EQ(runs, 1);
    // The panel is gone right after the tap, with no frame in between, so code running after the
    // close does not find a stale one.
    EXPECT_EQ(world.Find("AdPanel"), nullptr);
}

TEST_F(LocalAdNetworkTest, TheBackKeyClosesAShownAdOnceItsCloseButtonShows) {
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    world.Step();
    auto* close = world.Find("AdPanel/CloseAd");
    ASSERT_NE(close, nullptr);
    // Hidden, the close control is not there to press, and the key leaves the ad up.
    close->SetActive(false);
    engine::InputFeed::KeyDown(engine::KeyCode::Escape);
    // Key down and key up each get their own frame, so the second Escape below counts as a new
    // press and not as the first one still held.
    world.Step();
    engine::InputFeed::KeyUp(engine::KeyCode::Escape);
    world.Step();
    ASSERT_NE(world.Find("AdPanel"), nullptr);
    EXPECT_EQ(runs, 0);
    close->SetActive(true);
    engine::InputFeed::KeyDown(engine::KeyCode::Escape);
    world.Step();
    engine::InputFeed::KeyUp(engine::KeyCode::Escape);
    world.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(world.Find("AdPanel"), nullptr);
}

TEST_F(LocalAdNetworkTest, HeadlessAdsCloseThemselvesAndLoadsCompleteOnTheirOwn) {
    // With step mode off, loads finish by themselves after the latency, and nothing in this test
    // completes or closes an ad by hand.
    SetFile("ads.step_mode", "false");
    SetFile("ads.auto_close_seconds", "3");
    SetFile("ads.load_latency", "1");
    StartServices();
    world.StepSeconds(2);  // initialised, and the interstitial loaded
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    ASSERT_TRUE(network->IsShowing(kInterstitial));
    // The ad closes itself after 3 s: at 2.9 s the continuation must not have run, at 3.1 s it
    // must have.
    world.StepSeconds(2.9f);
    EXPECT_EQ(runs, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(runs, 1);
}

TEST_F(LocalAdNetworkTest, MalformedSwitchIsNamedAndKeepsItsValue) {
    world.ExpectLogged("setting \"ads.close_event\" must be one of");
    world.ExpectLogged("setting \"ads.fill.interstitial\" must be a number");
    StartServices();
    Set("ads.fill.interstitial", "lots");
    EXPECT_TRUE(
        world.console().ContainsText("setting \"ads.fill.interstitial\" must be a number from 0 to 1"));
    // The rejected text leaves the earlier fill of 1 in place. The valid 0.25 set later is
    // accepted, and since binary floating point holds it exactly, it can be compared for equality.
    EXPECT_EQ(network->switches().fill[0], 1);
    Set("ads.close_event", "sometimes");
    EXPECT_TRUE(world.console().ContainsText("setting \"ads.close_event\" must be one of"));
    Set("ads.fill.interstitial", "0.25");
    EXPECT_EQ(network->switches().fill[0], 0.25);
}

TEST_F(LocalAdNetworkTest, NoFillFailsTheLoad) {
    SetFile("ads.step_mode", "false");
    SetFile("ads.fill.interstitial", "0");
    StartServices();
    // A fill of 0 makes every load fail, so this wait must cover initialisation and the first load
    // but end before a second failure is counted.
    world.StepSeconds(1.6f);
    EXPECT_TRUE(journal->Has("inter_ad:InterstitialAdLoadFailedEvent"));
    EXPECT_EQ(ads->interstitialRetryAttempt, 1);
}

}  // namespace
}  // namespace ads_testing
