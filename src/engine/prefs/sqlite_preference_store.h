#pragma once
// The preference store of the running engine: one SQLite file, read into memory once at open,
// written back explicitly by Save().

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/prefs/memory_preference_store.h"
#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

namespace detail {
struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;
}  // namespace detail

// Values live in table `prefs` of the file; the file's PRAGMA user_version is the version of this
// schema. Other engine parts may keep their own tables in the same file (through Database()), but
// must leave `prefs` and user_version alone and keep any version of their own in their own tables.
//
// - Reads are served from memory; writes go to memory and are tracked as dirty.
// - Save() writes every dirty change in one transaction; a Save with nothing dirty does not touch
//   the file. A failed Save logs an error (file name and SQLite's message, never values) and keeps
//   the changes dirty, so the next Save retries them.
// - The destructor does NOT save: the engine saves at pause and at quit, and the desktop binding
//   at the end of every frame (a frame that changed nothing costs nothing), so a crash loses at
//   most the changes of its last frame.
// - Something at the path that is not a regular file (a folder, a FIFO, a device) is never
//   opened: opening a FIFO would block start-up for ever. The store runs in memory only and
//   openFailure() says why.
// - A file that cannot be written (a full disk, a read-only folder, an I/O error) is still read,
//   through a read-only connection: the store says once that nothing will be saved, keeps the
//   changes in memory, and each Save tries to open it for writing again (savesHeldBack()).
// - A symbolic link at the path is never followed (another file would be written through it).
// - A file that is not a valid preference database is moved aside to
//   `<filename>.corrupt-YYYYMMDD-HHMMSS[-N]` (local time), an error is logged, and a fresh store is
//   created in its place. A file that cannot be opened at all leaves the store running in memory
//   only, and every Save logs that it could not save (so the binding's per-frame save skips a
//   store without a Database()).
//
// Not thread-safe: use it from one thread (the engine's main thread).
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens or creates the file (and its parent folder). Never throws for a bad or unusable file.
    explicit SqlitePreferenceStore(std::filesystem::path file);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;

    // True while the file can be read but not written (full disk, read-only folder, I/O error):
    // the values it held were read, changes are kept in memory, and every Save tries to open it
    // for writing again and then saves them all.
    bool savesHeldBack() const noexcept { return savesHeldBack_; }

    // Why the file could not be used, when the store runs in memory only.
    enum class OpenFailure { None, NotAFile, InUse, Other };
    OpenFailure openFailure() const noexcept { return openFailure_; }
    const std::string& openProblem() const noexcept { return openProblem_; }

    // The open connection, for engine parts that keep their own tables in the same file; nullptr
    // when the store runs in memory only. Owned by the store and valid for its lifetime: do not
    // close it. A transaction left open on it makes Save fail (and retry at the next Save).
    sqlite3* Database() const noexcept { return db_.get(); }

private:
    enum class OpenResult { Ok, Corrupt, Failed };

    bool IsStorageFault() const;
    std::string FaultReason() const;
    void HoldSavesBack();
    bool ReadWithoutWriting();
    bool TryToWriteAgain();
    int LoadValues(sqlite3* db);
    static OpenResult Validate(sqlite3* db, bool& prefsExists, std::string& problem, int& code);
    OpenResult TryOpen(std::string& problem);
    bool MoveAside(std::filesystem::path& movedTo, std::string& problem) const;
    void Close();
    void LogSaveFailure(const std::string& reason) const;
    std::size_t PendingChanges() const;

    std::filesystem::path file_;
    std::string fileName_;     // file_ as UTF-8, for SQLite and for log lines
    std::string openProblem_;  // why the file could not be opened, when db_ is null
    OpenFailure openFailure_ = OpenFailure::None;
    int failureCode_ = 0;  // SQLite's code for the last open failure

    MemoryPreferenceStore values_;
    std::unordered_set<std::string> dirty_;  // keys set or deleted since the last successful save
    bool clearAll_ = false;                  // DeleteAll since the last successful save
    bool savesHeldBack_ = false;             // see savesHeldBack()

    // Declared before the statements, so the statements are finalized first.
    std::unique_ptr<sqlite3, detail::SqliteCloser> db_;
    detail::SqliteStatement begin_;
    detail::SqliteStatement commit_;
    detail::SqliteStatement rollback_;
    detail::SqliteStatement upsert_;
    detail::SqliteStatement deleteOne_;
    detail::SqliteStatement deleteAll_;
};

}  // namespace engine
