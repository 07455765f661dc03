#pragma once
// Schedules the month's reminders: at the first start in a calendar month it cancels what is
// still pending and schedules, for every remaining day, 12:00 and 21:00 on weekdays and 11:00,
// 15:00, 19:00 and 22:00 on Saturdays and Sundays (those already past today are left out). The
// title is the product name; the body is one of `contents` at random. With the setting
// notifications.engagement false (a build for children) it schedules none and cancels any left.
//
// Scene: put it on its own object of the start-up scene (the object survives scene loads; a
// second copy destroys itself). Set `data` (the notification configuration from the content
// pack) and `contents` (the notification texts). The local-notification centre is the
// platform::LocalNotifications service of the registry; no child objects are needed.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engagement/noti_data_config.h"
#include "engagement/notification_config.h"
#include "platform/engine.h"
#include "platform/notifications.h"

class NotificationManager : public engine::Component {
public:
    static inline engine::Ref<NotificationManager> instance;

    std::shared_ptr<NotificationConfig> data;
    std::vector<std::string> contents;
    bool isInited = false;
    // The channel of kinds whose entry names none.
    std::string channelId = "default_channel";
    int monthNoti = 0;
    int yearNoti = 0;
    int target12am = 12;
    int target9pm = 21;
    int currentDay = 0;
    int currentMonth = 0;
    int currentYear = 0;
    // The day being scheduled.
    std::chrono::year_month_day dateValue{};

    void Awake() override;
    void Start() override;

    void ScheduleNotification();
    void SendNotification(NotiType notiType, platform::NotificationTime fireTime);
    void SendNotification(const std::string& title, const std::string& body,
                          platform::NotificationTime deliveryTime, std::optional<int> badgeNumber,
                          bool reschedule, const std::string& channelId_, const std::string& smallIcon,
                          const std::string& largeIcon);
    static bool CheckWeekend(std::chrono::year_month_day date);
    void SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth);
    void SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth);
    // The day being scheduled (a month later when isNexMonth) at hourTarget:00:00 of local
    // wall-clock time, whatever the clocks did in between.
    platform::NotificationTime FireTime(int hourTarget, bool isNexMonth) const;
    void ScheduleNotiSaveData();
    void CancelPendingNotificationItem(int itemToCancel);

    void OnInitChannelNoti();
    engine::Routine I_OnInit();
    engine::Routine NotificationSchedule();

    // The weekend notifications still ahead on a day, when the schedule runs at `hour` of it.
    static std::vector<NotiDataConfig> WeekendPlan(int hour);

private:
    static platform::LocalNotifications* Manager();
    static platform::NotificationTime Now();
};
