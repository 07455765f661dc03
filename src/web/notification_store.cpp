// The notification centre's records in the browser: in memory, mirrored to the page's storage
// after every change, where the page also shows them through the Notification API when the user
// allowed it (storage.js).

#include "sdk/notifications/notification_store.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/console.h"

// clang-format off
EM_JS(char*, lexibo_notifications_load, (), {
    return allocateUTF8(Module.lexiboStorage ? Module.lexiboStorage.loadNotifications() : "{}");
});
// Gives 1 only when the page has a storage object and that object reports the save as done, so a
// page without storage counts as a failed save in Exec.
EM_JS(int, lexibo_notifications_save, (const char* records), {
    return Module.lexiboStorage && Module.lexiboStorage.saveNotifications(UTF8ToString(records)) ? 1 : 0;
});
// clang-format on

namespace sdk {

namespace {
// Whole seconds since the clock's epoch, the unit of the stored "time" and of every `now` it is
// compared with. The cast drops the fraction: 12.9 s becomes 12.
std::int64_t Seconds(platform::NotificationTime time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}
}  // namespace

// The store's whole state, written to the page as one JSON object. nextId stays above every id in
// `notifications`, so a new record never overwrites an old one: Add counts it up and FromJson
// raises it past the ids it reads.
struct NotificationStore::Records {
    std::map<std::string, std::string> channels;  // id to name
    std::map<int, platform::LocalNotification> notifications;
    int nextId = 1;

    nlohmann::json ToJson() const {
        nlohmann::json out = {
            {"nextId", nextId}, {"channels", channels}, {"notifications", nlohmann::json::array()}};
        for (const auto& [id, n] : notifications) {
            nlohmann::json one = {{"id", id},
                                  {"time", Seconds(n.deliveryTime)},
                                  {"title", n.title},
                                  {"body", n.body},
                                  {"channel", n.group},
                                  {"smallIcon", n.smallIcon},
                                  {"largeIcon", n.largeIcon}};
            // The key is left out when no badge was set, so a badge of 0 and no badge stay
            // distinct after a reload.
            if (n.badgeNumber) one["badge"] = *n.badgeNumber;
            out["notifications"].push_back(std::move(one));
        }
        return out;
    }

