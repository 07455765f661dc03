// The local ad network as a person sees it: panels, the close button, closing by itself.

#include "ads_fixture.h"
#include "platform/ui.h"

namespace ads_testing {
namespace {

class LocalAdNetworkTest : public AdsFixture {};

TEST_F(LocalAdNetworkTest, AShownAdIsAPanelWhoseCloseButtonEndsIt) {
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    world.Step();
    auto* panel = world.Find("AdPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(panel->GetComponent<engine::Canvas>()->sortingOrder, 30000);
    auto* title = world.Find("AdPanel/AdBackground/AdTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->GetComponent<engine::Text>()->text.find(kInterstitial), std::string::npos);
    auto* close = world.Find("CloseAd");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->onClick.Invoke();
    world.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(world.Find("AdPanel"), nullptr);
}

TEST_F(LocalAdNetworkTest, HeadlessAdsCloseThemselvesAndLoadsCompleteOnTheirOwn) {
    SetFile("ads.step_mode", "false");
    SetFile("ads.auto_close_seconds", "3");
    SetFile("ads.load_latency", "1");
    StartServices();
    world.StepSeconds(2);  // initialised, and the interstitial loaded
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    ASSERT_TRUE(network->IsShowing(kInterstitial));
    world.StepSeconds(2.9f);
    EXPECT_EQ(runs, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(runs, 1);
}

TEST_F(LocalAdNetworkTest, MalformedSwitchIsNamedAndKeepsItsValue) {
    StartServices();
    Set("ads.fill.interstitial", "lots");
    EXPECT_TRUE(
        world.console().ContainsText("setting \"ads.fill.interstitial\" must be a number from 0 to 1"));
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
    world.StepSeconds(1.6f);
    EXPECT_TRUE(journal->Has("inter_ad:InterstitialAdLoadFailedEvent"));
    EXPECT_EQ(ads->interstitialRetryAttempt, 1);
}

}  // namespace
}  // namespace ads_testing
