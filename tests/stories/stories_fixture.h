#pragma once
// The story side in a test world: a small content pack written once per test program (an
// ABC entry of three clips and a words entry of two), the local ad network in step mode so no
// ad loads unless a test completes it, and recording stand-ins for analytics and the device.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics.h"
#include "platform/device.h"
#include "sdk/ads/local_ad_network.h"
#include "support/test_world.h"

namespace stories_testing {

inline constexpr const char* kAppOpen = "ca-app-pub-1234567890123456/2222222222";
inline constexpr const char* kInterstitial = "0a1b2c3d4e5f6071";

struct SentEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class RecordingAnalytics : public platform::AnalyticsSdk {
public:
    void CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)> onDone) override {
        onDone(platform::DependencyStatus::Available);
    }
    const platform::AnalyticsApp* DefaultInstance() override { return &app_; }
    void LogEvent(const std::string& name,
                  const std::vector<platform::AnalyticsParameter>& parameters) override;

    std::vector<SentEvent> events;

private:
    platform::AnalyticsApp app_{"test"};
};

class RecordingDevice : public platform::DeviceServices {
public:
    platform::NetworkReachability internetReachability() const override {
        return platform::NetworkReachability::ReachableViaLocalArea;
    }
    void ShowToast(const std::string&) override {}
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool OpenWifiSettings() override { return true; }
    std::string packageIdentifier() const override { return "test.lexibo&x=1"; }
    std::string productName() const override { return "Lexibo"; }

    std::vector<std::string> opened;
};

// Writes the pack into `root`: pack.json, catalogue.json, sounds.json, notifications.json and
// their media. `catalogue` replaces the catalogue's text when given.
void WritePack(const std::filesystem::path& root, const std::string& catalogue = {});
// A catalogue entry's JSON with `clips` clip paths (those of the written pack) and `titles`.
std::string EntryJson(int index, const std::string& mode, int clips, int titles);

class StoriesTest : public ::testing::Test {
protected:
    StoriesTest();
    ~StoriesTest() override;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static const std::filesystem::path& PackRoot();

    // Loads the start-up scene of the real build list and steps until "Main" is up.
    void LaunchToMenu();
    // From the menu: taps the entry row and steps until the story plays its first clip.
    void OpenEntry(int index);
    // Runs frames until the active scene is `name`, at most `seconds`.
    bool StepUntilScene(const std::string& name, float seconds = 15);
    void Tap(const std::string& name);
    // The test clips last one second; the end-of-clip panel comes up after it.
    void WaitForClipEnd() { world.StepSeconds(1.2f); }

    testing_world::TestWorld world;
    std::shared_ptr<sdk::LocalAdNetwork> network;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
};

}  // namespace stories_testing
