#include <string>
#include <tuple>
#include <vector>

#include "analytics/analytics_setup_manager.h"
#include "analytics/remote_config_control.h"
#include "analytics_fixture.h"

using engine::LogType;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::HasKey;
using engine::PlayerPrefs::SetInt;

namespace {

// Bundles the four whole-number values so that one comparison covers them all. The order matters
// because tests fill it by position: app-open switch, load time, ad interval, banner switch. The
// holder's own values are {1, 6, 25, 1}.
struct Fields {
    int appOpenAds, time_load_startapp, ads_interval_android, android_banner_on;
    bool operator==(const Fields&) const = default;
};

// Lets the test framework print the four numbers when a comparison fails, instead of raw bytes. It
// finds the function by argument type, so it has to stay in the same namespace as the struct.
void PrintTo(const Fields& f, std::ostream* out) {
    *out << "{" << f.appOpenAds << ", " << f.time_load_startapp << ", " << f.ads_interval_android << ", "
         << f.android_banner_on << "}";
}

Fields Read(const RemoteConfigControl& c) {
    return {c.appOpenAds, c.time_load_startapp, c.ads_interval_android, c.android_banner_on};
}

Fields Cached() {
    // The fallback of -1 marks a key that was never stored, since no test uses it as a real value.
    return {GetInt("appOpenAds", -1), GetInt("time_load_startapp", -1), GetInt("ads_interval_android", -1),
            GetInt("android_banner_on", -1)};
}

class RemoteConfigTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // These callbacks are static and capture the fixture, so they are set anew for each test
        // and must not be called after it ends.
        RemoteConfigControl::onCheckBanner = [this] { calls.push_back("CheckBanner"); };
        RemoteConfigControl::onHideBanner = [this] { calls.push_back("HideBanner"); };
        // The arguments arrive in the order time between steps, pause time, time to change the
        // flag. The starting value of -1 for each shows whether the callback ran at all.
        RemoteConfigControl::onAppOpenTiming = [this](double a, double b, double c) { timing = {a, b, c}; };
    }

    // The start-up scene's surviving services object.
    RemoteConfigControl* Launch() {
        auto* object = engine::GameObject::Create("AnalyticsServices");
        setup = object->AddComponent<AnalyticsSetupManager>();
        holder = object->AddComponent<RemoteConfigControl>();
        // Set before time is stepped, so that even the fastest fetch finds it in place. Launching
        // again replaces the setup and holder pointers but keeps the counter and the recorded
        // calls.
        holder->OnFetchDone = [this] { ++fetchesDone; };
        return holder;
    }

    // An earlier run fetched and activated this document, so its values are the active ones
    // when this run's fetch completes.
    void ActivatedInAnEarlierRun(const std::string& json) {
        Serve(json);
        // The steps after each request give it time to complete. Activating before the fetch has
        // finished would leave the document inactive.
        remote->FetchAsync(std::chrono::seconds(0), {});
        world.Step(2);
        remote->ActivateAsync({});
        world.Step(2);
    }

    std::vector<std::string> calls;
    std::tuple<double, double, double> timing{-1, -1, -1};
    int fetchesDone = 0;
    AnalyticsSetupManager* setup = nullptr;
    RemoteConfigControl* holder = nullptr;
};

TEST_F(RemoteConfigTest, FetchedValuesAreTruncatedAppliedCachedAndHandedOn) {
    // The document mixes numbers and numeric strings on purpose: "3" has to arrive as 3, and 40.9
    // has to become 40 by truncation, not 41 by rounding. The timing values stay fractional, so
    // 20.5 is handed on unchanged.
    ActivatedInAnEarlierRun(
        R"({"appOpenAds": 0, "time_load_startapp": "3", "ads_interval_android": 40.9, "android_banner_on": 2,
              "m_AoaTimeBetweenStep": 20.5, "m_AoaPauseTimeNeedToShowAds": "30", "m_AoaTimeNeedToChangeFlag": 5})");
    Launch();
    world.StepSeconds(0.5f);

    EXPECT_TRUE(holder->isServiceInitialized);
    EXPECT_TRUE(holder->isDataFetched);
    EXPECT_EQ(Read(*holder), (Fields{0, 3, 40, 2}));
    EXPECT_EQ(Cached(), (Fields{0, 3, 40, 2}));
    EXPECT_EQ(timing, std::make_tuple(20.5, 30.0, 5.0));
    EXPECT_EQ(holder->m_AoaTimeBetweenStep, 20.5);
    // A banner switch other than 1 hides the banner after a fetch.
    EXPECT_EQ(calls, std::vector<std::string>{"HideBanner"});
    EXPECT_EQ(fetchesDone, 1);
    EXPECT_TRUE(world.Logged(LogType::Log, "RemoteConfig configured and ready!"));
    EXPECT_TRUE(world.Logged(LogType::Log, "Fetching data..."));
    EXPECT_TRUE(world.Logged(LogType::Log, "Fetch completed successfully!"));
    EXPECT_TRUE(world.console().ContainsText("Remote data loaded and ready (last fetch time "));
}

