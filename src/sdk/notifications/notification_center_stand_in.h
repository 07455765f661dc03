#pragma once
// The notification centre on this machine: channels and scheduled notifications are kept in the
// preference database (in memory when there is no data folder). A notification whose time has
// come counts as delivered to the tray until removed. Settings:
//   notifications.clock        the device's local time ("2026-03-29 09:30"); empty: the machine's
//   notifications.permission   granted or denied (denied: every schedule is refused)
//   notifications.create       ok or fail (fail: no notification object can be made)
//   notifications.opened_from  none or last: whether the app was opened by tapping the most
//                              recently delivered notification

#include <memory>
#include <string>

#include "platform/notifications.h"
#include "sdk/notifications/notification_store.h"

namespace sdk {

class NotificationCenterStandIn : public platform::LocalNotifications {
public:
    explicit NotificationCenterStandIn(const std::string& dataFolder);
    static void DeclareSettings();

    void Initialize(const std::vector<platform::NotificationChannel>& channels) override;
    void CancelAllPendingNotifications() override;
    std::unique_ptr<platform::LocalNotification> CreateNotification() override;
    std::optional<int> ScheduleNotification(const platform::LocalNotification& notification) override;
    void CancelPendingNotification(int id) override;
    std::optional<platform::ScheduledNotification> GetLastNotificationIntent() override;
    void RemoveAllDisplayedNotifications() override;
    platform::NotificationTime DeviceTime() const override;

    std::vector<platform::ScheduledNotification> Pending();
    std::vector<platform::ScheduledNotification> Delivered();
    std::vector<std::string> Channels() { return store_.ChannelIds(); }

private:
    std::int64_t NowSeconds() const;
    NotificationStore store_;
};

}  // namespace sdk
