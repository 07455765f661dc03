// SqlitePreferenceStore. Contents: why the journal is WAL with synchronous=FULL; SQLite helpers;
// checking a file before it is used; opening (and moving a damaged file aside); reading and
// setting values; saving, and what a failed save keeps.

#include "engine/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/storage/data_file.h"
#include "platform/console.h"

namespace engine {

namespace detail {
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
}  // namespace detail

namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 1;
constexpr int kKindString = 2;

// Save runs on the main thread (at pause and quit): wait only briefly for another writer of the
// file, then fail, keep the changes and retry at the next Save.
constexpr int kBusyTimeoutMs = 250;

// Journal: WAL with synchronous=FULL.
// - Never corrupt: a commit is appended to the WAL and counts only once it is complete, so a crash
//   or power cut at any moment, even during a save, leaves the file as of the last completed save,
//   never a torn one. Unsaved values are simply lost.
// - Durable when Save returns: FULL syncs the WAL at every commit, so a power cut right after a
//   save at pause (the OS may kill a backgrounded app at any time) keeps that save. NORMAL would
//   skip that sync and could lose the last saves on power loss.
// - Cheap: one sequential append and one fsync per save, where a rollback journal with FULL needs
//   about three fsyncs (journal, database, journal removal) — that matters on phone flash.
// - Other engine parts reading their tables through other connections are not blocked by a save.
// WAL alone would not notice a file deleted or renamed while open (writes would go to the unlinked
// inode and vanish), so Save checks SQLITE_FCNTL_HAS_MOVED first.
constexpr const char* kJournalMode = "PRAGMA journal_mode = WAL";
constexpr const char* kSynchronous = "PRAGMA synchronous = FULL";

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"  // 1 = int, 2 = string
    "  int_value INTEGER,"
    "  text_value TEXT"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;"  // kSchemaVersion
    "COMMIT;";

static_assert(kSchemaVersion == 1, "kCreateSchema sets user_version to the schema version");

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM prefs";

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// SQLite's message for the last failure on db, with its extended code.
std::string Describe(sqlite3* db, int rc) {
    return std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (SQLite code " + std::to_string(rc) +
           ")";
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

int Prepare(sqlite3* db, const char* sql, detail::SqliteStatement& out, bool persistent) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &raw, nullptr);
    out.reset(raw);
    return rc;
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC: the strings outlive the step; bindings are cleared right after it.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Something at the path (a dangling link or an unreadable entry counts too).
bool Taken(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : file_(std::move(file)), fileName_(Utf8(file_)) {
    std::string problem;
    OpenResult result = TryOpen(problem);
    if (result == OpenResult::Corrupt) {
        Close();
        fs::path movedTo;
        std::string moveProblem;
        if (!MoveAside(movedTo, moveProblem)) {
            openProblem_ = "not a valid preference database (" + problem +
                           ") and could not be moved aside (" + moveProblem + ")";
            Debug::LogError("Preferences: '" + fileName_ + "' is " + openProblem_ +
                            "; preferences are kept in memory only and will not be saved");
            return;
        }
        Debug::LogError("Preferences: '" + fileName_ + "' is not a valid preference database (" + problem +
                        "); moved it aside to '" + Utf8(movedTo) + "' and started a fresh store");
        result = TryOpen(problem);
    }
    if (result != OpenResult::Ok) {
        Close();
        values_.DeleteAll();
        openProblem_ = problem;
        const int primary = failureCode_ & 0xff;
        if (openFailure_ == OpenFailure::None) {
            openFailure_ =
                primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenFailure::InUse : OpenFailure::Other;
        }
        if (openFailure_ == OpenFailure::Other && IsStorageFault()) {
            HoldSavesBack();
            return;
        }
        Debug::LogError("Preferences: cannot open '" + fileName_ + "' (" + problem +
                        "); preferences are kept in memory only and will not be saved");
    }
}

// A full disk, a read-only folder or a failing device: the file is still there, and a returning
// child must not look new. What it holds is read without writing, and saving waits until the
// file can be written again.
bool SqlitePreferenceStore::IsStorageFault() const {
    const int primary = failureCode_ & 0xff;
    if (primary == SQLITE_READONLY || primary == SQLITE_FULL || primary == SQLITE_IOERR) return true;
    return primary == SQLITE_CANTOPEN &&
           DataFile::IsReadOnlyFolder(file_.parent_path().empty() ? "." : file_.parent_path());
}

std::string SqlitePreferenceStore::FaultReason() const {
    const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    if (DataFile::IsReadOnlyFolder(folder)) return "the folder is read-only";
    const int primary = failureCode_ & 0xff;
    // SQLite reports a full disk as an I/O error when it cannot set up its shared memory.
    if (primary == SQLITE_FULL || DataFile::IsFull(folder)) return "the disk is full";
    if (primary == SQLITE_READONLY) return "the file is read-only";
    return openProblem_;
}

void SqlitePreferenceStore::HoldSavesBack() {
    savesHeldBack_ = true;
    const bool read = ReadWithoutWriting();
    Debug::LogError(
        "Preferences: '" + fileName_ + "' cannot be written (" + FaultReason() + "); " +
        (read ? std::to_string(values_.Size()) +
                    (values_.Size() == 1 ? " stored value was" : " stored values were") + " read, but nothing"
              : std::string("nothing stored could be read, and nothing")) +
        " will be saved until it can be written again (tried again every 30 s, at pause and at quit)");
}

bool SqlitePreferenceStore::ReadWithoutWriting() {
    if (!Taken(file_)) return false;
    // Read-only first, which still sees the latest saves in the journal; a connection that cannot
    // even set up its shared memory (a full disk) reads the main file alone as it lies.
    const std::string immutable = "file:" + fileName_ + "?immutable=1";
    const std::pair<const char*, int> attempts[] = {
        {fileName_.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW},
        {immutable.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : attempts) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name, &raw, flags, nullptr);
        std::unique_ptr<sqlite3, detail::SqliteCloser> reader(raw);
        if (rc != SQLITE_OK) continue;
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        values_.DeleteAll();
        if (LoadValues(raw) == SQLITE_DONE) return true;
    }
    values_.DeleteAll();
    return false;
}

// Opens the file for writing again, keeping what was changed meanwhile on top of what it holds.
bool SqlitePreferenceStore::TryToWriteAgain() {
    MemoryPreferenceStore kept = values_;
    std::string problem;
    if (TryOpen(problem) != OpenResult::Ok) {
        Close();
        values_ = std::move(kept);
        return false;
    }
    if (clearAll_) values_.DeleteAll();
    for (const auto& key : dirty_) {
        const MemoryPreferenceStore::Value* value = kept.Find(key);
        if (!value) {
            values_.DeleteKey(key);
        } else if (const int* number = std::get_if<int>(value)) {
            values_.SetInt(key, *number);
        } else {
            values_.SetString(key, std::get<std::string>(*value));
        }
    }
    savesHeldBack_ = false;
    openFailure_ = OpenFailure::None;
    openProblem_.clear();
    Debug::Log("Preferences: '" + fileName_ + "' can be written again; saving " +
               std::to_string(PendingChanges()) + " changes kept meanwhile");
    return true;
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

void SqlitePreferenceStore::Close() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    deleteOne_.reset();
    deleteAll_.reset();
    db_.reset();
}

// Reads only: is the file a sound database, and is its prefs table (if any) of the right shape?
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Validate(sqlite3* db, bool& prefsExists,
                                                                  std::string& problem, int& code) {
    // Only corruption moves the file aside; anything else (locked, unreadable, out of memory) does not.
    const auto fail = [&](int rc) {
        problem = Describe(db, rc);
        code = rc;
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    detail::SqliteStatement statement;

    // A damaged page or index anywhere in the file. This is also the first read of the header: a
    // file of random bytes fails here with SQLITE_NOTADB.
    int rc = Prepare(db, "PRAGMA quick_check", statement, false);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return fail(rc);
    if (const std::string verdict = ColumnText(statement.get(), 0); verdict != "ok") {
        problem = "integrity check failed: " + verdict;
        return OpenResult::Corrupt;
    }
    statement.reset();

    // Is there a prefs table, and does it have the shape we need? Other tables are left alone.
    rc = Prepare(db, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE", statement, false);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    prefsExists = rc == SQLITE_ROW;
    if (!prefsExists) return OpenResult::Ok;
    if (const std::string type = ColumnText(statement.get(), 0); type != "table") {
        problem = "'prefs' is a " + type + ", not a table";
        return OpenResult::Corrupt;
    }
    statement.reset();

    rc = Prepare(db, "PRAGMA table_info(prefs)", statement, false);
    if (rc != SQLITE_OK) return fail(rc);
    bool keyIsPrimary = false, hasKind = false, hasInt = false, hasText = false;
    int primaryColumns = 0;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const std::string name = ColumnText(statement.get(), 1);
        const bool primary = sqlite3_column_int(statement.get(), 5) != 0;
        primaryColumns += primary ? 1 : 0;
        keyIsPrimary = keyIsPrimary || (name == "key" && primary);
        hasKind = hasKind || name == "kind";
        hasInt = hasInt || name == "int_value";
        hasText = hasText || name == "text_value";
    }
    if (rc != SQLITE_DONE) return fail(rc);
    if (!keyIsPrimary || primaryColumns != 1 || !hasKind || !hasInt || !hasText) {
        problem = "table 'prefs' has the wrong shape";
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(std::string& problem) {
    Close();
    values_.DeleteAll();

    std::error_code ec;
    if (file_.has_parent_path()) {
        fs::create_directories(file_.parent_path(), ec);
        if (ec) {
            problem = "cannot create its folder: " + ec.message();
            return OpenResult::Failed;
        }
    }

    // Judge an existing file through a read-only connection first: a read-write one would already
    // change a bad file (switch its journal mode, or checkpoint and delete a WAL lying next to it on
    // close), and a bad file must be moved aside exactly as it was found.
    OpenResult probe = OpenResult::Failed;
    bool prefsExists = false;
    if (fs::is_symlink(fs::symlink_status(file_, ec))) {
        problem = "it is a symbolic link, and files of the data folder are never followed";
        openFailure_ = OpenFailure::NotAFile;
        return OpenResult::Failed;
    }
    if (Taken(file_) && !fs::is_regular_file(file_, ec)) {
        problem = "it is not a regular file";
        openFailure_ = OpenFailure::NotAFile;
        return OpenResult::Failed;
    }
    if (Taken(file_)) {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(fileName_.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
        std::unique_ptr<sqlite3, detail::SqliteCloser> reader(raw);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(raw, 1);
            sqlite3_busy_timeout(raw, kBusyTimeoutMs);
            probe = Validate(raw, prefsExists, problem, failureCode_);
            if (probe == OpenResult::Corrupt) return probe;
        }
        // Anything else (e.g. a hot journal that only a writer can roll back): the writer checks again.
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(fileName_.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        problem = Describe(raw, rc);
        failureCode_ = rc;
        return OpenResult::Failed;
    }
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (probe != OpenResult::Ok) {
        if (const OpenResult result = Validate(db, prefsExists, problem, failureCode_);
            result != OpenResult::Ok)
            return result;
    }

    const auto fail = [&](int code) {
        problem = Describe(db, code);
        failureCode_ = code;
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    // Statements that do not fit the table mean it cannot be used either.
    const auto prepareStatements = [&]() {
        const std::pair<const char*, detail::SqliteStatement*> statements[] = {
            {"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_},      {"ROLLBACK", &rollback_},
            {kUpsert, &upsert_},          {kDeleteOne, &deleteOne_}, {kDeleteAll, &deleteAll_},
        };
        for (const auto& [sql, target] : statements) {
            if (const int code = Prepare(db, sql, *target, true); code != SQLITE_OK) {
                const OpenResult result = fail(code);
                if ((code & 0xff) != SQLITE_ERROR) return result;
                problem = "table 'prefs' cannot be used: " + problem;
                return OpenResult::Corrupt;
            }
        }
        return OpenResult::Ok;
    };
    // Preparing reads only the schema, so an unusable table is still found before any write.
    if (prefsExists) {
        if (const OpenResult result = prepareStatements(); result != OpenResult::Ok) return result;
    }

    detail::SqliteStatement statement;
    rc = Prepare(db, kJournalMode, statement, false);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        if (const std::string mode = ColumnText(statement.get(), 0); mode != "wal") {
            Debug::LogWarning("Preferences: '" + fileName_ +
                              "' could not switch to WAL; using journal mode '" + mode + "'");
        }
    } else if (IsCorruption(rc)) {
        return fail(rc);
    } else {
        // E.g. another process holds the file: a rollback journal with synchronous=FULL is safe too.
        Debug::LogWarning("Preferences: '" + fileName_ + "' could not switch to WAL: " + Describe(db, rc));
    }
    statement.reset();
    rc = sqlite3_exec(db, kSynchronous, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    rc = Prepare(db, "PRAGMA user_version", statement, false);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return fail(rc);
    const int version = sqlite3_column_int(statement.get(), 0);
    statement.reset();
    if (!prefsExists || version < kSchemaVersion) {
        rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const OpenResult result = fail(rc);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
        if (!prefsExists) {
            if (const OpenResult result = prepareStatements(); result != OpenResult::Ok) return result;
        }
    } else if (version > kSchemaVersion) {
        Debug::LogWarning("Preferences: '" + fileName_ + "' was written by a newer version (schema " +
                          std::to_string(version) + "); reading it as schema " +
                          std::to_string(kSchemaVersion));
    }

    // Load every value once; reads are served from memory from now on.
    rc = LoadValues(db);
    if (rc != SQLITE_DONE) return fail(rc);
    return OpenResult::Ok;
}

// Reads every row of `prefs` into memory; SQLITE_DONE when all were read.
int SqlitePreferenceStore::LoadValues(sqlite3* db) {
    detail::SqliteStatement statement;
    int rc = Prepare(db, kSelectAll, statement, false);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        const int kind = sqlite3_column_int(row, 1);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            ++skipped;
        } else if (kind == kKindInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                ++skipped;
            } else {
                values_.SetInt(ColumnText(row, 0), static_cast<int>(value));
            }
        } else if (kind == kKindString && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
            values_.SetString(ColumnText(row, 0), ColumnText(row, 3));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        Debug::LogWarning("Preferences: skipped " + std::to_string(skipped) + " unreadable rows in '" +
                          fileName_ + "'");
    }
    return rc;
}

bool SqlitePreferenceStore::MoveAside(fs::path& movedTo, std::string& problem) const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    const fs::path base = WithSuffix(file_, std::string(".corrupt-") + stamp);
    fs::path target = base;
    for (int n = 1; Taken(target); ++n) {
        if (n > 1000) {
            problem = "no free name next to it";
            return false;
        }
        target = base;
        target += '-';
        target += std::to_string(n);
    }

    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    movedTo = target;
    // The journal files belong to the moved file: a stale WAL left behind would be replayed into
    // the fresh database. Move them along, or remove them if they cannot move.
    for (const char* sidecar : kSidecars) {
        const fs::path from = WithSuffix(file_, sidecar);
        if (!Taken(from)) continue;
        fs::rename(from, WithSuffix(target, sidecar), ec);
        if (ec) fs::remove(from, ec);
        if (ec) {
            problem = "moved it to '" + Utf8(target) + "' but could not move or remove '" + Utf8(from) +
                      "': " + ec.message();
            return false;
        }
    }
    return true;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return values_.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return values_.HasKey(key); }

// Setting the value a key already has changes nothing, so it is not marked dirty: for a key that
// is not dirty, memory and file agree.
void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    const MemoryPreferenceStore::Value* old = values_.Find(key);
    if (old && *old == MemoryPreferenceStore::Value(value)) return;
    values_.SetInt(key, value);
    dirty_.insert(key);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    const MemoryPreferenceStore::Value* old = values_.Find(key);
    if (old) {
        const std::string* text = std::get_if<std::string>(old);
        if (text && *text == value) return;
    }
    values_.SetString(key, value);
    dirty_.insert(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    if (!values_.HasKey(key)) return;
    values_.DeleteKey(key);
    dirty_.insert(key);
}

void SqlitePreferenceStore::DeleteAll() {
    if (values_.Size() == 0 && dirty_.empty()) return;
    values_.DeleteAll();
    dirty_.clear();
    clearAll_ = true;
}

std::size_t SqlitePreferenceStore::PendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }

void SqlitePreferenceStore::LogSaveFailure(const std::string& reason) const {
    const std::size_t pending = PendingChanges();
    Debug::LogError("Preferences: could not save to '" + fileName_ + "': " + reason + "; " +
                    std::to_string(pending) + (pending == 1 ? " unsaved change is" : " unsaved changes are") +
                    " kept for the next save");
}

void SqlitePreferenceStore::Save() {
    if (!db_ && savesHeldBack_) {
        // Said once already; every later try is quiet until one works.
        if (!TryToWriteAgain()) return;
    }
    if (!db_) {
        LogSaveFailure("the file could not be opened (" + openProblem_ + ")");
        return;
    }
    if (!clearAll_ && dirty_.empty()) return;  // nothing to do: no transaction, no write
    sqlite3* db = db_.get();

    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        LogSaveFailure("the file was moved or deleted since it was opened");
        return;
    }

    std::string error;
    const auto run = [&](sqlite3_stmt* statement, int bindResult) {
        const int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
        const bool ok = rc == SQLITE_DONE;
        if (!ok) error = Describe(db, rc);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return ok;
    };

    // A failed BEGIN (another writer holds the file, or a transaction is already open on the
    // shared connection) has nothing of ours to roll back.
    const bool began = run(begin_.get(), SQLITE_OK);
    bool ok = began;
    if (ok && clearAll_) ok = run(deleteAll_.get(), SQLITE_OK);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        const MemoryPreferenceStore::Value* value = values_.Find(key);
        if (!value) {
            ok = run(deleteOne_.get(), BindText(deleteOne_.get(), 1, key));
            continue;
        }
        sqlite3_stmt* upsert = upsert_.get();
        int rc = BindText(upsert, 1, key);
        if (const int* number = std::get_if<int>(value)) {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, kKindInt);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 3, *number);
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert, 4);
        } else {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, kKindString);
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert, 3);
            if (rc == SQLITE_OK) rc = BindText(upsert, 4, std::get<std::string>(*value));
        }
        ok = run(upsert, rc);
    }
    if (ok) ok = run(commit_.get(), SQLITE_OK);

    if (!ok) {
        const std::string reason = error;
        if (began && !sqlite3_get_autocommit(db)) run(rollback_.get(), SQLITE_OK);
        LogSaveFailure(reason);
        return;
    }
    dirty_.clear();
    clearAll_ = false;
}

}  // namespace engine
