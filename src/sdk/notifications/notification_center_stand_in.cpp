/*
 * Plays the phone's notification centre on top of a store in the data folder. Nothing is delivered
 * by a timer: each query passes the current clock time to the store, which answers with what is
 * pending or delivered at that moment. Channels have to be registered through Initialize before a
 * notification for them can be scheduled. Settings can make permission or creation fail, so
 * callers' error paths can be exercised.
 */
#include "sdk/notifications/notification_center_stand_in.h"

#include "platform/console.h"
#include "sdk/common/settings_values.h"
#include "sdk/notifications/device_clock.h"

namespace sdk {

namespace {
// An unreadable switch is reported and read as its default.
bool SwitchIs(const std::string& key, const std::string& yes, const std::string& no) {
    // Callers pass the exceptional value as `yes` and the ordinary one as `no`, so a misspelt
    // setting gives the ordinary behaviour, with an error logged.
    const std::string value = TextSetting(key);
    if (value == yes) return true;
    if (value != no) {
        engine::Debug::LogError("setting " + key + ": '" + value + "' is not one of " + no + ", " + yes +
                                "; using " + no);
    }
    return false;
}
}  // namespace

NotificationCenterStandIn::NotificationCenterStandIn(const std::string& dataFolder) : store_(dataFolder) {
    DeclareSettings();
    if (!store_.problem().empty()) {
        engine::Debug::LogError("notifications: cannot open '" + store_.fileName() + "' (" +
                                store_.problem() + "); nothing will be scheduled");
    }
}

void NotificationCenterStandIn::DeclareSettings() {
    DeclareSetting("notifications.clock");
    DeclareSetting("notifications.permission");
    DeclareSetting("notifications.create");
    DeclareSetting("notifications.opened_from");
}

std::int64_t NotificationCenterStandIn::NowSeconds() const {
    // Fractions of a second are cut off, since the store is asked in whole seconds.
    return std::chrono::duration_cast<std::chrono::seconds>(DeviceTime().time_since_epoch()).count();
}

platform::NotificationTime NotificationCenterStandIn::DeviceTime() const { return NotificationClockNow(); }

void NotificationCenterStandIn::Initialize(const std::vector<platform::NotificationChannel>& channels) {
    for (const auto& channel : channels) {
        if (channel.id.empty()) {
            engine::Debug::LogError("notifications: a channel without an identifier is not registered");
            continue;
        }
        store_.PutChannel(channel);
    }
}

void NotificationCenterStandIn::CancelAllPendingNotifications() { store_.DeletePending(NowSeconds()); }

std::unique_ptr<platform::LocalNotification> NotificationCenterStandIn::CreateNotification() {
    // With the setting at "fail" the caller gets null, so it must test the result before filling
    // it in.
    if (SwitchIs("notifications.create", "fail", "ok")) return nullptr;
    return std::make_unique<platform::LocalNotification>();
}

std::optional<int> NotificationCenterStandIn::ScheduleNotification(
    const platform::LocalNotification& notification) {
    // Permission is tested before the channel, so a denied request is logged as a warning and an
    // unregistered channel is not mentioned.
    if (SwitchIs("notifications.permission", "denied", "granted")) {
        engine::Debug::LogWarning("notifications: permission denied; the notification is not scheduled");
        return std::nullopt;
    }
    // As on the phone: a notification for a channel nobody registered is never shown.
    if (!store_.HasChannel(notification.group)) {
        engine::Debug::LogError("notifications: channel '" + notification.group +
                                "' is not registered; the notification is dropped");
        return std::nullopt;
    }
    return store_.Add(notification);
}

void NotificationCenterStandIn::CancelPendingNotification(int id) {
    // The id is looked up among the pending ones first, so an id that was already delivered, or
    // never existed, deletes nothing.
    for (const auto& pending : store_.Pending(NowSeconds())) {
        if (pending.id == id) {
            store_.DeleteOne(id);
            return;
        }
    }
}

std::optional<platform::ScheduledNotification> NotificationCenterStandIn::GetLastNotificationIntent() {
    if (!SwitchIs("notifications.opened_from", "last", "none")) return std::nullopt;
    auto delivered = store_.Delivered(NowSeconds());
    // Calling back() on an empty list is undefined, so this case has to leave first; otherwise the
    // last entry in the store's order is returned.
    if (delivered.empty()) return std::nullopt;
    return delivered.back();
}

// Counterpart of CancelAllPendingNotifications: the same clock reading divides the records, and
// this call removes the delivered side.
void NotificationCenterStandIn::RemoveAllDisplayedNotifications() { store_.DeleteDelivered(NowSeconds()); }

std::vector<platform::ScheduledNotification> NotificationCenterStandIn::Pending() {
    return store_.Pending(NowSeconds());
}

std::vector<platform::ScheduledNotification> NotificationCenterStandIn::Delivered() {
    return store_.Delivered(NowSeconds());
}

}  // namespace sdk
