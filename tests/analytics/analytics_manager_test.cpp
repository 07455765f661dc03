#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/analytics_manager.h"
#include "analytics_fixture.h"
#include "engine/world.h"

using engine::LogType;

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

class AnalyticsManagerTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        // Must come first: it loads the scene in which the manager's object is created and
        // installs the services that receive its events.
        AnalyticsFixture::SetUp();
        manager = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    }

    // What the analytics stand-in received, as "name(param=value, ...)" lines.
    std::vector<std::string> Received() const {
        std::vector<std::string> lines;
        for (const auto& e : analytics->log().events()) {
            std::string line = e.name + "(";
            for (std::size_t i = 0; i < e.parameters.size(); ++i) {
                // ValueText flattens typed values, so the number 0.0025 reads like the text
                // "0.0025"; a test that cares about the type has to look at the event itself.
                line +=
                    (i ? ", " : "") + e.parameters[i].first + "=" + sdk::ValueText(e.parameters[i].second);
            }
            lines.push_back(line + ")");
        }
        return lines;
    }

    // Belongs to its game object; the fixture only borrows it.
    AnalyticsManager* manager = nullptr;
};

// One manager call and the single line it must produce in Received's format, such as
// "select_mode(mode_name=words)".
struct Operation {
    const char* name;
    std::function<void(AnalyticsManager&)> send;
    const char* expected;
};

