#pragma once
// Local notifications: the device's notification centre as the app sees it. Channels are
// registered once; notifications are made, filled in and scheduled for a delivery time; pending
// ones can be cancelled; the one the user tapped to open the app can be asked for, and those
// shown in the tray removed.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using NotificationTime = std::chrono::system_clock::time_point;

// How a notification of a channel appears.
enum class NotificationStyle { None, Popup };
// What the lock screen shows of it.
enum class LockScreenVisibility { Public, Private, Secret };

struct NotificationChannel {
    std::string id;
    std::string name;         // shown in the system settings
    std::string description;  // shown in the system settings
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    bool highPriority = false;
    NotificationStyle style = NotificationStyle::Popup;
    LockScreenVisibility privacy = LockScreenVisibility::Public;
    std::vector<std::int64_t> vibrationPattern;
};

struct LocalNotification {
    std::string title;
    std::string body;
    std::string group;  // the channel it is posted to
    NotificationTime deliveryTime{};
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Registers (or updates) the channels notifications may be posted to.
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    virtual void CancelAllPendingNotifications() = 0;
    // A blank notification to fill in; null when the centre cannot make one.
    virtual std::unique_ptr<LocalNotification> CreateNotification() = 0;
    // The identifier of the scheduled notification; nullopt (with a log line) when refused, e.g.
    // for a channel that was never registered.
    virtual std::optional<int> ScheduleNotification(const LocalNotification& notification) = 0;
    virtual void CancelPendingNotification(int id) = 0;

    // The notification whose tap opened the app, if it was opened that way.
    virtual std::optional<ScheduledNotification> GetLastNotificationIntent() = 0;
    // Clears the notifications already delivered to the tray.
    virtual void RemoveAllDisplayedNotifications() = 0;

    // The device's wall clock, which delivery times are measured against.
    virtual NotificationTime DeviceTime() const = 0;
};

}  // namespace platform
