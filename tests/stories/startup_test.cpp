/*
 * Steps the start-up scene on the test clock and checks when the menu appears, whether an app-open
 * ad comes first, which objects live on in the menu and how a broken pack is reported. Saved
 * values such as "first_open" go into PlayerPrefs before the scene is loaded. An app-open ad is
 * ready only where a test completes its load. The logo test needs none of this and builds a small
 * world of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "ads/app_open_ad_manager.h"
#include "analytics/analytics_setup_manager.h"
#include "analytics/remote_config_control.h"
#include "scenes/build_list.h"
#include "stories/logo.h"
#include "stories/stories_fixture.h"

using namespace engine;

namespace stories_testing {
namespace {

class StartupTest : public StoriesTest {
protected:
    // Seconds of game time from the first frame until "Main" is the active scene.
    float SecondsToMenu(float limit = 15) {
        // If the limit runs out, the check below fails without ending the test, and the time spent
        // so far is still returned.
        const float started = Time::time();
        EXPECT_TRUE(StepUntilScene("Main", limit));
        return Time::time() - started;
    }
};

TEST_F(StartupTest, FirstLaunchShowsNoAppOpenAdAndMarksTheLaunch) {
    world.Load("Startup");
    ASSERT_TRUE(network->CompleteLoad(kAppOpen));
    const float waited = SecondsToMenu();
    // Six seconds of waiting plus 0.25 of fixed cost, the same 0.25 that StartupWaitTest finds for
    // a wait of 0. The upper bound leaves 0.35 of slack.
    EXPECT_GE(waited, 6.25f);
    EXPECT_LT(waited, 6.6f);
    // The ad had finished loading, so a count of zero means it was held back, not that none was
    // there.
    EXPECT_EQ(network->Impressions(kAppOpen), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("first_open", 0), 1);
    EXPECT_FALSE(AppOpenAdManager::isStart);
}

TEST_F(StartupTest, LaterLaunchAsksForAnAppOpenAdBeforeTheMenu) {
    PlayerPrefs::SetInt("first_open", 1);
    world.Load("Startup");
    ASSERT_TRUE(network->CompleteLoad(kAppOpen));
    // Stops just short of the 6.25 second wait, so neither the ad nor the menu may have appeared
    // yet.
    world.StepSeconds(6.2f);
    EXPECT_EQ(network->Impressions(kAppOpen), 0);
    EXPECT_EQ(world.ActiveSceneName(), "Startup");
    // The ad's paid event completes the request while the ad is still up, but the app is
    // paused under the ad: the menu comes up once it has gone.
    EXPECT_FALSE(StepUntilScene("Main", 1));
    EXPECT_EQ(network->Impressions(kAppOpen), 1);
    EXPECT_TRUE(network->IsShowing(kAppOpen));
    ASSERT_TRUE(network->Close(kAppOpen));
    EXPECT_TRUE(StepUntilScene("Main", 1));
    EXPECT_FALSE(AppOpenAdManager::isStart);
}

TEST_F(StartupTest, LaterLaunchWithoutAnAdGoesStraightOn) {
    PlayerPrefs::SetInt("first_open", 1);
    world.Load("Startup");
    // No load is completed here, and the menu must still come within the usual time: a missing ad
    // adds no wait.
    const float waited = SecondsToMenu();
    EXPECT_LT(waited, 6.6f);
    EXPECT_EQ(network->Impressions(kAppOpen), 0);
}

struct WaitCase {
    std::string name;
    int configured;
    float expected;  // seconds from the first frame to the menu
};

// Takes WithParamInterface because StoriesTest already derives from ::testing::Test; TestWithParam
// would bring in a second Test base.
class StartupWaitTest : public StartupTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(StartupWaitTest, WaitsTheConfiguredTimeAfterTheLoad) {
    // The value last received, from the configuration's cache.
    PlayerPrefs::SetInt("time_load_startapp", GetParam().configured);
    world.Load("Startup");
    const float waited = SecondsToMenu();
    EXPECT_GE(waited, GetParam().expected);
    EXPECT_LT(waited, GetParam().expected + 0.35f);
}

// Zero is honoured as no wait at all, while a negative value falls back to the 6 seconds used when
// nothing is stored.
INSTANTIATE_TEST_SUITE_P(Configured, StartupWaitTest,
                         ::testing::Values(WaitCase{"Zero", 0, 0.25f}, WaitCase{"Negative", -1, 6.25f},
                                           WaitCase{"Three", 3, 3.25f}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(StartupTest, RunLongServicesSurviveIntoTheMenu) {
    LaunchToMenu();
    for (const char* name :
         {"GloabalVirable", "AdsManager", "AppOpenAdManager", "FallbackInterstitialManager",
          "AnalyticsSetupManager", "AnalyticsManager", "NotificationManager", "AudioManager"}) {
        EXPECT_NE(world.Find(name), nullptr) << name;
    }
    ASSERT_TRUE(RemoteConfigControl::instance);
    EXPECT_EQ(RemoteConfigControl::instance->gameObject(), AnalyticsSetupManager::instance->gameObject());
    EXPECT_EQ(world.Find("Splash"), nullptr);
}

TEST_F(StartupTest, ABadPackStopsTheStartUpSceneWithAnErrorNamingTheFile) {
    const auto root =
        std::filesystem::temp_directory_path() / ("lexibo-stories-bad-pack-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    WritePack(root, "{\"dataList\": [" + EntryJson(0, "abc_vantu", 3, 2) + "]}");
    // Errors are declared on this second world, since it is the one that checks them. Its
    // destructor also clears the captured log, so the fixture's world, destroyed later, does not
    // meet them.
    testing_world::TestWorld bad(BuildList(root));
    bad.ExpectLogged("Scene 'Startup' could not be built");
    bad.ExpectLogged("catalogue.json: dataList[0].videoTitle: 2 titles for 3 clips");
    // Calls the engine directly because TestWorld::Load asserts that loading succeeds.
    EXPECT_FALSE(bad.world().LoadSceneNow(0));
    EXPECT_TRUE(bad.console().ContainsText("catalogue.json: dataList[0].videoTitle: 2 titles for 3 clips"));
    std::filesystem::remove_all(root);
}

TEST(LogoTest, SwitchesAfterItsDelayAndStaysWithoutAName) {
    for (const std::string next : {"Next", ""}) {
        testing_world::TestWorld world({{"Logo",
                                         [next] {
                                             auto* logo = GameObject::Create("Logo")->AddComponent<Logo>();
                                             logo->nextSceneName = next;
                                         }},
                                        {"Next", [] {}}});
        world.Load("Logo");
        // 4.9 and then 5.1 seconds in total bracket the switch.
        world.StepSeconds(4.9f);
        EXPECT_EQ(world.ActiveSceneName(), "Logo");
        world.StepSeconds(0.2f);
        EXPECT_EQ(world.ActiveSceneName(), next.empty() ? "Logo" : "Next") << "next scene \"" << next << "\"";
    }
}

}  // namespace
}  // namespace stories_testing
