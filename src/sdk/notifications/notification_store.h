#pragma once
// The notification centre's records, kept in tables of their own in the preference database
// file (its own connection; the preference store's table is left alone), or in memory when there
// is no data folder. Times are whole seconds since the epoch.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications.h"

struct sqlite3;

namespace sdk {

class NotificationStore {
public:
    // Opens (creating when allowed) `dataFolder`/prefs.db; in memory when dataFolder is empty.
    // Never throws: a file that cannot be used is reported by `problem()`.
    explicit NotificationStore(const std::string& dataFolder, bool readOnly = false);
    ~NotificationStore();
    NotificationStore(const NotificationStore&) = delete;
    NotificationStore& operator=(const NotificationStore&) = delete;

    // Why the store is unusable; empty when it works.
    const std::string& problem() const { return problem_; }
    // The database file, or ":memory:".
    const std::string& fileName() const { return fileName_; }

    bool PutChannel(const platform::NotificationChannel& channel);
    bool HasChannel(const std::string& id);
    std::vector<std::string> ChannelIds();

    std::optional<int> Add(const platform::LocalNotification& notification);
    // Deleted with a fire time after / at or before `now`.
    bool DeletePending(std::int64_t now);
    bool DeleteDelivered(std::int64_t now);
    bool DeleteOne(int id);
    // Ordered by fire time, then by id.
    std::vector<platform::ScheduledNotification> Pending(std::int64_t now);
    std::vector<platform::ScheduledNotification> Delivered(std::int64_t now);

private:
    bool Exec(const char* sql);
    std::vector<platform::ScheduledNotification> Select(const char* sql, std::int64_t now);
    void Fail(const std::string& what);

    std::string fileName_;
    std::string problem_;
    bool readOnly_ = false;
    [[maybe_unused]] sqlite3* db_ = nullptr;  // unused where the records live elsewhere
    // The records of a build without SQLite (the browser's, kept in its storage).
    struct Records;
    std::unique_ptr<Records> records_;
};

}  // namespace sdk