TEST_F(RemoteConfigTest, BannerSwitchOfOneRecreatesTheBanner) {
    ActivatedInAnEarlierRun(
        R"({"android_banner_on": 1, "m_AoaTimeBetweenStep": 1, "m_AoaPauseTimeNeedToShowAds": 2,
              "m_AoaTimeNeedToChangeFlag": 3})");
    Launch();
    world.StepSeconds(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"CheckBanner"});
}

TEST_F(RemoteConfigTest, CacheIsLoadedAndRegisteredAsDefaultsOnlyOnceTheSdkIsUsable) {
    SetInt("ads_interval_android", 40);
    SetInt("appOpenAds", 0);
    Set("analytics.dependency_latency", "0.2");
    // The slow fetch cannot complete within this test, so whatever changes in the fields comes
    // from the preferences alone.
    Set("remote_config.latency", "10");
    Launch();
    world.Step();
    EXPECT_EQ(Read(*holder), (Fields{1, 6, 25, 1})) << "before the check the component values are in force";

    // This passes the check's 0.2 seconds. The stored 0 and 40 then replace the component's 1 and
    // 25, while the two keys without a stored value stay at 6 and 1.
    world.StepSeconds(0.3f);
    ASSERT_TRUE(holder->isServiceInitialized);
    EXPECT_FALSE(holder->isDataFetched);
    EXPECT_EQ(Read(*holder), (Fields{0, 6, 40, 1}));
    // Exact equality also shows that the three app-open timing keys are not registered.
    const std::map<std::string, double> registered{
        {"appOpenAds", 0}, {"time_load_startapp", 6}, {"ads_interval_android", 40}, {"android_banner_on", 1}};
    EXPECT_EQ(remote->defaults(), registered);
}

TEST_F(RemoteConfigTest, KeysMissingOnTheServerFallBackToTheRegisteredCache) {
    SetInt("time_load_startapp", 8);
    ActivatedInAnEarlierRun(R"({"ads_interval_android": 30})");
    Launch();
    world.StepSeconds(0.5f);
    // Only 30 comes from the server. The 8 comes from the preferences by way of the registered
    // defaults, and both 1s are the component's own. Applying the fetch stores all four, including
    // keys that had no stored value before.
    EXPECT_EQ(Read(*holder), (Fields{1, 8, 30, 1}));
    EXPECT_EQ(Cached(), (Fields{1, 8, 30, 1}));
    // The app-open keys have no default: the holder keeps and hands on its own values.
    EXPECT_EQ(timing, std::make_tuple(15.0, 15.0, 10.0));
    EXPECT_TRUE(world.Logged(
        LogType::Warning, "RemoteConfig: \"m_AoaTimeBetweenStep\" has no value; keeping the previous one"));
}

struct BadValue {
    const char* name;
    const char* json;  // the served value of "ads_interval_android"
    const char* warning;
};

class RemoteValueNotANumber : public RemoteConfigTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(RemoteValueNotANumber, KeepsThatKeysValueWarnsAndAppliesTheOthers) {
    // 33 is neither the component's 25 nor a served value, so finding it afterwards proves that
    // the previous value was kept and not reset.
    SetInt("ads_interval_android", 33);
    // The case's text is pasted into the document as it stands, so string cases bring their own
    // quotation marks.
    ActivatedInAnEarlierRun(std::string(R"({"appOpenAds": 0, "time_load_startapp": 9, "android_banner_on": 1,
                          "m_AoaTimeBetweenStep": 1, "m_AoaPauseTimeNeedToShowAds": "soon",
                          "m_AoaTimeNeedToChangeFlag": 3, "ads_interval_android": )") +
                            GetParam().json + "}");
    Launch();
    world.StepSeconds(0.5f);

