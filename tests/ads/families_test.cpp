// The switches of a build made for children, each on its own: what it changes against the
// default, which keeps the specified behaviour.

#include "ads_fixture.h"
#include "platform/ui.h"

namespace ads_testing {
namespace {

// Settings are written before the start helper is called, so each test starts its services with
// the switches already in place.
class FamiliesTest : public AdsFixture {
protected:
    // Every kind of ad loads once: mediation units, the second network's interstitial, app-open.
    void LoadEveryKind() {
        // Only the interstitial and the fallback are completed; for the rest a request is enough,
        // as the tests read the request log. The app-open request is already made by
        // StartServices.
        StartServices();
        InitMediation();
        LoadInterstitial();
        LoadFallback();
        world.StepSeconds(2.1f);  // the rewarded ad, the banner and the medium rectangle ask too
    }
    std::vector<sdk::AdKind> KindsRequested() const {
        std::vector<sdk::AdKind> kinds;
        for (const auto& entry : network->requestLog()) {
            // Keeps each kind once, in the order of its first request, so repeated requests do not
            // raise the count.
            if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end()) kinds.push_back(entry.kind);
        }
        return kinds;
    }
};

struct TagCase {
    const char* name;
    const char* setting;  // ads.child_directed, or null for the default
    bool tagged;
};

class ChildDirectedTag : public FamiliesTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(ChildDirectedTag, EveryRequestCarriesTheTagAsSet) {
    // A null setting is not written at all, which tests the built-in default and not an explicit
    // false.
    if (GetParam().setting) SetFile("ads.child_directed", GetParam().setting);
    LoadEveryKind();
    // Checked before the loop, which would otherwise pass without having looked at every kind.
    EXPECT_EQ(KindsRequested().size(), 6u) << "every kind of ad was asked for";
    for (const auto& entry : network->requestLog()) {
        EXPECT_EQ(entry.childDirected, GetParam().tagged) << entry.unit;
    }
    const std::string line = GetParam().tagged ? "Ad request: Interstitial, child-directed"
                                               : "Ad request: Interstitial, not child-directed";
    EXPECT_TRUE(world.Logged(engine::LogType::Log, line));
    EXPECT_FALSE(world.console().ContainsText(kInterstitial)) << "the unit, a per-build value, is not logged";
}

// Default and Off expect the same result: leaving the switch out equals writing false.
INSTANTIATE_TEST_SUITE_P(Settings, ChildDirectedTag,
                         ::testing::Values(TagCase{"Default", nullptr, false}, TagCase{"On", "true", true},
                                           TagCase{"Off", "false", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FamiliesTest, WithoutAppOpenAdsNoneIsLoadedOrShownWhateverTheRemoteSwitch) {
    SetFile("ads.app_open_ads", "false");
    StartServices();
    InitMediation();
    // The remote switch is turned on and the start-up flag cleared, so the build's setting is the
    // only thing left to hold the ad back.
    config->appOpenAds = 1;
    AppOpenAdManager::isStart = false;
    EXPECT_EQ(network->LoadRequests(kAppOpen), 0);
    int runs = 0;
    appOpen->ShowAdIfAvailable(Counter(runs));
    EXPECT_EQ(runs, 1) << "the launch goes on at once";
    BackToForeground();
    EXPECT_EQ(network->Impressions(kAppOpen), 0);
}

TEST_F(FamiliesTest, AppOpenAdsStayByDefault) {
    StartServices();
    // The counterpart of the test above: with the switch left out, start-up alone makes one
    // request.
    EXPECT_EQ(network->LoadRequests(kAppOpen), 1);
}

TEST_F(FamiliesTest, AnUnreadableSwitchIsNamedAndKeepsTheDefault) {
    SetFile("ads.child_directed", "maybe");
    LoadEveryKind();
    EXPECT_TRUE(world.Logged(engine::LogType::Error,
                             "setting ads.child_directed: 'maybe' is not true or false; using false"));
    // The error does not stop the requests; they go out with the default, false.
    EXPECT_FALSE(network->requestLog().front().childDirected);
}

struct LabelCase {
    const char* name;
    bool labelled;
};

class AdLabel : public FamiliesTest, public ::testing::WithParamInterface<LabelCase> {};

// Shows an interstitial over a loaded banner and looks for the label in both, then expects neither
// label when the switch is off.
TEST_P(AdLabel, FullScreenAdsAndBannersSayTheyAreAdsAndCloseFromTheFirstFrame) {
    if (GetParam().labelled) SetFile("ads.label_ads", "true");
    StartServices();
    ReadyEverything();
    world.StepSeconds(0.2f);
    // ReadyEverything leaves the banner unloaded, so it is completed here, shortly after its
    // request is due.
    ASSERT_TRUE(network->CompleteLoad(kBanner));
    world.Step();
    ads->ShowAdUnit([] {}, "next_video");
    // No frame has passed since the ad was asked for, so the panel and its close control must be
    // created within that call.
    auto* panel = world.Find("AdPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(world.Find("CloseAd"), nullptr) << "the close control is there from the first frame";
    auto* badge = world.Find("AdPanel/AdLabel/AdLabelText");
    auto* bannerBadge = world.Find("AdBanner/AdBannerView/AdLabel/AdLabelText");
    // Without the switch both labels must be absent, and the text checks below would have nothing
    // to read.
    if (!GetParam().labelled) {
        EXPECT_EQ(badge, nullptr);
        EXPECT_EQ(bannerBadge, nullptr);
        return;
    }
    // The pointer is used on the next line, so a missing label must end the test here.
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetComponent<engine::Text>()->text, "Ad");
    ASSERT_NE(bannerBadge, nullptr);
    EXPECT_EQ(bannerBadge->GetComponent<engine::Text>()->text, "Ad");
}

INSTANTIATE_TEST_SUITE_P(Settings, AdLabel,
                         ::testing::Values(LabelCase{"Default", false}, LabelCase{"On", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// An interstitial asked for at `position`: whether it came up, its continuation having run
// either way once it is closed.
struct PacingCase {
    const char* name;
    const char* onDrawing;  // ads.interstitials_on_drawing, or null for the default
    const char* position;
    bool shown;
};

// Everything is loaded before the ad is asked for, so an interstitial that stays away was held
// back by its position.
class DrawingPositions : public FamiliesTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(DrawingPositions, NoInterstitialOnTheChildsOwnWorkWhenSwitchedOff) {
    if (GetParam().onDrawing) SetFile("ads.interstitials_on_drawing", GetParam().onDrawing);
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), GetParam().position);
    EXPECT_EQ(network->IsShowing(kInterstitial), GetParam().shown);
    // A shown interstitial keeps the continuation waiting, so the count is still 0; a held-back
    // one runs it inside the call, so it is 1.
    EXPECT_EQ(runs, GetParam().shown ? 0 : 1) << "held back, the step happens at once";
}

// The first row shows that undo does bring up an ad by default. With the switch off, six drawing
// positions are held back, while the last two rows prove that other positions keep their ads.
INSTANTIATE_TEST_SUITE_P(Positions, DrawingPositions,
                         ::testing::Values(PacingCase{"DefaultUndo", nullptr, "undo_click", true},
                                           PacingCase{"OffUndo", "false", "undo_click", false},
                                           PacingCase{"OffTrash", "false", "trash_click", false},
                                           PacingCase{"OffTrashAnswer", "false", "confirm_remove", false},
                                           PacingCase{"OffBackToAlbum", "false", "back_album", false},
                                           PacingCase{"OffPictureChosen", "false", "draw_select", false},
                                           PacingCase{"OffIntoTheAlbum", "false", "drawing_click", false},
                                           PacingCase{"OffStoryNext", "false", "next_video", true},
                                           PacingCase{"OffHome", "false", "back_home", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FamiliesTest, NoInterstitialInTheSessionsFirstMinutes) {
    SetFile("ads.interstitial_first_minutes", "3");
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    EXPECT_FALSE(network->IsShowing(kInterstitial));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(
        world.Logged(engine::LogType::Log, "ShowAdUnit: no interstitial in the session's first minutes"));
    // Three minutes are 180 seconds. The time already spent in ReadyEverything comes on top, so
    // the session is past the limit at the second request.
    world.StepSeconds(180, 0.25f);
    ads->ShowAdUnit(Counter(runs), "next_video");
    EXPECT_TRUE(network->IsShowing(kInterstitial));
}

TEST_F(FamiliesTest, AtMostOneInterstitialInTheMinutesSet) {
    SetFile("ads.interstitial_min_minutes", "10");
    StartServices();
    ReadyEverything();
    // Makes the remote pause short enough to be over at the first request after the close, so a
    // refusal there can only come from the build's ten minutes.
    config->ads_interval_android = 1;
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    ASSERT_TRUE(network->IsShowing(kInterstitial));
    network->Close(kInterstitial);
    // Lets time pass, completes the next interstitial if its request is open, asks again and tells
    // whether an ad is up. Loading first rules out a refusal for want of an ad.
    const auto askAfter = [&](float seconds) {
        world.StepSeconds(seconds, 0.25f);
        if (network->IsLoading(kInterstitial)) LoadInterstitial();
        ads->ShowAdUnit(Counter(runs), "next_video");
        return network->IsShowing(kInterstitial);
    };
    EXPECT_FALSE(askAfter(60)) << "the remote pause is over, the build's is not";
    EXPECT_TRUE(world.Logged(engine::LogType::Log, "ShowAdUnit: no interstitial so soon after the last one"));
    // The waits add up: about 60, then 590, then 605 seconds after the first ad, against a limit
    // of 600. The last two lie close on either side of it.
    EXPECT_FALSE(askAfter(530));
    EXPECT_TRUE(askAfter(15)) << "ten minutes after the last one";
}

TEST_F(FamiliesTest, AMinutesSettingThatIsNoNumberIsReportedAndOff) {
    SetFile("ads.interstitial_min_minutes", "often");
    StartServices();
    ReadyEverything();
    int runs = 0;
    ads->ShowAdUnit(Counter(runs), "next_video");
    // The value falls back to 0, which sets no limit, so the ad comes up as usual.
    EXPECT_TRUE(network->IsShowing(kInterstitial));
    EXPECT_TRUE(world.Logged(
        engine::LogType::Error,
        "setting ads.interstitial_min_minutes: 'often' is not a number of minutes of 0 or more; using 0"));
}

}  // namespace
}  // namespace ads_testing