class AnalyticsOperation : public AnalyticsManagerTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(AnalyticsOperation, SendsItsEventWithParametersInOrder) {
    GetParam().send(*manager);
    // Comparing the whole list also catches an extra event, and the next check catches one sent to
    // the wrong service.
    EXPECT_EQ(Received(), std::vector<std::string>{GetParam().expected});
    EXPECT_TRUE(attribution->log().events().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsOperation,
    ::testing::Values(
        Operation{
            "InterstitialClicked",
            [](AnalyticsManager& m) { m.LogAdsEvent("inter_ad", "InterstitialAdClickEvent_next_video", ""); },
            "inter_ad(placement=InterstitialAdClickEvent_next_video, error=)"},
        Operation{"BannerLoadFailed",
                  [](AnalyticsManager& m) { m.LogAdsEvent("banner_ad", "banner_load_fail", "No fill"); },
                  "banner_ad(placement=banner_load_fail, error=No fill)"},
        Operation{"RewardedNotReady",
                  [](AnalyticsManager& m) {
                      m.LogAdsEvent("reward_ad", "RewardedVideoAdNotReady_InternetNotReady", "");
                  },
                  "reward_ad(placement=RewardedVideoAdNotReady_InternetNotReady, error=)"},
        Operation{"ModeSelected", [](AnalyticsManager& m) { m.LogModeSelectedEvent("words"); },
                  "select_mode(mode_name=words)"},
        Operation{"Replay", [](AnalyticsManager& m) { m.LogReplayChar("B"); }, "replay(char=B)"},
        Operation{"ReplayWithoutTitle", [](AnalyticsManager& m) { m.LogReplayChar(""); }, "replay(char=)"}),
    [](const auto& test) { return std::string(test.param.name); });

// The caller passes only source, unit, format and value; the platform and the currency are filled
// in by LogAdRevenue. Both events must carry the same six parameters in the same order.
TEST_F(AnalyticsManagerTest, OneRevenueReportSendsTwoIdenticalEventsImpressionFirst) {
    AnalyticsManager::LogAdRevenue("Partner Exchange", "unit-42", "INTER", 0.0025);
    const std::string params =
        "(ad_platform=AppLovin, ad_source=Partner Exchange, ad_unit_name=unit-42, ad_format=INTER, "
        "value=0.0025, "
        "currency=USD)";
    EXPECT_EQ(Received(), (std::vector<std::string>{"ad_impression" + params, "ad_impression_abi" + params}));
    // Index 4 is `value`, after platform, source, unit and format. The variant is inspected
    // directly because the text comparison above cannot tell a number from a string.
    const auto& value = analytics->log().events()[0].parameters[4].second;
    EXPECT_TRUE(std::holds_alternative<double>(value)) << "revenue is sent as a number";
}

// The sent name is the enumerator in lower case with "af_" in front, so INTERS_LOGICGAME arrives
// as af_inters_logicgame. Nothing may reach the analytics log.
TEST_F(AnalyticsManagerTest, AttributionEventsGoToTheAttributionServiceWithoutValues) {
    AnalyticsManager::SendAttributionEvent(AttributionEvent::INTERS_LOGICGAME);
    AnalyticsManager::SendAttributionEvent(AttributionEvent::INTERS_SUCCESSFULLYLOADED);
    ASSERT_EQ(attribution->log().events().size(), 2u);
    EXPECT_EQ(attribution->log().events()[0].name, "af_inters_logicgame");
    EXPECT_EQ(attribution->log().events()[1].name, "af_inters_successfullyloaded");
    EXPECT_TRUE(attribution->log().events()[0].parameters.empty());
    EXPECT_TRUE(analytics->log().events().empty());
}

TEST_F(AnalyticsManagerTest, ARefusedEventIsLoggedAsAnErrorAndLost) {
    world.ExpectLogged("the event sink refused ad_impression");
    world.ExpectLogged("the event sink refused af_rewarded_displayed");
    // Both sinks refuse from here on, so each call below must log its failure and return normally
    // for the next one to be tried.
    Set("analytics.fail", "true");
    Set("attribution.fail", "true");
    manager->LogReplayChar("C");
    AnalyticsManager::LogAdRevenue("net", "unit", "BANNER", 0.1);
    AnalyticsManager::SendAttributionEvent(AttributionEvent::REWARDED_DISPLAYED);
    EXPECT_TRUE(world.Logged(LogType::Error,
                             "Analytics: event replay failed: analytics: the event sink refused replay"));
    EXPECT_TRUE(world.Logged(
        LogType::Error,
        "Analytics: event ad_impression_abi failed: analytics: the event sink refused ad_impression_abi"))
        << "the second revenue event is still tried";
    EXPECT_TRUE(world.console().ContainsText("Attribution: event af_rewarded_displayed failed"));
    // With the sink working again, one more frame would let a queued event through, so an empty
    // log shows that the refused ones were dropped.
    Set("analytics.fail", "false");
    world.Step();
    EXPECT_TRUE(analytics->log().events().empty()) << "nothing is retried";
}

TEST_F(AnalyticsManagerTest, SawMatchesNameAndOrderedParameters) {
    manager->LogAdsEvent("inter_ad", "InterstitialAdLoadedEvent", "");
    AnalyticsManager::LogAdRevenue("net", "unit", "REWARDED", 1.5);
    std::string seen;
    EXPECT_TRUE(
        analytics->Saw("inter_ad", Params{{"placement", "InterstitialAdLoadedEvent"}, {"error", ""}}, seen));
    // The same two parameters the other way round do not match: order counts. On this failure
    // `seen` is filled with the events of the name asked for, which is why the ad_impression
    // events are absent from it.
    EXPECT_FALSE(
        analytics->Saw("inter_ad", Params{{"error", ""}, {"placement", "InterstitialAdLoadedEvent"}}, seen));
    EXPECT_EQ(seen, "inter_ad(placement=InterstitialAdLoadedEvent, error=)");
    EXPECT_TRUE(analytics->Saw("ad_impression", {}, seen)) << "no parameters: any event of that name";
    EXPECT_TRUE(analytics->Saw("ad_impression",
                               Params{{"ad_platform", "AppLovin"},
                                      {"ad_source", "net"},
                                      {"ad_unit_name", "unit"},
                                      {"ad_format", "REWARDED"},
                                      {"value", "1.5"},
                                      {"currency", "USD"}},
                               seen));
    EXPECT_FALSE(analytics->Saw("select_mode", {}, seen));
    EXPECT_EQ(seen, "no analytics event named select_mode");
}

// The asked parameters must appear in the event in the same relative order, with gaps allowed.
// ad_source then value matches although ad_format lies between them; value then ad_source does
// not, though both are present. A right value under an unknown name, as with network=net, fails
// too.
TEST_F(AnalyticsManagerTest, SawIgnoresParametersNotAskedAbout) {
    AnalyticsManager::LogAdRevenue("net", "unit", "REWARDED", 1.5);
    std::string seen;
    struct Case {
        Params asked;
        bool matches;
    };
    const Case cases[] = {
        {Params{{"ad_format", "REWARDED"}}, true},
        {Params{{"ad_source", "net"}, {"value", "1.5"}}, true},
        {Params{{"ad_platform", "AppLovin"}, {"currency", "USD"}}, true},
        {Params{{"value", "1.5"}, {"ad_source", "net"}}, false},
        {Params{{"ad_format", "BANNER"}}, false},
        {Params{{"network", "net"}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(analytics->Saw("ad_impression", c.asked, seen), c.matches) << c.asked.front().first;
    }
    // Asked once more so that `seen` comes from this question and not from the loop's last case.
    EXPECT_FALSE(analytics->Saw("ad_impression", Params{{"ad_format", "BANNER"}}, seen));
    EXPECT_NE(seen.find("ad_impression(ad_platform=AppLovin, ad_source=net"), std::string::npos)
        << "the failure still lists what was seen: " << seen;
}

TEST_F(AnalyticsManagerTest, ASecondManagerRemovesItself) {
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<AnalyticsManager>();
    // A Ref turns false once its object is destroyed, where the raw pointer would be left
    // dangling. It is checked after a frame, and it shows that the whole object goes, not just the
    // component.
    engine::Ref<engine::GameObject> otherRef(other);
    world.Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(AnalyticsManager::instance.get(), manager);
    // The surviving manager sits in the run-long scene and not in the one that was loaded when it
    // was created.
    EXPECT_EQ(manager->gameObject()->scene(), world.world().runLongScene());
}

// A world with a data folder, as the binary has.
TEST(AnalyticsFileTest, EachEventIsOneJsonLineWithServiceNameAndOrderedParameters) {
    // This test does not use the fixture, because its world needs a data path from the start, so
    // it has to reset the settings and clean up the folder itself.
    engine::Settings::Reset();
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("lexibo-events-" + std::to_string(::getpid()));
    // Clears anything left by an earlier run with the same process id, as the line counts below
    // must be exact.
    std::filesystem::remove_all(dir);
    {
        // The world and the manager live only in this block, so both are gone before the files are
        // read.
        engine::WorldOptions options;
        options.dataPath = dir.string();
        engine::World world(std::move(options));
        world.SetBuildList({{"empty", [] {}}});
        ASSERT_TRUE(world.LoadSceneNow(0));
        platform::Services::Install<platform::AnalyticsSdk>(std::make_shared<sdk::AnalyticsStandIn>());
        platform::Services::Install<platform::AttributionSdk>(std::make_shared<sdk::AttributionStandIn>());
        auto* manager = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        manager->LogAdsEvent("banner_ad", "banner_load_fail", "timeout \"5s\"");
        AnalyticsManager::LogAdRevenue("net", "unit", "MREC", 0.5);
        AnalyticsManager::SendAttributionEvent(AttributionEvent::REWARDED_LOGICGAME);
    }
    // Parses each line on its own, so a record broken over two lines would throw. ordered_json
    // keeps the keys as written; plain json would sort them and hide a wrong order.
    auto lines = [](const std::filesystem::path& path) {
        std::vector<nlohmann::ordered_json> parsed;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);)
            parsed.push_back(nlohmann::ordered_json::parse(line));
        return parsed;
    };
    const auto events = lines(dir / "analytics.jsonl");
    // One ads event plus the two that a single revenue report sends; the attribution event goes to
    // its own file.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["service"], "analytics");
    EXPECT_EQ(events[0]["name"], "banner_ad");
    // The quotes inside the error text must come back escaped, and the keys in the order they were
    // sent.
    EXPECT_EQ(events[0]["parameters"].dump(), R"({"placement":"banner_load_fail","error":"timeout \"5s\""})");
    EXPECT_EQ(events[1]["name"], "ad_impression");
    // The revenue stays a JSON number, 0.5 without quotes.
    EXPECT_EQ(
        events[1]["parameters"].dump(),
        R"({"ad_platform":"AppLovin","ad_source":"net","ad_unit_name":"unit","ad_format":"MREC","value":0.5,"currency":"USD"})");
    EXPECT_EQ(events[2]["name"], "ad_impression_abi");
    // A trailing Z marks the time as UTC in ISO 8601.
    EXPECT_TRUE(events[0]["time"].get<std::string>().ends_with("Z"));

    const auto attributed = lines(dir / "attribution.jsonl");
    ASSERT_EQ(attributed.size(), 1u);
    EXPECT_EQ(attributed[0]["service"], "attribution");
    EXPECT_EQ(attributed[0]["name"], "af_rewarded_logicgame");
    EXPECT_EQ(attributed[0]["parameters"].dump(), "{}");
    std::filesystem::remove_all(dir);
    // Leaves the global settings clean for whichever test runs next in this process.
    engine::Settings::Reset();
}

}  // namespace
