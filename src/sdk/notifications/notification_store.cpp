/*
 * Keeps notification channels and scheduled notifications in two SQLite tables, through one
 * connection that the constructor opens and the destructor closes. A row stores no pending or
 * delivered state: that follows from comparing its fire time with the `now` the caller passes, so
 * a notification becomes delivered without a write. The public operations test the connection
 * first and give a false or empty result when there is none, so an object whose open failed can
 * still be called. Failures are logged and turned into return values.
 */
#include "sdk/notifications/notification_store.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "platform/console.h"

namespace sdk {

namespace {

// IF NOT EXISTS lets this run on every writable open, but it also means a column added here does
// not reach a table that already exists. AUTOINCREMENT keeps the id of a deleted row from being
// handed out again, so an old id held by a caller cannot come to mean a newer notification. A null
// badge means that no number was given, which is different from zero.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS notification_channels ("
    "  id TEXT PRIMARY KEY NOT NULL,"
    "  name TEXT NOT NULL,"
    "  description TEXT NOT NULL,"
    "  show_badge INTEGER NOT NULL,"
    "  lights INTEGER NOT NULL,"
    "  vibration INTEGER NOT NULL,"
    "  high_priority INTEGER NOT NULL,"
    "  style INTEGER NOT NULL,"
    "  privacy INTEGER NOT NULL"
    ") WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS local_notifications ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  fire_time INTEGER NOT NULL,"
    "  title TEXT NOT NULL,"
    "  body TEXT NOT NULL,"
    "  channel TEXT NOT NULL,"
    "  small_icon TEXT NOT NULL,"
    "  large_icon TEXT NOT NULL,"
    "  badge INTEGER"
    ");";

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    // The length -1 makes SQLite read the SQL up to its terminating zero. A failed prepare leaves
    // statement_ null, so ok() has to be checked before binding or stepping.
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr)) {}
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK && statement_; }
    sqlite3_stmt* get() const { return statement_; }
    void Text(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive this
        // call. Bind indexes start at 1, while the column indexes used for reading start at 0.
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    void Int(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    void Null(int index) { sqlite3_bind_null(statement_, index); }
    std::string ColumnText(int column) const {
        // The text is asked for before the byte count because fetching it may convert the value,
        // and the count must describe the converted form. The pointer is null for a NULL column,
        // and it does not survive the next step, hence the copy.
        const auto* text = sqlite3_column_text(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                    : std::string();
    }

private:
    // Must stay declared before rc_: members are initialized in this order, and the prepare that
    // sets rc_ also writes this handle. The other way round, the nullptr initializer would wipe
    // the handle.
    sqlite3_stmt* statement_ = nullptr;
    int rc_;
};

std::int64_t Seconds(platform::NotificationTime time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace

// Here the records live in the database file; nothing is kept beside it.
struct NotificationStore::Records {};

NotificationStore::NotificationStore(const std::string& dataFolder, bool readOnly) : readOnly_(readOnly) {
    // ":memory:" is SQLite's name for a private database that disappears when its connection
    // closes.
    fileName_ = dataFolder.empty() ? ":memory:" : (std::filesystem::path(dataFolder) / "prefs.db").string();
    // A link planted in place of the database is never followed (it would be written through).
    const int flags = SQLITE_OPEN_NOFOLLOW |
                      (readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    const int rc = sqlite3_open_v2(fileName_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close, and db_ is then cleared because the other
        // methods test it.
        problem_ = std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    // The preference store writes the same file; wait briefly for it rather than failing.
    sqlite3_busy_timeout(db_, 250);
    // A read-only connection cannot create tables, so Select has to cope with a missing one.
    if (readOnly) return;
    // WAL (set by the preference store) with NORMAL stays consistent on a crash; a power cut may
    // lose the last schedule, which the next month's start rebuilds anyway, and the month's
    // scheduling does not pay one sync per notification.
    if (!Exec("PRAGMA synchronous = NORMAL") || !Exec(kCreateTables)) {
        // Exec has already stored the reason in problem_, so the connection can be dropped without
        // losing it.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

NotificationStore::~NotificationStore() { sqlite3_close_v2(db_); }

// Call this straight after the failing SQLite call, since the next call on the connection may
// replace its message. In `return Fail(...), false` it runs before the local Statement is
// finalized. problem_ keeps the first failure, and later ones are only logged.
void NotificationStore::Fail(const std::string& what) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : problem_;
    if (problem_.empty()) problem_ = message;
    engine::Debug::LogError("notifications: cannot " + what + " in '" + fileName_ + "': " + message);
}

// Runs all the statements in `sql` in turn and stops at the first that fails. There is no row
// callback, so any rows are discarded.
bool NotificationStore::Exec(const char* sql) {
    if (!db_) return false;
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        problem_ = error ? error : sqlite3_errstr(rc);
        engine::Debug::LogError("notifications: cannot prepare '" + fileName_ + "': " + problem_);
    }
    // The error text is allocated by SQLite and must be released with its own function, which
    // accepts null.
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

// Registering a known id again updates its row in place, so the same channels can be put on every
// start. `excluded` names the row the insert would have added.
bool NotificationStore::PutChannel(const platform::NotificationChannel& channel) {
    if (!db_) return false;
    Statement insert(
        db_,
        "INSERT INTO notification_channels "
        "(id, name, description, show_badge, lights, vibration, high_priority, style, privacy) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT (id) DO UPDATE SET "
        "name = excluded.name, description = excluded.description, show_badge = excluded.show_badge, "
        "lights = excluded.lights, vibration = excluded.vibration, "
        "high_priority = excluded.high_priority, style = excluded.style, privacy = excluded.privacy");
    if (!insert.ok()) return Fail("register a channel"), false;
    insert.Text(1, channel.id);
    insert.Text(2, channel.name);
    insert.Text(3, channel.description);
    insert.Int(4, channel.canShowBadge);
    insert.Int(5, channel.enableLights);
    insert.Int(6, channel.enableVibration);
    insert.Int(7, channel.highPriority);
    insert.Int(8, static_cast<int>(channel.style));
    insert.Int(9, static_cast<int>(channel.privacy));
    if (sqlite3_step(insert.get()) != SQLITE_DONE) return Fail("register a channel"), false;
    return true;
}

bool NotificationStore::HasChannel(const std::string& id) {
    if (!db_) return false;
    Statement select(db_, "SELECT 1 FROM notification_channels WHERE id = ?1");
    if (!select.ok()) return Fail("read the channels"), false;
    select.Text(1, id);
    return sqlite3_step(select.get()) == SQLITE_ROW;
}

std::vector<std::string> NotificationStore::ChannelIds() {
    std::vector<std::string> ids;
    if (!db_) return ids;
    Statement select(db_, "SELECT id FROM notification_channels ORDER BY id");
    if (!select.ok()) return Fail("read the channels"), ids;
    while (sqlite3_step(select.get()) == SQLITE_ROW) ids.push_back(select.ColumnText(0));
    return ids;
}

std::optional<int> NotificationStore::Add(const platform::LocalNotification& n) {
    if (!db_) return std::nullopt;
    Statement insert(db_,
                     "INSERT INTO local_notifications "
                     "(fire_time, title, body, channel, small_icon, large_icon, badge) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!insert.ok()) return Fail("schedule a notification"), std::nullopt;
    insert.Int(1, Seconds(n.deliveryTime));
    insert.Text(2, n.title);
    insert.Text(3, n.body);
    insert.Text(4, n.group);
    insert.Text(5, n.smallIcon);
    insert.Text(6, n.largeIcon);
    // The column must be bound either way: NULL is what makes Select leave badgeNumber unset.
    if (n.badgeNumber) {
        insert.Int(7, *n.badgeNumber);
    } else {
        insert.Null(7);
    }
    if (sqlite3_step(insert.get()) != SQLITE_DONE) return Fail("schedule a notification"), std::nullopt;
    // The id column is the table's rowid, so this is the new notification's id. The value is kept
    // per connection: an insert through another connection does not disturb it, but a further
    // insert on db_ would.
    return static_cast<int>(sqlite3_last_insert_rowid(db_));
}

// The strict comparison here and the `<=` in DeleteDelivered split the rows without gap or
// overlap. With now = 1000, a fire time of 1000 is delivered and 1001 is pending. Deleting nothing
// still counts as success.
bool NotificationStore::DeletePending(std::int64_t now) {
    if (!db_) return false;
    Statement remove(db_, "DELETE FROM local_notifications WHERE fire_time > ?1");
    if (!remove.ok()) return Fail("cancel notifications"), false;
    remove.Int(1, now);
    if (sqlite3_step(remove.get()) != SQLITE_DONE) return Fail("cancel notifications"), false;
    return true;
}

bool NotificationStore::DeleteDelivered(std::int64_t now) {
    if (!db_) return false;
    Statement remove(db_, "DELETE FROM local_notifications WHERE fire_time <= ?1");
    if (!remove.ok()) return Fail("clear delivered notifications"), false;
    remove.Int(1, now);
    if (sqlite3_step(remove.get()) != SQLITE_DONE) return Fail("clear delivered notifications"), false;
    return true;
}

// Fire time is not looked at, so this removes a delivered notification as readily as a pending
// one. An id without a row also returns true.
bool NotificationStore::DeleteOne(int id) {
    if (!db_) return false;
    Statement remove(db_, "DELETE FROM local_notifications WHERE id = ?1");
    if (!remove.ok()) return Fail("cancel a notification"), false;
    remove.Int(1, id);
    if (sqlite3_step(remove.get()) != SQLITE_DONE) return Fail("cancel a notification"), false;
    return true;
}

// `sql` must use ?1 for the time and list the eight columns in the order Pending and Delivered do,
// because they are read by position.
std::vector<platform::ScheduledNotification> NotificationStore::Select(const char* sql, std::int64_t now) {
    std::vector<platform::ScheduledNotification> found;
    if (!db_) return found;
    Statement select(db_, sql);
    if (!select.ok()) {
        // A database the app never scheduled in has no table yet: nothing is pending.
        if (readOnly_ && std::string(sqlite3_errmsg(db_)).starts_with("no such table")) return found;
        return Fail("read notifications"), found;
    }
    select.Int(1, now);
    int rc = SQLITE_OK;
    // rc is kept after the loop to tell the normal end, SQLITE_DONE, from an error. On an error
    // the rows read so far are still returned.
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        platform::ScheduledNotification row;
        row.id = sqlite3_column_int(select.get(), 0);
        row.notification.deliveryTime =
            platform::NotificationTime(std::chrono::seconds(sqlite3_column_int64(select.get(), 1)));
        row.notification.title = select.ColumnText(2);
        row.notification.body = select.ColumnText(3);
        row.notification.group = select.ColumnText(4);
        row.notification.smallIcon = select.ColumnText(5);
        row.notification.largeIcon = select.ColumnText(6);
        // sqlite3_column_int gives 0 for NULL, so the type is checked first to keep "no badge"
        // apart from badge 0.
        if (sqlite3_column_type(select.get(), 7) != SQLITE_NULL) {
            row.notification.badgeNumber = sqlite3_column_int(select.get(), 7);
        }
        found.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Fail("read notifications");
    return found;
}

std::vector<platform::ScheduledNotification> NotificationStore::Pending(std::int64_t now) {
    return Select(
        "SELECT id, fire_time, title, body, channel, small_icon, large_icon, badge FROM local_notifications "
        "WHERE fire_time > ?1 ORDER BY fire_time, id",
        now);
}

// With ascending order, the last element is the notification delivered most recently.
std::vector<platform::ScheduledNotification> NotificationStore::Delivered(std::int64_t now) {
    return Select(
        "SELECT id, fire_time, title, body, channel, small_icon, large_icon, badge FROM local_notifications "
        "WHERE fire_time <= ?1 ORDER BY fire_time, id",
        now);
}

}  // namespace sdk
