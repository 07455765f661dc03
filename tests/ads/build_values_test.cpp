// The per-build values are checked at start-up; a bad one is named, never shown.

#include "ads/ad_build_values.h"
#include "ads_fixture.h"

namespace ads_testing {
namespace {

struct BadValueCase {
    std::string name;
    std::string key;
    std::string value;
};

// Each case replaces one valid setting, so whatever stays off is due to that setting alone.
class BadBuildValue : public AdsFixture, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadBuildValue, IsAnErrorNamingTheSettingAndKeepsTheMediationSdkOff) {
    // Both fragments are announced before the services start, because the check logs them during
    // start-up.
    world.ExpectLogged("Ads: setting \"ads.");
    world.ExpectLogged(" off until ");
    const auto& c = GetParam();
    SetFile(c.key, c.value);
    StartServices();
    EXPECT_TRUE(world.console().ContainsText("setting \"" + c.key + "\" is"));
    // An empty value is part of any text, so searching for it would tell nothing.
    if (!c.value.empty()) {
        EXPECT_FALSE(world.console().ContainsText(c.value));
    }
    // These two units belong to the second network, so a bad one only stops its own requests. A
    // bad key or mediation unit keeps the whole mediation SDK from starting.
    if (c.key == "ads.fallback_interstitial_unit") {
        EXPECT_EQ(network->LoadRequests(kFallback), 0);
    } else if (c.key == "ads.app_open_unit") {
        EXPECT_EQ(network->LoadRequests(kAppOpen), 0);
    } else {
        EXPECT_FALSE(network->CompleteInit()) << "the SDK was not started";
    }
    // The gate still hands every continuation back.
    int runs = 0;
    // No ad can show, so the continuation has to run within the call.
    ads->ShowAdUnit(Counter(runs), "next_video");
    EXPECT_EQ(runs, 1);
}

// A std::string, so that the rows below can cut pieces out of it.
const std::string kKey = kSdkKey;

// Each malformed row breaks one rule. The short key has 85 characters instead of 86, while the key
// with a space keeps its length because the space replaces a character. The rewarded unit has 17
// digits, the banner unit ends in g, and the fallback unit lacks only its slash.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadBuildValue,
    ::testing::Values(BadValueCase{"SdkKeyMissing", "ads.sdk_key", ""},
                      BadValueCase{"SdkKeyTooShort", "ads.sdk_key", kKey.substr(0, 85)},
                      BadValueCase{"SdkKeyWithASpace", "ads.sdk_key",
                                   kKey.substr(0, 40) + " " + kKey.substr(41)},
                      BadValueCase{"InterstitialUpperCase", "ads.interstitial_unit", "0A1B2C3D4E5F6071"},
                      BadValueCase{"RewardedTooLong", "ads.rewarded_unit", "1b2c3d4e5f6071820"},
                      BadValueCase{"BannerNotHex", "ads.banner_unit", "2c3d4e5f6071829g"},
                      BadValueCase{"MrecMissing", "ads.mrec_unit", ""},
                      BadValueCase{"FallbackWithoutSlash", "ads.fallback_interstitial_unit",
                                   "ca-app-pub-12345678901234561111111111"},
                      BadValueCase{"AppOpenPath", "ads.app_open_unit", "../../etc/passwd"}),
    [](const ::testing::TestParamInfo<BadValueCase>& param) { return param.param.name; });

TEST_F(AdsFixture, TheSdkKeyNeverReachesTheConsole) {
    StartServices();
    ReadyEverything();
    // Starting the SDK again adds that path's log lines to the ones searched.
    ads->ReinitAdSdk();
    for (const auto& line : world.console().Captured())
        EXPECT_EQ(line.message.find(kSdkKey), std::string::npos);
    // Without this the search would also pass if the key had never reached the SDK.
    EXPECT_TRUE(network->HasSdkKey());
}

TEST(AdBuildValuesFormat, AcceptsTheShippedShapes) {
    EXPECT_TRUE(AdBuildValues::IsSdkKey(kSdkKey));
    EXPECT_TRUE(AdBuildValues::IsMediationUnitId(kInterstitial));
    EXPECT_TRUE(AdBuildValues::IsNetworkUnitId(kFallback));
    // The last of the 16 digits is replaced by a letter, with length and slash unchanged.
    EXPECT_FALSE(AdBuildValues::IsNetworkUnitId("ca-app-pub-123456789012345x/1111111111"));
}

}  // namespace
}  // namespace ads_testing
