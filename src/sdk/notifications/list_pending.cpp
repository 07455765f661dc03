/*
 * Prints the notifications still to come from a data folder, one tab-separated line each. The
 * store is opened only if its file exists, and its problem text is checked both after opening and
 * after reading.
 */
#include "sdk/notifications/list_pending.h"

#include <chrono>
#include <filesystem>

#include "sdk/notifications/device_clock.h"
#include "sdk/notifications/notification_store.h"

namespace sdk {

namespace {
// Tabs and line breaks in a text would break the one-a-line listing.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return text;
}
}  // namespace

bool ListPendingNotifications(const std::string& dataFolder, std::ostream& out, std::ostream& errors) {
    const auto file = std::filesystem::path(dataFolder) / "prefs.db";
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return true;
    NotificationStore store(dataFolder, true);
    if (!store.problem().empty()) {
        errors << "lexibo: cannot read " << store.fileName() << ": " << store.problem() << "\n";
        return false;
    }
    // The store is asked in whole seconds since the epoch, taken from the notification clock, so a
    // set "notifications.clock" also decides what counts as pending here.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(NotificationClockNow().time_since_epoch());
    for (const auto& pending : store.Pending(now.count())) {
        const auto& n = pending.notification;
        out << FormatLocalTime(n.deliveryTime) << '\t' << OneLine(n.title) << '\t' << OneLine(n.body) << '\t'
            << OneLine(n.group) << '\n';
    }
    // Reading can fail after a good opening; lines already written stay in `out`, so the return
    // value tells whether the listing is complete.
    if (!store.problem().empty()) {
        errors << "lexibo: cannot read " << store.fileName() << ": " << store.problem() << "\n";
        return false;
    }
    return true;
}

}  // namespace sdk
