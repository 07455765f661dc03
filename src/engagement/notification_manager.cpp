/*
 * Plans the rest of a month's local notifications in one go and hands them to the platform
 * service. Awake fixes the current date, then Start lets an instance that wins its claim register
 * the channels and run I_OnInit. That compares the month saved in PlayerPrefs with the current one
 * and, if a new one has begun, starts NotificationSchedule, which walks the remaining days and
 * sends each kind through FireTime and SendNotification. `dateValue` carries the day from that
 * loop to FireTime.
 */
#include "engagement/notification_manager.h"

#include <algorithm>
#include <ctime>
#include <exception>

#include "frame/singleton/service_instance.h"
#include "frame/utility/setting_switch.h"
#include "platform/device.h"
#include "platform/services.h"

namespace {

// Gives the fields in the device's time zone. localtime_r fills the caller's own buffer, whereas
// the result of localtime can be overwritten by the next call.
std::tm LocalParts(platform::NotificationTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

const char* EnglishDayName(std::chrono::weekday day) {
    static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
    // c_encoding counts from 0 for Sunday, and the order of the names must match that.
    return kNames[day.c_encoding()];
}

}  // namespace

// Looked up anew on each call and possibly null, so callers test the result.
platform::LocalNotifications* NotificationManager::Manager() {
    return platform::Services::Get<platform::LocalNotifications>();
}

platform::NotificationTime NotificationManager::Now() {
    auto* manager = Manager();
    // The service's clock comes first; the system clock serves when there is no service.
    return manager ? manager->DeviceTime() : std::chrono::system_clock::now();
}

void NotificationManager::Awake() {
    const std::tm today = LocalParts(Now());
    currentDay = today.tm_mday;
    // tm counts months from 0 and years from 1900: month 0 of year 125 is January 2025.
    currentMonth = today.tm_mon + 1;
    currentYear = today.tm_year + 1900;
}

void NotificationManager::Start() {
    // An instance whose claim fails stops here and neither registers channels nor plans anything.
    if (!ClaimServiceInstance(instance, this)) return;
    if (!isInited) OnInitChannelNoti();
    StartCoroutine(I_OnInit());
}

void NotificationManager::OnInitChannelNoti() {
    auto* manager = Manager();
    if (!manager) {
        engine::Debug::LogError(
            "NotificationManager: no local-notification service; no notifications this run");
        return;
    }
    std::vector<platform::NotificationChannel> channels;
    if (data) {
        for (const auto& entry : data->dataList) {
            // Kinds without a channel of their own post to the default one, which must then
            // exist too, or the system drops their notifications.
            const std::string id = entry.channelID.empty() ? channelId : entry.channelID;
            // Several kinds may share a channel id; it is registered once, with the name and
            // description of the first entry that has it.
            const bool known =
                std::any_of(channels.begin(), channels.end(),
                            [&id](const platform::NotificationChannel& c) { return c.id == id; });
            if (known) continue;
            platform::NotificationChannel channel;
            channel.id = id;
            channel.name = entry.channelName;
            channel.description = entry.channelDes;
            channels.push_back(std::move(channel));
        }
    }
    manager->Initialize(channels);
    // Set only once the channels are handed over, so after a start without the service
    // ScheduleNotification tries again.
    isInited = true;
}

engine::Routine NotificationManager::I_OnInit() {
    // A build for children sends no notifications calling a child back into the app, and
    // takes back those an earlier run scheduled.
    if (!SettingSwitch("notifications.engagement")) {
        if (auto* manager = Manager()) manager->CancelAllPendingNotifications();
        engine::Debug::Log("NotificationManager: engagement notifications are off; none scheduled");
        co_return;
    }
    monthNoti = engine::PlayerPrefs::GetInt("monthNoti", 0);
    // The key must be spelled as ScheduleNotiSaveData writes it. Changing one side alone would
    // read 0 here and plan the month again at every start.
    yearNoti = engine::PlayerPrefs::GetInt("YeahNoti", 0);
    const bool firstEver = monthNoti == 0 && yearNoti == 0;
    // Months are compared only within the same year: a saved 12 of 2024 against 1 of 2025 passes
    // by the year test. A saved month equal to the current one, or later because the clock was set
    // back, plans nothing.
    if (firstEver || currentYear > yearNoti || (currentYear == yearNoti && currentMonth > monthNoti)) {
        ScheduleNotification();
    }
    if (auto* manager = Manager(); manager && manager->GetLastNotificationIntent()) {
        manager->RemoveAllDisplayedNotifications();
    }
    co_return;
}

void NotificationManager::ScheduleNotification() {
    if (!isInited) OnInitChannelNoti();
    StartCoroutine(NotificationSchedule());
}

// Keeps the slots whose hour has not yet begun: hour 13 gives 15, 19 and 22, hour 10 gives all
// four, and hour 22 or later gives none.
std::vector<NotiDataConfig> NotificationManager::WeekendPlan(int hour) {
    std::vector<NotiDataConfig> plan;
    if (hour <= 10) plan.emplace_back(NotiType::WEEKEND_11AM, 11);
    if (hour <= 14) plan.emplace_back(NotiType::WEEKEND_15PM, 15);
    if (hour <= 18) plan.emplace_back(NotiType::WEEKEND_19PM, 19);
    if (hour <= 21) plan.emplace_back(NotiType::WEEKEND_22PM, 22);
    return plan;
}

engine::Routine NotificationManager::NotificationSchedule() {
    auto* manager = Manager();
    if (!manager) {
        engine::Debug::LogError(
            "NotificationManager: no local-notification service; the month is not scheduled");
        co_return;
    }
    // Pending ones go first, so a new plan does not pile up on an older one.
    manager->CancelAllPendingNotifications();
    const std::tm now = LocalParts(Now());
    const int h = now.tm_hour;
    const int today = now.tm_mday;
    using namespace std::chrono;
    // The calendar type knows the month's length, leap years included: 29 for February 2024.
    const year_month_day_last last{year{currentYear} / month{static_cast<unsigned>(currentMonth)} /
                                   std::chrono::last};
    const int n = static_cast<int>(static_cast<unsigned>(last.day()));

    // Recorded so that later starts in the same month find it planned and leave it alone.
    monthNoti = currentMonth;
    yearNoti = currentYear;
    ScheduleNotiSaveData();

    for (int day = currentDay; day <= n; ++day) {
        dateValue = year{currentYear} / month{static_cast<unsigned>(currentMonth)} /
                    std::chrono::day{static_cast<unsigned>(day)};
        const bool weekend = CheckWeekend(dateValue);
        if (weekend)
            engine::Debug::LogError(std::string("===date: ") + EnglishDayName(weekday{sys_days{dateValue}}));
        // A weekday other than today gets both daily kinds. If today is a weekday, the hour
        // decides: up to 11 both, from 12 to 20 only the second, from 21 none.
        if (!weekend && day != today) {
            SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
        } else if (weekend) {
            // The hour the schedule runs filters every weekend day of the month, not only today.
            SetUpNotiWeekend(WeekendPlan(h), false);
        } else if (h <= 11) {
            SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
        } else if (h <= 20) {
            SendNotification(NotiType::DAILY_9_PM, FireTime(target9pm, false));
        }
    }
    // The only suspension comes after the loop, so the days are planned without a frame in between
    // and two runs cannot mix their `dateValue`.
    co_await engine::WaitForNextFrame{};
}

void NotificationManager::ScheduleNotiSaveData() {
    engine::PlayerPrefs::SetInt("monthNoti", monthNoti);
    engine::PlayerPrefs::SetInt("YeahNoti", yearNoti);
    engine::PlayerPrefs::Save();
}

bool NotificationManager::CheckWeekend(std::chrono::year_month_day date) {
    // The weekday follows from the calendar date alone, with no time zone involved.
    const std::chrono::weekday day{std::chrono::sys_days{date}};
    return day == std::chrono::Saturday || day == std::chrono::Sunday;
}

void NotificationManager::SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth) {
    // NONE leaves out the first notification; the second has no such test.
    if (type12 != NotiType::NONE) SendNotification(type12, FireTime(target12am, isNexMonth));
    SendNotification(type9, FireTime(target9pm, isNexMonth));
}

