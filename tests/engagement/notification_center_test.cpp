#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engagement_fixture.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "sdk/notifications/device_clock.h"
#include "sdk/notifications/list_pending.h"

using engine::LogType;

namespace {

class NotificationCenterTest : public EngagementFixture {
protected:
    // Runs before the base destructor, while dir is still alive. The error_code overload keeps a
    // failed removal from throwing out of a destructor.
    ~NotificationCenterTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // The base SetUp goes first, since it builds the world and services; the clock is then fixed
    // for the whole test.
    void SetUp() override {
        EngagementFixture::SetUp();
        std::filesystem::create_directories(dir);
        Set("notifications.clock", "2026-06-10 09:30");
    }

    // localTime must be well formed, because the parsed value is dereferenced without a check. The
    // group is "daily", so a test has to register that channel before the centre accepts the
    // result.
    static platform::LocalNotification At(const std::string& localTime, std::string body = "Come and play!") {
        platform::LocalNotification n;
        n.title = "Lexibo";
        n.body = std::move(body);
        n.group = "daily";
        n.deliveryTime = *sdk::ParseLocalTime(localTime);
        return n;
    }

    // Process id and test name keep parallel runs apart. A parameterised test's name contains a
    // slash, which makes a nested folder, hence create_directories in SetUp.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                ("lexibo-notifications-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(NotificationCenterTest, ScheduledNotificationsShareThePreferenceFileAndAreListed) {
    {
        // The preference store and the centre are open on the same folder at once and write in
        // turn. The scope closes both before the file is reopened, so the checks read what reached
        // the disk.
        engine::SqlitePreferenceStore prefs(dir / "prefs.db");
        prefs.SetInt("monthNoti", 6);
        prefs.Save();
        sdk::NotificationCenterStandIn centre(dir.string());
        centre.Initialize(Channel("daily"));
        ASSERT_TRUE(centre.ScheduleNotification(At("2026-06-11 21:00", "Two\nlines")));
        ASSERT_TRUE(centre.ScheduleNotification(At("2026-06-11 12:00")));
        // Accepted, although 12:00 on the 9th is before the fixed clock; it counts as delivered
        // and must be absent from the list.
        ASSERT_TRUE(centre.ScheduleNotification(At("2026-06-09 12:00", "already shown")));
        prefs.SetInt("YeahNoti", 2026);
        prefs.Save();
    }
    engine::SqlitePreferenceStore reopened(dir / "prefs.db");
    EXPECT_EQ(reopened.GetInt("monthNoti"), 6);
    EXPECT_EQ(reopened.GetInt("YeahNoti"), 2026);

