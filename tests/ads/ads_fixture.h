/*
 * Gives each ad test a world in which nothing from the ad network arrives until the test asks for
 * it. The constructor writes a full set of valid settings; a test changes some of them and then
 * calls StartServices, which creates the components that read them. From then on the helpers
 * complete one network event at a time and step the world so that the components can react.
 * Analytics, attribution and toasts share one journal, which keeps their relative order. The
 * component pointers are null until StartServices has run.
 */
#pragma once
// The ad service in a test world: the local ad network driven step by step, and recording
// stand-ins for analytics, attribution and the device, all writing to one journal so tests can
// check which events each path sends and in which order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_interstitial_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/remote_config_control.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "sdk/ads/install_ads.h"
#include "support/test_world.h"

namespace ads_testing {

// 86 characters long. The build value tests cut one character off to get a key that is refused.
inline constexpr const char* kSdkKey =
    "Zq3-x_9LmN0pQr7sTuVwXyZaBcDeFgHiJkLmNoPqRsTuVwXyZ012345678-9_abcdefghijklmnopqrstuvwxy";
// The four mediation units are 16 lower-case hexadecimal digits each, and all differ, so a unit
// identifies its ad in the network's calls.
inline constexpr const char* kInterstitial = "0a1b2c3d4e5f6071";
inline constexpr const char* kRewarded = "1b2c3d4e5f607182";
inline constexpr const char* kBanner = "2c3d4e5f60718293";
inline constexpr const char* kMrec = "3d4e5f60718293a4";
// The second network's units have another shape: a prefix, 16 digits, a slash and 10 digits.
inline constexpr const char* kFallback = "ca-app-pub-1234567890123456/1111111111";
inline constexpr const char* kAppOpen = "ca-app-pub-1234567890123456/2222222222";

// Shared by the recording stand-ins: "attribution:<name>", "<event>:<placement>" for ad events,
// "<event>" for others, "toast:<text>".
struct Journal {
    std::vector<std::string> lines;
    void Clear() { lines.clear(); }
    // Counts whole-line matches, so "inter_ad" does not count "inter_ad:next_video".
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    // True when `expected` appear in this order (other lines may come between).
    bool InOrder(const std::vector<std::string>& expected) const {
        // `at` is the number of expected lines found so far, and each journal line can satisfy one
        // at most. With lines a, b, c and expected a, c it goes 1, 1, 2 and the result is true. A
        // line expected twice must have been written twice, and an empty list is always in order.
        std::size_t at = 0;
        for (const auto& line : lines) {
            if (at < expected.size() && line == expected[at]) ++at;
        }
        return at == expected.size();
    }
};

class RecordingAnalytics : public platform::AnalyticsSdk {
public:
    explicit RecordingAnalytics(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)> onDone) override {
        // Answers before returning, so start-up code waiting for the dependency check goes on
        // within the same call.
        onDone(platform::DependencyStatus::Available);
    }
    const platform::AnalyticsApp* DefaultInstance() override { return &app_; }
    void LogEvent(const std::string& name,
                  const std::vector<platform::AnalyticsParameter>& parameters) override {
        std::string line = name;
        for (const auto& p : parameters) {
            // Only the placement reaches the journal; other parameters are dropped. The value must
            // hold a string, as std::get throws for any other type.
            if (p.name == "placement") line += ":" + std::get<std::string>(p.value);
        }
        journal_->lines.push_back(line);
    }

private:
    std::shared_ptr<Journal> journal_;
    platform::AnalyticsApp app_{"test"};
};

class RecordingAttribution : public platform::AttributionSdk {
public:
    explicit RecordingAttribution(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void SendEvent(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>&) override {
        journal_->lines.push_back("attribution:" + name);
    }

private:
    std::shared_ptr<Journal> journal_;
};

class FakeDevice : public platform::DeviceServices {
public:
    explicit FakeDevice(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    platform::NetworkReachability internetReachability() const override { return reachability; }
    void ShowToast(const std::string& message) override { journal_->lines.push_back("toast:" + message); }
    bool OpenURL(const std::string&) override { return true; }
    bool OpenWifiSettings() override { return true; }
    std::string packageIdentifier() const override { return "test.lexibo"; }
    std::string productName() const override { return "Lexibo"; }

    // Public so that a test can change the connection through `device` while the services are
    // running.
    platform::NetworkReachability reachability = platform::NetworkReachability::ReachableViaLocalArea;

private:
    std::shared_ptr<Journal> journal_;
};

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        // Settings are shared by the whole process, so leftovers are cleared before the valid
        // values go in. A test replaces single values with SetFile before StartServices.
        engine::Settings::Reset();
        SetFile("ads.sdk_key", kSdkKey);
        SetFile("ads.interstitial_unit", kInterstitial);
        SetFile("ads.rewarded_unit", kRewarded);
        SetFile("ads.banner_unit", kBanner);
        SetFile("ads.mrec_unit", kMrec);
        SetFile("ads.fallback_interstitial_unit", kFallback);
        SetFile("ads.app_open_unit", kAppOpen);
        SetFile("ads.step_mode", "true");
        world.LoadEmpty();
    }
    ~AdsFixture() override {
        network.reset();
        engine::Settings::Reset();
    }

