// A build made for children: no attribution event leaves the app, and no analytics event
// carries anything that could identify the device or its advertising profile.

#include <set>
#include <string>

#include "analytics/analytics_manager.h"
#include "analytics_fixture.h"

namespace {

class FamiliesAnalyticsTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        manager = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    }
    // One of each event the app sends.
    void SendEveryEvent() {
        manager->LogAdsEvent("inter_ad", "InterstitialAdLoadedEvent", "");
        manager->LogAdsEvent("banner_ad", "banner_load_fail", "No fill");
        manager->LogModeSelectedEvent("abc_vantu");
        manager->LogReplayChar("Letter A");
        AnalyticsManager::LogAdRevenue("Partner Exchange", "unit-1", "INTER", 0.01);
        for (const char* event :
             {AttributionEvent::INTERS_LOGICGAME, AttributionEvent::INTERS_SUCCESSFULLYLOADED,
              AttributionEvent::INTERS_DISPLAYED, AttributionEvent::REWARDED_LOGICGAME,
              AttributionEvent::REWARDED_SUCCESSFULLYLOADED, AttributionEvent::REWARDED_DISPLAYED}) {
            AnalyticsManager::SendAttributionEvent(event);
        }
    }
    AnalyticsManager* manager = nullptr;
};

TEST_F(FamiliesAnalyticsTest, AttributionIsSentByDefault) {
    SendEveryEvent();
    EXPECT_EQ(attribution->log().events().size(), 6u);
}

TEST_F(FamiliesAnalyticsTest, WithAttributionOffTheServiceReceivesNothing) {
    engine::Settings::SetFromFile("attribution.enabled", "false");
    SendEveryEvent();
    EXPECT_TRUE(attribution->log().events().empty());
    EXPECT_EQ(analytics->log().events().size(), 6u) << "analytics events still go";
}

TEST_F(FamiliesAnalyticsTest, NoEventCarriesADeviceOrAdvertisingIdentifier) {
    engine::Settings::SetFromFile("attribution.enabled", "false");
    SendEveryEvent();
    // The parameters the app's events are made of; anything else would be something new.
    const std::set<std::string> known{"placement", "error",        "mode_name", "char",  "ad_platform",
                                      "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    for (const auto& event : analytics->log().events()) {
        for (const auto& parameter : event.parameters) {
            EXPECT_TRUE(known.contains(parameter.first)) << event.name << " carries " << parameter.first;
        }
    }
}

}  // namespace