    std::ostringstream out, errors;
    EXPECT_TRUE(sdk::ListPendingNotifications(dir.string(), out, errors));
    // Rows come in order of delivery, not of scheduling: 12:00 was added second but is printed
    // first. The line break in the body turns into a space, which keeps one notification to one
    // row.
    EXPECT_EQ(out.str(),
              "2026-06-11 12:00:00 CEST\tLexibo\tCome and play!\tdaily\n"
              "2026-06-11 21:00:00 CEST\tLexibo\tTwo lines\tdaily\n");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(NotificationCenterTest, AFolderWithoutADatabaseHasNothingPending) {
    std::ostringstream out, errors;
    EXPECT_TRUE(sdk::ListPendingNotifications((dir / "nowhere").string(), out, errors));
    EXPECT_EQ(out.str(), "");
    {
        // The second case: a database exists, but only preferences were ever written to it.
        // Listing must still succeed with no rows.
        engine::SqlitePreferenceStore prefs(dir / "prefs.db");
        prefs.SetInt("rate", 1);
        prefs.Save();
    }
    EXPECT_TRUE(sdk::ListPendingNotifications(dir.string(), out, errors)) << errors.str();
    EXPECT_EQ(out.str(), "");
}

TEST_F(NotificationCenterTest, AFileThatIsNoDatabaseIsReported) {
    world.ExpectLogged("prefs.db': file is not a database");
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the listing opens the file.
    std::ofstream(dir / "prefs.db") << "not a database at all, just some words long enough to be read";
    std::ostringstream out, errors;
    EXPECT_FALSE(sdk::ListPendingNotifications(dir.string(), out, errors));
    EXPECT_NE(errors.str().find("prefs.db"), std::string::npos) << errors.str();
}

TEST_F(NotificationCenterTest, AChannelNobodyRegisteredDropsItsNotifications) {
    // Initialize has not been called here, so no channel is known and scheduling returns false.
    EXPECT_FALSE(notifications->ScheduleNotification(At("2026-06-11 12:00")));
    EXPECT_TRUE(world.Logged(
        LogType::Error, "notifications: channel 'daily' is not registered; the notification is dropped"));
}

struct FaultCase {
    const char* name;
    const char* key;
    const char* value;
};

class CentreFault : public NotificationCenterTest, public ::testing::WithParamInterface<FaultCase> {};

// The switch is set before the manager exists, so its only attempt to schedule meets the fault.
// The month is stored all the same: 6 for June, with nothing pending.
TEST_P(CentreFault, NothingIsScheduledAndTheAppGoesOn) {
    Set(GetParam().key, GetParam().value);
    auto* manager = engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    manager->data = std::make_shared<NotificationConfig>();
    NotificationConfig::NotiData daily;
    daily.channelID = "daily";
    daily.notiType = NotiType::DAILY_9_PM;
    manager->data->dataList = {daily};
    manager->contents = {"Come and play!"};
    world.Step(2);
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("monthNoti"), 6) << "the month counts as scheduled";
}

INSTANTIATE_TEST_SUITE_P(Switches, CentreFault,
                         ::testing::Values(FaultCase{"PermissionDenied", "notifications.permission",
                                                     "denied"},
                                           FaultCase{"NoNotificationObject", "notifications.create", "fail"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(NotificationCenterTest, TheAppIsOpenedFromTheLatestDeliveredNotificationOnlyWhenSetSo) {
    notifications->Initialize(Channel("daily"));
    // With the clock at 09:30 on the 10th, the two from the 9th are delivered and the one for
    // 21:00 today is pending. The later of the delivered pair, 21:00, is the one reported as
    // having opened the app.
    notifications->ScheduleNotification(At("2026-06-09 12:00", "older"));
    notifications->ScheduleNotification(At("2026-06-09 21:00", "latest"));
    notifications->ScheduleNotification(At("2026-06-10 21:00", "pending"));
    EXPECT_FALSE(notifications->GetLastNotificationIntent());
    Set("notifications.opened_from", "last");
    const auto intent = notifications->GetLastNotificationIntent();
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->notification.body, "latest");
    // Clears delivered notifications only; the pending one stays.
    notifications->RemoveAllDisplayedNotifications();
    EXPECT_TRUE(notifications->Delivered().empty());
    EXPECT_EQ(notifications->Pending().size(), 1u);
}

TEST_F(NotificationCenterTest, AClockSettingThatIsNoTimeIsNamed) {
    Set("notifications.clock", "tomorrow");
    notifications->DeviceTime();
    EXPECT_TRUE(world.Logged(LogType::Error,
                             "setting notifications.clock: 'tomorrow' is not a local time like "
                             "2026-03-29 09:30; using the machine clock"));
    // Out-of-range values are refused, not carried over: 30 February does not become 2 March, nor
    // 24:00 the next midnight. A T separator and seconds are accepted.
    EXPECT_FALSE(sdk::ParseLocalTime("2026-02-30 10:00"));
    EXPECT_FALSE(sdk::ParseLocalTime("2026-06-10 24:00"));
    EXPECT_TRUE(sdk::ParseLocalTime("2026-06-10T10:00:30"));
}

}  // namespace