    static void SetFile(const std::string& key, const std::string& value) {
        engine::Settings::SetFromFile(key, value);
    }
    static void Set(const std::string& key, const std::string& value) {
        // A failed assertion leaves only this helper, not the test that called it. The same holds
        // for the assertions in the loading helpers below.
        ASSERT_TRUE(engine::Settings::SetOverride(key, value)) << key;
    }

    // Installs the stand-ins and makes the start-up services, as the start-up scene does.
    void StartServices(bool engaged = true, bool fallbackFirst = false) {
        network = sdk::InstallAdStandIns(true);
        platform::Services::Install<platform::AnalyticsSdk>(std::make_shared<RecordingAnalytics>(journal));
        platform::Services::Install<platform::AttributionSdk>(
            std::make_shared<RecordingAttribution>(journal));
        device = std::make_shared<FakeDevice>(journal);
        platform::Services::Install<platform::DeviceServices>(device);
        // Written before the components are created, so they find the preference when they start.
        if (engaged) engine::PlayerPrefs::SetInt("done_ads", 1);
        auto* object = engine::GameObject::Create("Services");
        config = object->AddComponent<RemoteConfigControl>();
        object->AddComponent<AnalyticsManager>();
        // The order of creation is the order of the two managers on the object, which lets a test
        // start either one first.
        if (fallbackFirst) fallback = object->AddComponent<FallbackInterstitialManager>();
        ads = object->AddComponent<AdsManager>();
        if (!fallbackFirst) fallback = object->AddComponent<FallbackInterstitialManager>();
        appOpen = object->AddComponent<AppOpenAdManager>();
        // One frame lets the new components start, and the app-open ad is already being requested
        // after it.
        world.Step();
    }

    // The mediation SDK reports ready and the interstitial (and optionally the others) load.
    void InitMediation() {
        // Returns false when the SDK was never started, as happens with a bad build value.
        ASSERT_TRUE(network->CompleteInit());
        world.Step();
    }
    void LoadInterstitial(bool filled = true) {
        // With `filled` false the request ends as a load failure instead of an ad.
        ASSERT_TRUE(network->CompleteLoad(kInterstitial, filled));
        world.Step();
    }
    void LoadFallback(bool filled = true) {
        ASSERT_TRUE(network->CompleteLoad(kFallback, filled));
        world.Step(2);
    }
    void LoadAppOpen(bool filled = true) {
        ASSERT_TRUE(network->CompleteLoad(kAppOpen, filled));
        world.Step();
    }
    // Finishes start-up with every ad loaded.
    void ReadyEverything() {
        // Mediation comes first because its units are requested only once it is ready. The
        // rewarded request follows a little later, hence the 0.4 seconds before it is completed.
        // The banner and the medium rectangle are left unloaded.
        InitMediation();
        LoadInterstitial();
        LoadFallback();
        LoadAppOpen();
        world.StepSeconds(0.4f);
        ASSERT_TRUE(network->CompleteLoad(kRewarded));
        world.Step();
    }
    void BackToForeground() {
        world.world().Pause(true);
        // The frame between the two calls lets the components see the pause before the return.
        world.Step();
        world.world().Pause(false);
        world.Step();
    }

    // A continuation that counts its runs.
    std::function<void()> Counter(int& runs) {
        // Holds a reference to `runs`, so the counter must outlive every callback that could still
        // run.
        return [&runs] { ++runs; };
    }

    // Declared first and therefore destroyed last, after the other members have released their
    // shares. The plain component pointers below refer to objects living in this world.
    testing_world::TestWorld world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<sdk::LocalAdNetwork> network;
    std::shared_ptr<FakeDevice> device;
    RemoteConfigControl* config = nullptr;
    AdsManager* ads = nullptr;
    FallbackInterstitialManager* fallback = nullptr;
    AppOpenAdManager* appOpen = nullptr;
};

}  // namespace ads_testing