    EXPECT_EQ(Read(*holder), (Fields{0, 9, 33, 1}));
    EXPECT_EQ(Cached(), (Fields{0, 9, 33, 1}));
    EXPECT_TRUE(world.Logged(LogType::Warning,
                             std::string("RemoteConfig: \"ads_interval_android\" ") + GetParam().warning))
        << "the warning names the key";
    EXPECT_TRUE(world.Logged(
        LogType::Warning,
        "RemoteConfig: \"m_AoaPauseTimeNeedToShowAds\" is not a number; keeping the previous value"));
    // The middle value was "soon" and stays at the holder's 15, while its neighbours take the
    // served 1 and 3. One bad key does not hold back the rest.
    EXPECT_EQ(timing, std::make_tuple(1.0, 15.0, 3.0));
    EXPECT_TRUE(holder->isDataFetched);
    EXPECT_EQ(calls, std::vector<std::string>{"CheckBanner"});
}

// Some cases would slip through a careless conversion. "4O" ends in a letter and "40,5" would stop
// at the comma, both giving 40, while "1e999" overflows to infinity and "nan" is accepted by
// common parsers. 3e10 is a proper number but exceeds the largest 32-bit int, 2147483647, so it
// gets a different warning.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteValueNotANumber,
    ::testing::Values(BadValue{"Word", R"("soon")", "is not a number; keeping the previous value"},
                      BadValue{"Empty", R"("")", "is not a number; keeping the previous value"},
                      BadValue{"DigitsAndLetters", R"("4O")", "is not a number; keeping the previous value"},
                      BadValue{"DecimalComma", R"("40,5")", "is not a number; keeping the previous value"},
                      BadValue{"Infinite", R"("1e999")", "is not a number; keeping the previous value"},
                      BadValue{"NotANumber", R"("nan")", "is not a number; keeping the previous value"},
                      BadValue{"BeyondInt", "3e10", "= 3e+10 is out of range; keeping the previous value"}),
    [](const auto& test) { return std::string(test.param.name); });

// A case names one setting that spoils the fetch, plus the two lines it should leave in the log:
// one about the finished task and one about the fetch status.
struct FailedFetch {
    const char* name;
    const char* setting;
    const char* value;
    const char* taskLine;
    const char* statusLine;      // a prefix
    const char* errorLine = "";  // the error line the failure provokes, if any
};

class FetchNotApplied : public RemoteConfigTest, public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(FetchNotApplied, LogsWhyAndLeavesTheCachedValuesInForce) {
    if (*GetParam().errorLine) world.ExpectLogged(GetParam().errorLine);
    // The three possible sources give different numbers: 40 is stored, 99 is served and 25 is the
    // component's own. The expected 40 therefore identifies the cache.
    SetInt("ads_interval_android", 40);
    Serve(R"({"ads_interval_android": 99})");
    Set(GetParam().setting, GetParam().value);
    Launch();
    world.StepSeconds(0.5f);

    EXPECT_TRUE(world.Logged(LogType::Log, GetParam().taskLine));
    EXPECT_TRUE(world.console().ContainsText(GetParam().statusLine));
    EXPECT_EQ(Read(*holder), (Fields{1, 6, 40, 1}));
    EXPECT_FALSE(holder->isDataFetched);
    // A different key is checked because the interval was stored by the test itself. An applied
    // fetch would have written this one too.
    EXPECT_FALSE(HasKey("appOpenAds")) << "nothing is written";
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(fetchesDone, 1) << "OnFetchDone runs whatever the outcome";
}

