#pragma once
// A test world with this machine's analytics, attribution, remote-config and device stand-ins
// installed, answering at once (no latency) unless a test says otherwise.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "analytics/remote_config_control.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "sdk/analytics/analytics_stand_in.h"
#include "sdk/attribution/attribution_stand_in.h"
#include "sdk/device/device_stand_in.h"
#include "sdk/remote_config/remote_config_stand_in.h"
#include "support/test_world.h"

class AnalyticsFixture : public ::testing::Test {
protected:
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~AnalyticsFixture() override {
        engine::Settings::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void SetUp() override {
        world.LoadEmpty();
        platform::Services::Install<platform::AnalyticsSdk>(analytics);
        platform::Services::Install<platform::AttributionSdk>(attribution);
        platform::Services::Install<platform::RemoteConfigSdk>(remote);
        platform::Services::Install<platform::DeviceServices>(device);
        Set("analytics.dependency_latency", "0");
        Set("remote_config.latency", "0");
        std::filesystem::create_directories(dir_);
    }

    // An undeclared key fails the test, so a mistyped setting cannot pass unnoticed.
    static void Set(const std::string& key, const std::string& value) {
        ASSERT_TRUE(engine::Settings::SetOverride(key, value)) << key << " is not declared";
    }

    // Makes the server serve this JSON document.
    void Serve(const std::string& json) {
        const auto path = dir_ / "remote.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the setting points to it.
        std::ofstream(path) << json;
        Set("remote_config.file", path.string());
    }

    std::filesystem::path dir() const { return dir_; }

    // Runs before the stand-ins below declare their settings.
    struct FreshGlobals {
        FreshGlobals() { engine::Settings::Reset(); }
    } fresh_;
    testing_world::TestWorld world;
    std::shared_ptr<sdk::AnalyticsStandIn> analytics = std::make_shared<sdk::AnalyticsStandIn>();
    std::shared_ptr<sdk::AttributionStandIn> attribution = std::make_shared<sdk::AttributionStandIn>();
    std::shared_ptr<sdk::RemoteConfigStandIn> remote = std::make_shared<sdk::RemoteConfigStandIn>();
    std::shared_ptr<sdk::DeviceStandIn> device = std::make_shared<sdk::DeviceStandIn>();

private:
    // Process id and test name keep parallel runs apart.
    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) /
                                 ("lexibo-analytics-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};