    void FromJson(const nlohmann::json& in) {
        // Ids start at 1, even if the stored counter is missing or lower.
        nextId = std::max(1, in.value("nextId", 1));
        if (in.contains("channels") && in["channels"].is_object()) {
            for (const auto& [id, name] : in["channels"].items())
                channels[id] = name.is_string() ? name.get<std::string>() : "";
        }
        if (!in.contains("notifications") || !in["notifications"].is_array()) return;
        for (const auto& one : in["notifications"]) {
            // A record without an integer id is skipped, since the id is its key in the map; the
            // other records are still read.
            if (!one.is_object() || !one.value("id", nlohmann::json()).is_number_integer()) continue;
            platform::LocalNotification n;
            n.title = one.value("title", "");
            n.body = one.value("body", "");
            n.group = one.value("channel", "");
            n.smallIcon = one.value("smallIcon", "");
            n.largeIcon = one.value("largeIcon", "");
            n.deliveryTime =
                platform::NotificationTime(std::chrono::seconds(one.value("time", std::int64_t{0})));
            if (one.contains("badge") && one["badge"].is_number_integer())
                n.badgeNumber = one["badge"].get<int>();
            const int id = one["id"].get<int>();
            notifications[id] = std::move(n);
            // Keeps the counter ahead of the stored ids: with a stored nextId of 3 and a record 7,
            // the next id given out is 8.
            nextId = std::max(nextId, id + 1);
        }
    }
};

// An empty folder means a store that lives in memory only: nothing is loaded, and the name
// ":memory:" set here is what Exec tests later to skip saving.
NotificationStore::NotificationStore(const std::string& dataFolder, bool readOnly)
    : readOnly_(readOnly), records_(std::make_unique<Records>()) {
    fileName_ = dataFolder.empty() ? ":memory:" : "the browser's storage";
    if (dataFolder.empty()) return;
    const std::unique_ptr<char, void (*)(void*)> text(lexibo_notifications_load(), std::free);
    // With exceptions off, unreadable text gives a discarded value, which is no object and so ends
    // in the error branch below.
    const auto stored = nlohmann::json::parse(text ? text.get() : "{}", nullptr, false);
    if (stored.is_object()) {
        records_->FromJson(stored);
    } else {
        engine::Debug::LogError(
            "notifications: the stored notifications are not readable; starting with none");
    }
}

NotificationStore::~NotificationStore() = default;

// Saves the complete records whatever the argument says, so callers change records_ first and call
// this after. A read-only store reports false before anything else is looked at.
bool NotificationStore::Exec(const char*) {
    if (readOnly_) return false;
    if (fileName_ == ":memory:") return true;
    // Text that is not valid UTF-8 gets replacement characters here; the default handler would
    // throw out of the save.
    const std::string records =
        records_->ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (lexibo_notifications_save(records.c_str())) return true;
    Fail("save");
    return false;
}

void NotificationStore::Fail(const std::string& what) {
    engine::Debug::LogError("notifications: cannot " + what + " in " + fileName_);
}

bool NotificationStore::PutChannel(const platform::NotificationChannel& channel) {
    records_->channels[channel.id] = channel.name;
    return Exec("channel");
}

bool NotificationStore::HasChannel(const std::string& id) { return records_->channels.count(id) > 0; }

std::vector<std::string> NotificationStore::ChannelIds() {
    std::vector<std::string> ids;
    for (const auto& [id, name] : records_->channels) ids.push_back(id);
    return ids;
}

// The id is the counter's value before it moves on: with nextId 5 the record gets 5 and the next
// one 6. The counter is saved with the records, so deleting a record does not free its id for
// reuse.
std::optional<int> NotificationStore::Add(const platform::LocalNotification& notification) {
    const int id = records_->nextId++;
    records_->notifications[id] = notification;
    if (!Exec("add")) return std::nullopt;
    return id;
}

// Pending means strictly later than `now`. At now = 100 a record due at 101 goes, while one due at
// 100 counts as delivered and stays for DeleteDelivered.
bool NotificationStore::DeletePending(std::int64_t now) {
    std::erase_if(records_->notifications,
                  [now](const auto& item) { return Seconds(item.second.deliveryTime) > now; });
    return Exec("delete");
}

bool NotificationStore::DeleteDelivered(std::int64_t now) {
    std::erase_if(records_->notifications,
                  [now](const auto& item) { return Seconds(item.second.deliveryTime) <= now; });
    return Exec("delete");
}

// An unknown id erases nothing; the result tells whether the save worked, not whether a record was
// found.
bool NotificationStore::DeleteOne(int id) {
    records_->notifications.erase(id);
    return Exec("delete");
}

// Any text other than "pending" selects the delivered ones.
std::vector<platform::ScheduledNotification> NotificationStore::Select(const char* which, std::int64_t now) {
    const bool pending = std::string(which) == "pending";
    std::vector<platform::ScheduledNotification> out;
    for (const auto& [id, n] : records_->notifications) {
        // Same boundary as the two deletes: at now = 100, a record due at 100 gives false, which
        // matches only when `pending` is false.
        if ((Seconds(n.deliveryTime) > now) == pending) out.push_back({id, n});
    }
    // Earliest first. The map yields ascending ids and the sort is stable, so records due at the
    // same moment stay in the order of their ids.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.notification.deliveryTime < b.notification.deliveryTime;
    });
    return out;
}

std::vector<platform::ScheduledNotification> NotificationStore::Pending(std::int64_t now) {
    return Select("pending", now);
}
std::vector<platform::ScheduledNotification> NotificationStore::Delivered(std::int64_t now) {
    return Select("delivered", now);
}

}  // namespace sdk