// In the pending case the task itself completes, yet the status says the fetch is not done. Values
// must be applied only when both agree, so testing the task alone would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchNotApplied,
    ::testing::Values(FailedFetch{"Error", "remote_config.failure", "error", "Fetch encountered an error.",
                                  "Fetch failed for unknown reason"},
                      FailedFetch{"Cancelled", "remote_config.failure", "cancel", "Fetch canceled.",
                                  "Fetch failed for unknown reason"},
                      FailedFetch{"Pending", "remote_config.failure", "pending",
                                  "Fetch completed successfully!", "Latest Fetch call still pending."},
                      FailedFetch{"Throttled", "remote_config.throttle_seconds", "3600",
                                  "Fetch encountered an error.", "Fetch throttled until 2"},
                      FailedFetch{"UnreadableFile", "remote_config.file", "/nonexistent/remote.json",
                                  "Fetch encountered an error.", "Fetch failed for unknown reason",
                                  "setting remote_config.file: cannot read /nonexistent/remote.json"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RemoteConfigTest, FreshInstallWithoutNetworkKeepsTheDefaultsAllRun) {
    Set("remote_config.failure", "error");
    Launch();
    // Five seconds are far more than the other tests need for a fetch, so the defaults hold after
    // the failure and not just until it.
    world.StepSeconds(5);
    EXPECT_EQ(Read(*holder), (Fields{1, 6, 25, 1}));
}

TEST_F(RemoteConfigTest, AValueCachedInOneRunIsInForceAtTheNextLaunch) {
    ActivatedInAnEarlierRun(R"({"ads_interval_android": 40.9})");
    Launch();
    world.StepSeconds(0.5f);
    ASSERT_EQ(GetInt("ads_interval_android"), 40);
    // The object is gone after the next step, so the holder pointer must not be used until the
    // second launch assigns it again.
    engine::Object::Destroy(holder->gameObject());
    world.Step();

    // With this latency the second run's fetch is still open after half a second, so the 40 can
    // only have come from the preferences written by the first run.
    Set("remote_config.latency", "10");
    Launch();
    world.StepSeconds(0.5f);
    EXPECT_FALSE(holder->isDataFetched);
    EXPECT_EQ(holder->ads_interval_android, 40);
}

TEST_F(RemoteConfigTest, ANewlyFetchedValueTakesEffectAtTheNextAppliedFetch) {
    Serve(R"({"ads_interval_android": 40, "android_banner_on": 0})");
    Launch();
    world.StepSeconds(0.5f);
    ASSERT_TRUE(holder->isDataFetched);
    // The fetch succeeded, but the document was not yet active when the fields were read. They
    // show the registered defaults, and the banner switch of 1 among them leads to the CheckBanner
    // call.
    EXPECT_EQ(Read(*holder), (Fields{1, 6, 25, 1})) << "the activation is started, not waited for";
    EXPECT_EQ(Cached(), (Fields{1, 6, 25, 1})) << "the cache keeps the values read";
    EXPECT_EQ(calls, std::vector<std::string>{"CheckBanner"});
    engine::Object::Destroy(holder->gameObject());
    world.Step();

    Launch();
    world.StepSeconds(0.5f);
    // The first run's activation has finished by now, so this run's fetch reads 40 and 0 as the
    // active values.
    EXPECT_EQ(Read(*holder), (Fields{1, 6, 40, 0}));
    EXPECT_EQ(Cached(), (Fields{1, 6, 40, 0}));
}

TEST_F(RemoteConfigTest, AFetchCompletingAfterTheHolderIsGoneIsDropped) {
    Set("remote_config.latency", "1");
    Serve(R"({"ads_interval_android": 50})");
    Launch();
    world.Step(3);
    // Makes sure the start-up got as far as the fetch. Otherwise the missing key below would prove
    // nothing.
    ASSERT_TRUE(holder->isServiceInitialized);
    engine::Object::Destroy(holder->gameObject());
    // Runs past the one-second latency, so the fetch completes while its holder no longer exists.
    // Nothing may be stored and no destroyed object may be used.
    world.StepSeconds(2);
    EXPECT_FALSE(RemoteConfigControl::instance);
    EXPECT_FALSE(HasKey("ads_interval_android"));
}

// The newest holder takes over the shared instance, unlike the setup manager, where the first one
// stays. A repeated launch relies on this.
TEST_F(RemoteConfigTest, ALaterHolderReplacesTheInstance) {
    auto* first = engine::GameObject::Create("A")->AddComponent<RemoteConfigControl>();
    EXPECT_EQ(RemoteConfigControl::instance.get(), first);
    auto* second = engine::GameObject::Create("B")->AddComponent<RemoteConfigControl>();
    EXPECT_EQ(RemoteConfigControl::instance.get(), second);
}

}  // namespace
