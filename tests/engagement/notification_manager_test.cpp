/*
 * Checks which notifications NotificationManager leaves pending for the rest of a month, given a
 * start time, the stored month and year, and its configuration. A test sets the clock and any
 * preferences, creates the manager, fills its data and texts, and steps the world once so that it
 * runs; the results are then read from the shared notification centre. Expected hours are local
 * Berlin hours. WeekendPlan is also tested alone, without a world.
 */
#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engagement_fixture.h"
#include "sdk/notifications/device_clock.h"

using engine::LogType;

namespace {

// Builds a new config on each call, so a test may alter its own copy. The order of entries
// matters: the channel test changes index 1, the 21:00 kind. Two kinds share the "daily" channel
// and four share "weekend".
std::shared_ptr<NotificationConfig> Config() {
    auto config = std::make_shared<NotificationConfig>();
    const auto entry = [](NotiType type, std::string channel) {
        NotificationConfig::NotiData data;
        data.notiType = type;
        data.channelID = std::move(channel);
        data.channelName = "Reminders";
        data.channelDes = "Come back and play";
        data.smallIconName = "icon_small";
        data.largeIconName = "icon_large";
        return data;
    };
    config->dataList = {entry(NotiType::DAILY_12_AM, "daily"),    entry(NotiType::DAILY_9_PM, "daily"),
                        entry(NotiType::WEEKEND_11AM, "weekend"), entry(NotiType::WEEKEND_15PM, "weekend"),
                        entry(NotiType::WEEKEND_19PM, "weekend"), entry(NotiType::WEEKEND_22PM, "weekend")};
    return config;
}

// Converts through the process time zone, which the fixture sets to Berlin. An instant at 10:00
// UTC in June therefore reads as 12:00.
std::tm Local(platform::NotificationTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Works out the weekend from the delivery time itself, where tm_wday is 0 for Sunday and 6 for
// Saturday, so the channel check does not lean on the manager's own choice.
bool CheckWeekendAt(platform::NotificationTime time) {
    const std::tm local = Local(time);
    return local.tm_wday == 0 || local.tm_wday == 6;
}

// The text takes 10 characters and a terminator, which fits the buffer. Year-first dates also sort
// by day when used as map keys.
std::string Day(const std::tm& local) {
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

class NotificationTest : public EngagementFixture {
protected:
    // Starts the scheduler at this local time, as the start-up scene does.
    NotificationManager* StartAt(const std::string& localTime,
                                 std::vector<std::string> texts = {"Come and play!", "A new letter waits"}) {
        // The clock must be set before the step below, because the start time decides which hours
        // are still ahead.
        Set("notifications.clock", localTime);
        auto* holder = engine::GameObject::Create("NotificationManager");
        auto* manager = holder->AddComponent<NotificationManager>();
        // Data and texts are filled in after AddComponent but before the world steps, which is
        // when the manager reads them. The returned pointer is not owning and is valid only while
        // the object lives.
        manager->data = Config();
        manager->contents = std::move(texts);
        world.Step();
        return manager;
    }

    // The local hours of the pending notifications, by local day; every one on the hour.
    std::map<std::string, std::vector<int>> HoursByDay() {
        std::map<std::string, std::vector<int>> hours;
        for (const auto& pending : notifications->Pending()) {
            const std::tm local = Local(pending.notification.deliveryTime);
            // Zero only when minutes and seconds are both zero. A stray minute is reported here,
            // as the map below keeps hours alone.
            EXPECT_EQ(local.tm_min * 60 + local.tm_sec, 0) << Day(local) << " " << local.tm_hour;
            // Keeps the order of Pending(), so comparing a day with {12, 21} checks the order as
            // well as the hours.
            hours[Day(local)].push_back(local.tm_hour);
        }
        return hours;
    }
};

using Hours = std::vector<int>;
// The full plans for a weekday and a weekend day. A day that is cut short keeps the tail of its
// list, such as {15, 19, 22} once 11:00 is past.
const Hours kWeekday{12, 21};
const Hours kWeekend{11, 15, 19, 22};

// The map samples a few days, and an empty list means nothing may be pending on that day. The
// total covers the days that are not sampled.
struct ScheduleCase {
    const char* name;
    const char* start;                      // local time, June 2026 (the 1st is a Monday)
    std::map<std::string, Hours> expected;  // days checked
    std::size_t total;
};

class Schedule : public NotificationTest, public ::testing::WithParamInterface<ScheduleCase> {};

// The hour of the start trims the weekend plan for every weekend day left, while weekdays are
// trimmed on the start day only. A start on Wednesday at 13:00 leaves 21:00 that day and both
// hours on Thursday, but Saturday and Sunday lose 11:00 throughout the month.
TEST_P(Schedule, CoversTheRestOfTheMonthWithTheHoursStillAhead) {
    StartAt(GetParam().start);
    const auto hours = HoursByDay();
    for (const auto& [day, expected] : GetParam().expected) {
        const auto found = hours.find(day);
        // A day with no entry in the map is compared as an empty list, so a missing day and an
        // expected {} agree.
        EXPECT_EQ(found == hours.end() ? Hours{} : found->second, expected) << day;
    }
    // Catches extras on days the case does not list, including any in the next month. For the
    // start at 13:00 on the 10th: 1 that day, 14 further weekdays with 2 each and 6 weekend days
    // with 3 each, 47 in all.
    std::size_t total = 0;
    for (const auto& [day, list] : hours) total += list.size();
    EXPECT_EQ(total, GetParam().total);
}

// Wednesday the 10th leaves 15 weekdays (10-12, 15-19, 22-26, 29, 30) and 6 weekend days.
INSTANTIATE_TEST_SUITE_P(
    Starts, Schedule,
    ::testing::Values(ScheduleCase{"WednesdayMorning",
                                   "2026-06-10 09:30",
                                   {{"2026-06-10", kWeekday},
                                    {"2026-06-11", kWeekday},
                                    {"2026-06-13", kWeekend},
                                    {"2026-06-14", kWeekend},
                                    {"2026-06-30", kWeekday},
                                    {"2026-06-09", {}}},
                                   15 * 2 + 6 * 4},
                      ScheduleCase{"WednesdayAfterNoonFiltersEveryWeekendDay",
                                   "2026-06-10 13:00",
                                   {{"2026-06-10", {21}},
                                    {"2026-06-11", kWeekday},
                                    {"2026-06-13", {15, 19, 22}},
                                    {"2026-06-28", {15, 19, 22}}},
                                   1 + 14 * 2 + 6 * 3},
                      ScheduleCase{"WednesdayAfterNinePm",
                                   "2026-06-10 21:30",
                                   {{"2026-06-10", {}}, {"2026-06-11", kWeekday}, {"2026-06-13", {22}}},
                                   14 * 2 + 6 * 1},
                      ScheduleCase{"SaturdayNoon",
                                   "2026-06-13 12:00",
                                   {{"2026-06-13", {15, 19, 22}}, {"2026-06-14", {15, 19, 22}}},
                                   6 * 3 + 12 * 2},
                      ScheduleCase{"SaturdayLateNightLeavesEveryWeekendDayEmpty",
                                   "2026-06-13 23:00",
                                   {{"2026-06-13", {}}, {"2026-06-14", {}}, {"2026-06-15", kWeekday}},
                                   12 * 2},
                      ScheduleCase{"SundayAfternoonNearTheMonthsEnd",
                                   "2026-06-28 16:00",
                                   {{"2026-06-28", {19, 22}},
                                    {"2026-06-29", kWeekday},
                                    {"2026-06-30", kWeekday},
                                    {"2026-07-01", {}}},
                                   2 + 2 * 2}),
    [](const auto& test) { return std::string(test.param.name); });

// hour is the local hour of the start, and expected holds the weekend hours that remain after it.
struct WeekendHours {
    int hour;
    Hours expected;
};

class WeekendFilter : public ::testing::TestWithParam<WeekendHours> {};

// An hour equal to the start counts as gone: 10 keeps all four, while 11 drops 11:00. The values
// sit on both sides of each slot to pin that boundary, and from 22 on the plan is empty.
TEST_P(WeekendFilter, LeavesOutTheHoursGoneBy) {
    Hours hours;
    for (const auto& entry : NotificationManager::WeekendPlan(GetParam().hour)) hours.push_back(entry.time);
    EXPECT_EQ(hours, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hours, WeekendFilter,
                         ::testing::Values(WeekendHours{0, kWeekend}, WeekendHours{10, kWeekend},
                                           WeekendHours{11, {15, 19, 22}}, WeekendHours{14, {15, 19, 22}},
                                           WeekendHours{15, {19, 22}}, WeekendHours{18, {19, 22}},
                                           WeekendHours{19, {22}}, WeekendHours{21, {22}},
                                           WeekendHours{22, {}}, WeekendHours{23, {}}),
                         [](const auto& test) { return "At" + std::to_string(test.param.hour); });

TEST_F(NotificationTest, EveryNotificationCarriesTheProductNameATextAndItsKindsChannelAndIcons) {
    // The title comes from this setting, so it has to change before the manager schedules.
    Set("app.product_name", "Lexibo Kids");
    StartAt("2026-06-26 09:00");  // Friday: 12:00, 21:00, then the weekend, then two weekdays
    const std::set<std::string> texts{"Come and play!", "A new letter waits"};
    const auto pending = notifications->Pending();
    // Without this the loop would pass on an empty list. The start leaves 14: two on Friday, four
    // on each weekend day and two on each of the last two weekdays.
    ASSERT_FALSE(pending.empty());
    for (const auto& p : pending) {
        const auto& n = p.notification;
        EXPECT_EQ(n.title, "Lexibo Kids");
        // Either text is accepted, since the test does not fix which one a notification gets.
        EXPECT_TRUE(texts.contains(n.body)) << n.body;
        EXPECT_EQ(n.group, CheckWeekendAt(n.deliveryTime) ? "weekend" : "daily");
        EXPECT_EQ(n.smallIcon, "icon_small");
        EXPECT_EQ(n.largeIcon, "icon_large");
        EXPECT_FALSE(n.badgeNumber.has_value());
    }
    // These day lines are logged as errors, so the check has to ask for that type.
    EXPECT_TRUE(world.Logged(LogType::Error, "===date: Saturday"));
    EXPECT_TRUE(world.Logged(LogType::Error, "===date: Sunday"));
}

TEST_F(NotificationTest, TheMonthAndYearOfTheScheduleAreStored) {
    StartAt("2026-06-10 09:30");
    // Stored as calendar values, 6 for June and the full year, not as the zero-based month and
    // offset year of std::tm.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("monthNoti"), 6);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("YeahNoti"), 2026);
}

// The stored month and year stand for the last schedule made; schedules says whether a start on 20
// January 2026 should make a new one.
struct GuardCase {
    const char* name;
    int storedMonth;
    int storedYear;
    bool schedules;
};

class MonthGuard : public NotificationTest, public ::testing::WithParamInterface<GuardCase> {};

// Year and month are compared together. December 2025 is earlier than January 2026 although 12 is
// greater than 1, so a schedule is made; an equal or later pair, such as March 2026, blocks it.
TEST_P(MonthGuard, SchedulesOnlyAtTheFirstStartOfACalendarMonth) {
    engine::PlayerPrefs::SetInt("monthNoti", GetParam().storedMonth);
    engine::PlayerPrefs::SetInt("YeahNoti", GetParam().storedYear);
    // One still pending from before: a new schedule cancels it, no schedule leaves it.
    Set("notifications.clock", "2026-01-20 08:00");
    // The channel is registered by hand because the earlier notification is scheduled before any
    // manager exists.
    notifications->Initialize(Channel("daily"));
    platform::LocalNotification earlier;
    earlier.group = "daily";
    // The title is the marker that tells this one from the manager's own notifications.
    earlier.title = "earlier";
    earlier.deliveryTime = *sdk::ParseLocalTime("2026-01-31 12:00");
    ASSERT_TRUE(notifications->ScheduleNotification(earlier));

    StartAt("2026-01-20 08:00");
    const auto pending = notifications->Pending();
    const bool earlierKept = std::any_of(pending.begin(), pending.end(),
                                         [](const auto& p) { return p.notification.title == "earlier"; });
    EXPECT_EQ(earlierKept, !GetParam().schedules);
    // A new schedule gives 9 weekdays with 2 and 3 weekend days with 4, so 30. The earlier one
    // would make it 31, so the count also shows that it was cancelled. When blocked, only that one
    // is left.
    EXPECT_EQ(pending.size(), GetParam().schedules ? 9u * 2 + 3u * 4 : 1u);
    // A blocked start must leave the stored pair as it was, even when it lies in the future.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("monthNoti"), GetParam().schedules ? 1 : GetParam().storedMonth);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("YeahNoti"), GetParam().schedules ? 2026 : GetParam().storedYear);
}

// 20 January 2026 is a Tuesday: 9 weekdays and 3 weekend days remain.
INSTANTIATE_TEST_SUITE_P(Stored, MonthGuard,
                         ::testing::Values(GuardCase{"NothingStored", 0, 0, true},
                                           GuardCase{"DecemberOfLastYear", 12, 2025, true},
                                           GuardCase{"ThisMonth", 1, 2026, false},
                                           GuardCase{"ALaterMonthThisYear", 3, 2026, false},
                                           GuardCase{"NextYear", 1, 2027, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(NotificationTest, ASecondStartInTheSameMonthChangesNothing) {
    auto* earlier = StartAt("2026-06-10 09:30");
    const auto first = notifications->Pending();
    // The first manager has to be gone before the next start, or the new one would destroy itself
    // as a duplicate. The step carries out the destruction, and the assert confirms that instance
    // was cleared.
    engine::Object::Destroy(earlier->gameObject());
    world.Step();
    ASSERT_FALSE(NotificationManager::instance);
    StartAt("2026-06-12 10:00");
    const auto second = notifications->Pending();
    // Two notifications on each of the 10th and 11th make the 4 that have passed. The same
    // identifier at index 4, noon on the 12th, shows that the rest were kept and not scheduled
    // anew.
    ASSERT_EQ(second.size(), first.size() - 4) << "the 10th and 11th have gone by, nothing was added";
    EXPECT_EQ(second.front().id, first[4].id);
}

TEST_F(NotificationTest, WithEngagementNotificationsOffNoneIsScheduledAndThoseLeftAreTakenBack) {
    StartAt("2026-06-10 09:30");
    ASSERT_FALSE(notifications->Pending().empty());
    engine::Object::Destroy(NotificationManager::instance->gameObject());
    world.Step();
    engine::Settings::SetFromFile("notifications.engagement", "false");
    // With no month stored, the month guard cannot be what stops the July start. It also lets the
    // last check show that the switched-off start wrote no month.
    engine::PlayerPrefs::DeleteAll();
    StartAt("2026-07-01 09:30");
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("monthNoti")) << "no month counts as scheduled";
}

TEST_F(NotificationTest, ChannelsAreRegisteredOncePerIdIncludingTheDefaultForKindsWithoutOne) {
    // The 29th and 30th are a Monday and a Tuesday, so only the two daily kinds produce
    // notifications, two each.
    Set("notifications.clock", "2026-06-29 09:00");
    auto* holder = engine::GameObject::Create("NotificationManager");
    auto* manager = holder->AddComponent<NotificationManager>();
    manager->data = Config();
    // Changed before the step, since channels are registered when the manager starts.
    manager->data->dataList[1].channelID.clear();  // the 21:00 kind names no channel
    manager->contents = {"Come and play!"};
    world.Step();
    EXPECT_TRUE(manager->isInited);
    // Six entries give three channels. "weekend" is registered although no weekend day is left in
    // the month.
    EXPECT_EQ(notifications->Channels(), (std::vector<std::string>{"daily", "default_channel", "weekend"}));
    std::multiset<std::string> groups;
    for (const auto& p : notifications->Pending()) groups.insert(p.notification.group);
    EXPECT_EQ(groups, (std::multiset<std::string>{"daily", "daily", "default_channel", "default_channel"}));
}

TEST_F(NotificationTest, ASecondSchedulerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    auto* first = StartAt("2026-06-29 09:00");
    auto* other = engine::GameObject::Create("Another")->AddComponent<NotificationManager>();
    // A Ref turns false once its object is destroyed, which the raw pointer could not show.
    engine::Ref<NotificationManager> second = other;
    world.Step(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(NotificationManager::instance.get(), first);
    // The scene change would take ordinary objects with it; the first manager must remain, and
    // remain the same instance.
    engine::SceneManager::LoadScene("__empty__");
    world.Step(2);
    EXPECT_EQ(NotificationManager::instance.get(), first);
}

TEST_F(NotificationTest, WithoutTextsEachNotificationIsReportedAndTheOthersStillTried) {
    // Tuesday the 30th has only the two daily kinds left. Each is reported exactly once, so a
    // failure on the first does not stop the second from being tried.
    StartAt("2026-06-30 09:00", {});
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_EQ(world.CountLogged(LogType::Error,
                                "NotificationManager: no notification texts; a notification of kind 1 "
                                "is not scheduled"),
              1);
    EXPECT_EQ(world.CountLogged(LogType::Error,
                                "NotificationManager: no notification texts; a notification of kind 2 "
                                "is not scheduled"),
              1);
}

TEST_F(NotificationTest, AKindWithoutAnEntryIsSkippedSilently) {
    Set("notifications.clock", "2026-06-30 09:00");
    auto* manager = engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    manager->data = Config();
    // Only the noon entry is removed, so 21:00 is the one hour left on the last day of June. Setup
    // is done by hand here because StartAt would step the world before the entry could be taken
    // out.
    std::erase_if(manager->data->dataList, [](const auto& d) { return d.notiType == NotiType::DAILY_12_AM; });
    manager->contents = {"Come and play!"};
    world.Step();
    EXPECT_EQ(HoursByDay(), (std::map<std::string, Hours>{{"2026-06-30", {21}}}));
}

TEST_F(NotificationTest, OpeningTheAppFromANotificationClearsTheTray) {
    Set("notifications.clock", "2026-06-10 09:30");
    notifications->Initialize(Channel("daily"));
    platform::LocalNotification shown;
    shown.group = "daily";
    // Earlier than the clock, so it counts as delivered at once, and the setting below makes it
    // the one the app was opened from.
    shown.deliveryTime = *sdk::ParseLocalTime("2026-06-09 21:00");
    ASSERT_TRUE(notifications->ScheduleNotification(shown));
    Set("notifications.opened_from", "last");
    // June 2026 is marked as scheduled, so this start makes no new schedule and the tray has to be
    // cleared regardless.
    engine::PlayerPrefs::SetInt("monthNoti", 6);
    engine::PlayerPrefs::SetInt("YeahNoti", 2026);
    StartAt("2026-06-10 09:30");
    EXPECT_TRUE(notifications->Delivered().empty());
}

TEST_F(NotificationTest, OneNotificationCanBeCancelledByItsIdentifier) {
    auto* manager = StartAt("2026-06-30 09:00");
    const auto before = notifications->Pending();
    ASSERT_EQ(before.size(), 2u);
    // Uses the identifier the centre reports for a pending entry. Checking the survivor's
    // identifier shows that the right one of the two was removed.
    manager->CancelPendingNotificationItem(before[0].id);
    const auto after = notifications->Pending();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].id, before[1].id);
}

// Each case starts on the Saturday before the change, so the schedule is made under one offset
// from UTC and mostly delivered under the other.
struct ClockChange {
    const char* name;
    const char* start;
    const char* day;  // the Sunday the clocks change, and the Monday after
    const char* monday;
    int sundayElevenUtc;  // 11:00 local in UTC hours
    int mondayNoonUtc;
};

class ClockChangeDay : public NotificationTest, public ::testing::WithParamInterface<ClockChange> {};

// Local hours must hold across the change. In spring, 11:00 on Saturday is 10:00 UTC; adding 24
// hours would give 12:00 local on Sunday, whereas 11:00 local that day is 09:00 UTC.
TEST_P(ClockChangeDay, NotificationsFireAtTheirLocalHour) {
    StartAt(GetParam().start);
    const auto hours = HoursByDay();
    // The start at 09:00 is before the first weekend slot, so Sunday keeps its full plan. A day
    // missing from the map makes at() throw, which fails the test.
    EXPECT_EQ(hours.at(GetParam().day), kWeekend);
    EXPECT_EQ(hours.at(GetParam().monday), kWeekday);
    for (const auto& p : notifications->Pending()) {
        const std::tm local = Local(p.notification.deliveryTime);
        const std::time_t seconds = std::chrono::system_clock::to_time_t(p.notification.deliveryTime);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        // One slot on each day is compared in UTC as well, which ties the local hour to the offset
        // in force. In autumn, 11:00 on Sunday is 10:00 UTC and noon on Monday is 11:00 UTC.
        if (Day(local) == GetParam().day && local.tm_hour == 11) {
            EXPECT_EQ(utc.tm_hour, GetParam().sundayElevenUtc);
        }
        if (Day(local) == GetParam().monday && local.tm_hour == 12) {
            EXPECT_EQ(utc.tm_hour, GetParam().mondayNoonUtc);
        }
    }
}

// Berlin: summer time starts on 29 March 2026 and ends on 25 October 2026.
INSTANTIATE_TEST_SUITE_P(
    Berlin, ClockChangeDay,
    ::testing::Values(ClockChange{"SpringForward", "2026-03-28 09:00", "2026-03-29", "2026-03-30", 9, 10},
                      ClockChange{"FallBack", "2026-10-24 09:00", "2026-10-25", "2026-10-26", 10, 11}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