void NotificationManager::SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth) {
    for (const auto& entry : listData) SendNotification(entry.type, FireTime(entry.time, isNexMonth));
}

platform::NotificationTime NotificationManager::FireTime(int hourTarget, bool isNexMonth) const {
    using namespace std::chrono;
    year_month_day date = dateValue;
    if (isNexMonth) {
        // Adding a month to a year_month also carries the year, from December 2024 to January
        // 2025. The day is then cut to the new month's length, so 31 January becomes 28 or 29
        // February.
        const year_month next = date.year() / date.month() + months{1};
        const day lastDay = year_month_day_last{next / std::chrono::last}.day();
        date = next / std::min(date.day(), lastDay);
    }
    // Built from the wall-clock fields, so a day when the clocks change still fires at the hour.
    std::tm local{};
    local.tm_year = static_cast<int>(date.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    local.tm_hour = hourTarget;
    // -1 leaves it to mktime to find out whether summer time applies on that date.
    local.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&local));
}

void NotificationManager::SendNotification(NotiType notiType, platform::NotificationTime fireTime) {
    if (!data) return;
    const NotificationConfig::NotiData* entry = data->FindByType(notiType);
    // A kind the configuration does not describe is passed over without a log entry.
    if (!entry) return;
    // An exception costs this one notification; the caller's loop goes on with the next.
    try {
        if (contents.empty()) {
            engine::Debug::LogError("NotificationManager: no notification texts; a notification of kind " +
                                    std::to_string(static_cast<int>(notiType)) + " is not scheduled");
            return;
        }
        // Relies on Range leaving out its upper bound: with 5 texts the index must stay between 0
        // and 4.
        const std::string& body =
            contents[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(contents.size())))];
        auto* device = platform::Services::Get<platform::DeviceServices>();
        // Without device services the title is empty and the notification still goes out.
        const std::string title = device ? device->productName() : std::string();
        SendNotification(title, body, fireTime, std::nullopt, false, entry->channelID, entry->smallIconName,
                         entry->largeIconName);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("NotificationManager: a notification is lost: ") + e.what());
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           platform::NotificationTime deliveryTime,
                                           std::optional<int> badgeNumber, bool /*reschedule*/,
                                           const std::string& channelId_, const std::string& smallIcon,
                                           const std::string& largeIcon) {
    auto* manager = Manager();
    if (!manager) return;
    auto notification = manager->CreateNotification();
    if (!notification) return;
    notification->title = title;
    notification->body = body;
    // Must use the same fallback as OnInitChannelNoti, or the notification would name a channel
    // that was not registered.
    notification->group = channelId_.empty() ? channelId : channelId_;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    // Without a value the badge stays as CreateNotification left it; the monthly plan passes none.
    if (badgeNumber) notification->badgeNumber = *badgeNumber;
    manager->ScheduleNotification(*notification);
}

void NotificationManager::CancelPendingNotificationItem(int itemToCancel) {
    if (auto* manager = Manager()) manager->CancelPendingNotification(itemToCancel);
}

namespace {
const engine::StaticReset notificationManagerStatics = engine::ResetToInitial(NotificationManager::instance);
}  // namespace
