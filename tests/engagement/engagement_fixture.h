#pragma once
// A test world with the notification centre (in memory), the store review and a device whose
// opened links are recorded; local time is Berlin's, so the clock-change days are known.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engagement/notification_manager.h"
#include "engagement/store_link.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "sdk/device/device_stand_in.h"
#include "sdk/notifications/notification_center_stand_in.h"
#include "sdk/store_review/store_review_stand_in.h"
#include "support/test_world.h"

class RecordingDevice : public sdk::DeviceStandIn {
public:
    bool OpenURL(const std::string& url) override {
        urls.push_back(url);
        return DeviceStandIn::OpenURL(url);
    }
    bool OpenWifiSettings() override {
        ++wifiOpened;
        return DeviceStandIn::OpenWifiSettings();
    }
    std::vector<std::string> urls;
    int wifiOpened = 0;
};

class EngagementFixture : public ::testing::Test {
protected:
    EngagementFixture() {
        const char* tz = std::getenv("TZ");
        // Copied, because the setenv call below may invalidate the pointer getenv returned.
        if (tz) savedTz_ = tz;
        hadTz_ = tz != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    ~EngagementFixture() override {
        engine::Settings::Reset();
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    void SetUp() override {
        world.LoadEmpty();
        platform::Services::Install<platform::LocalNotifications>(notifications);
        platform::Services::Install<platform::StoreReviewSdk>(review);
        platform::Services::Install<platform::DeviceServices>(device);
        // Set fails on an undeclared key, so StoreLink::Declare runs before the store link is
        // given a value.
        Set("device.launch", "never");
        Set("app.package_id", "org.example.lexibo");
        Set("app.product_name", "Lexibo");
        StoreLink::Declare();
        Set("store.app_details_link", "https://store.example/details?id=");
    }

    // A channel registered straight with the centre.
    static std::vector<platform::NotificationChannel> Channel(const std::string& id) {
        platform::NotificationChannel channel;
        channel.id = id;
        return {channel};
    }

    static void Set(const std::string& key, const std::string& value) {
        // A failing ASSERT returns from Set only; the calling test carries on.
        ASSERT_TRUE(engine::Settings::SetOverride(key, value)) << key << " is not declared";
    }

    // Members are built in declaration order, so this one must stay above world for the settings
    // to be reset first.
    struct FreshGlobals {
        FreshGlobals() { engine::Settings::Reset(); }
    } fresh_;
    testing_world::TestWorld world;
    std::shared_ptr<sdk::NotificationCenterStandIn> notifications =
        std::make_shared<sdk::NotificationCenterStandIn>("");
    std::shared_ptr<sdk::StoreReviewStandIn> review = std::make_shared<sdk::StoreReviewStandIn>();
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();

private:
    std::string savedTz_;
    bool hadTz_ = false;
};
