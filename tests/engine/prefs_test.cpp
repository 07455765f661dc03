// The preference stores: the contract both implementations share, then what the SQLite file adds
// (surviving reopen and crashes, corrupt files, failed saves, saves that must not write).
// Contents: helpers (temp folders, a second connection, awkward keys and values); the contract,
// for both stores; the SQLite file (reopen, crashes, deletions); corrupt files; saves that fail
// and a file that cannot be opened; a save with nothing dirty; tables sharing the file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "platform/console.h"
#include "support/web_storage_double.h"
#include "web/browser_preference_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, std::string>;

// ---------------------------------------------------------------------------------------------
// Helpers

// A fresh folder per test under the system temp folder, removed afterwards.
class TempDir {
public:
    // The counter separates folders within one process, the process id separates processes running
    // side by side, and the random number avoids a folder left behind by an earlier process with
    // the same id.
    TempDir() {
        static int counter = 0;
        std::random_device random;
        path_ = fs::temp_directory_path() / ("lexibo-prefs-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(++counter) + "-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    // Uses the overload with an error code, since an exception leaving a destructor would end the
    // whole test run. A failed removal is ignored.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would own the same folder, and whichever object died first would delete it under the
    // other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Sizes the buffer from the file, then reads it in one go. A file whose size cannot be read gives
// a marker text rather than an empty string, so a comparison with real contents fails visibly.
std::string ReadFile(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return "<unreadable>";
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Truncates first, so nothing of a longer earlier file remains after the new bytes.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The standard fixes the output of mt19937 for a given seed, so the same seed gives the same
// "corrupt" bytes in each run and a failure can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// Has to produce the same format as the store's names for files moved aside: 8 digits, a dash and
// 6 digits, 15 characters in local time.
std::string LocalStamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Returns the first column of the first row, or -999 if there is none. A statement that fails to
// prepare stays null; the expectation reports it, and the step and finalize calls below accept
// null.
long long QueryInt(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    long long result = -999;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    if (sqlite3_step(statement) == SQLITE_ROW) result = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return result;
}

// A second, independent connection to the file, as another process would have.
class RawDb {
public:
    explicit RawDb(const fs::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // Waits up to two seconds for a lock held by the store before a statement fails as busy.
        sqlite3_busy_timeout(db_, 2000);
    }
    // sqlite3_close refuses while statements are open, so each query helper finalizes its own.
    // Closing also rolls back a transaction still in progress.
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Takes several statements separated by semicolons. SQLite allocates the error text, so it is
    // released with sqlite3_free, which accepts null.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    long long Int(const std::string& sql) { return QueryInt(db_, sql); }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        // Keeps "no row" apart from a row holding NULL, which becomes an empty string below.
        std::string result = "<no row>";
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The pointer belongs to the statement and dies with sqlite3_finalize, so the text is
            // copied into result first.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// The type held by the variant picks the setter, which lets one table mix ints and strings.
void Put(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        store.SetInt(key, *number);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Keeps failure traces readable: the 1000-character key is shown as its first 40 characters plus
// "...".
std::string Shown(const std::string& key) { return key.size() > 40 ? key.substr(0, 40) + "..." : key; }

// The key holds exactly this value with this type: the other getter yields its default.
void ExpectHolds(const PreferenceStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key: " + Shown(key));
    EXPECT_TRUE(store.HasKey(key));
    if (const int* number = std::get_if<int>(&value)) {
        // The default has to be a number no test stores; otherwise a lost value would look like a
        // kept one.
        EXPECT_EQ(store.GetInt(key, 12345), *number);
        EXPECT_EQ(store.GetString(key, "<default>"), "<default>");
    } else {
        const std::string& text = std::get<std::string>(value);
        EXPECT_EQ(store.GetString(key, "<default>"), text);
        EXPECT_EQ(store.GetInt(key, 12345), 12345);
        // A second, different default proves that the getter hands back what it was given and not
        // some fixed number.
        EXPECT_EQ(store.GetInt(key, -1), -1);
    }
}

// Checks all three ways to ask for a key. As in ExpectHolds, the defaults 77 and "<default>" must
// not be values that a test stores.
void ExpectAbsent(const PreferenceStore& store, const std::string& key) {
    SCOPED_TRACE("key: " + Shown(key));
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key, 77), 77);
    EXPECT_EQ(store.GetString(key, "<default>"), "<default>");
}

// The tests unpack this with `[key, value]` and fill it from brace lists, so the order of the two
// members matters.
struct Entry {
    std::string key;
    Value value;
};

// Keys and values that break naive SQL building, string handling or integer storage.
const std::vector<Entry>& AwkwardEntries() {
    // Built once on first use and shared by the tests. Keys have to be distinct: the reopen test
    // compares the table's row count with the size of this list, and a repeated key would
    // overwrite its earlier row.
    static const std::vector<Entry> entries = {
        {"score", 42},
        {"zero", 0},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"name", std::string("Lexi")},
        {"empty value", std::string()},
        {"", std::string("the empty key")},
        {"a'; DROP TABLE prefs; --", std::string("x'); DELETE FROM prefs; --")},
        {"robert'); DROP TABLE prefs;--", 7},
        {"double \"quotes\" and 'single'", std::string("it's \"quoted\"")},
        {"unicode \xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\x88",
         std::string("\xF0\x9F\xA6\x84 \xC3\xA9t\xC3\xA9")},
        {"?1 :name @x $y %s %n", std::string("?2 %d \\ \\n")},
        {"multi\nline\ttab", std::string("line1\nline2\r\n")},
        {"long value", std::string(100000, 'z')},
        {std::string(1000, 'k'), std::string("long key")},
    };
    return entries;
}

// Lines pile up from the last ClearCaptured on, so callers compare totals: a test expecting a
// second failure looks for two lines. Works only while capture is on, which PrefsTestBase::SetUp
// arranges.
std::vector<std::string> ErrorLines() {
    std::vector<std::string> lines;
    for (const LogEntry& entry : Console::Instance().Captured()) {
        if (entry.type == LogType::Error) lines.push_back(entry.message);
    }
    return lines;
}

// Used as the failure message of count checks, where the number alone would not say which errors
// were logged.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

// Captures the console for each test and gives it a temp folder.
class PrefsTestBase : public ::testing::Test {
protected:
    // The console is one instance for the whole process, so leftovers of an earlier test are
    // dropped last, once capturing is on. Echo is off because many tests provoke errors on
    // purpose.
    void SetUp() override {
        Console& console = Console::Instance();
        console.SetEnabled(true);
        console.SetCapture(true);
        console.SetEcho(false);
        console.ClearCaptured();
    }
    // Puts capture and echo back for other tests in the same process that use the console.
    void TearDown() override {
        Console& console = Console::Instance();
        console.ClearCaptured();
        console.SetCapture(false);
        console.SetEcho(true);
    }
    // Only names the file; the store or a test's own setup creates it.
    fs::path DbPath() const { return dir_.Path() / "prefs.db"; }

    // As a fixture member it outlives the stores and connections local to a test body, so these
    // close their files before the folder is removed.
    TempDir dir_;
};

// ---------------------------------------------------------------------------------------------
// The contract, for both stores.

enum class Impl { Memory, Sqlite, Browser };

class PrefsStoreContract : public PrefsTestBase, public ::testing::WithParamInterface<Impl> {
protected:
    // Gives the implementation chosen by the parameter; the last line serves Sqlite. The browser
    // store works on page_, a fixture member, which outlives the store held by the test body.
    std::unique_ptr<PreferenceStore> Make() {
        if (GetParam() == Impl::Memory) return std::make_unique<MemoryPreferenceStore>();
        if (GetParam() == Impl::Browser) return std::make_unique<web::BrowserPreferenceStore>(page_);
        return std::make_unique<SqlitePreferenceStore>(DbPath());
    }
    web::PageStorageDouble page_;
};

TEST_P(PrefsStoreContract, TypedValuesReadBackAndMismatchReturnsDefault) {
    auto store = Make();
    ExpectAbsent(*store, "missing");
    // Without a default argument the getters fall back to 0 and the empty string.
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetString("missing"), "");

    // All entries go in before the first check, so a key that overwrote or was confused with
    // another one is noticed.
    for (const auto& [key, value] : AwkwardEntries()) Put(*store, key, value);
    for (const auto& [key, value] : AwkwardEntries()) ExpectHolds(*store, key, value);
    // Saving must leave the values in memory as they are, hence the same checks again afterwards.
    store->Save();
    for (const auto& [key, value] : AwkwardEntries()) ExpectHolds(*store, key, value);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_P(PrefsStoreContract, SetReplacesValueAndType) {
    // The name doubles as the key, so each case starts from an absent key although all cases share
    // one store.
    struct Case {
        const char* name;
        Value first;
        Value second;
    };
    const Case cases[] = {
        {"int to string", 5, std::string("five")},
        {"string to int", std::string("five"), 5},
        {"int to int", 5, -6},
        {"string to string", std::string("a"), std::string("b")},
        {"string to empty string", std::string("a"), std::string()},
    };
    auto store = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(*store, c.name, c.first);
        ExpectHolds(*store, c.name, c.first);
        // Replacing also has to drop the old type: after "int to string", GetInt must give its
        // default and not the earlier 5.
        Put(*store, c.name, c.second);
        ExpectHolds(*store, c.name, c.second);
        // The first value was not saved, so the save sees just the final state of the key and must
        // not bring back the first.
        store->Save();
        ExpectHolds(*store, c.name, c.second);
    }
}

TEST_P(PrefsStoreContract, DeleteKeyAndDeleteAll) {
    auto store = Make();
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetInt("c", 3);
    store->DeleteKey("b");
    // Deleting an unknown key is allowed and changes nothing.
    store->DeleteKey("never there");
    ExpectHolds(*store, "a", 1);
    ExpectAbsent(*store, "b");
    ExpectHolds(*store, "c", 3);

    store->DeleteAll();
    for (const char* key : {"a", "b", "c"}) ExpectAbsent(*store, key);
    // Set while the deletion of everything is still unsaved: the save below has to apply the
    // clearing without taking the new "a" along.
    store->SetString("a", "after");
    ExpectHolds(*store, "a", std::string("after"));
    store->Save();
    ExpectHolds(*store, "a", std::string("after"));
    ExpectAbsent(*store, "c");
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsStoreContract,
                         ::testing::Values(Impl::Memory, Impl::Sqlite, Impl::Browser),
                         [](const auto& param_info) {
                             // The returned text becomes part of the test's name, so it must be
                             // unique within the suite and hold only letters, digits or
                             // underscores.
                             switch (param_info.param) {
                                 case Impl::Memory:
                                     return "Memory";
                                 case Impl::Sqlite:
                                     return "Sqlite";
                                 default:
                                     return "Browser";
                             }
                         });

// ---------------------------------------------------------------------------------------------
// The SQLite file.

class PrefsSqlite : public PrefsTestBase {};

TEST_F(PrefsSqlite, ValuesSurviveCloseAndReopen) {
    const fs::path file = dir_.Path() / "nested" / "folder" / "prefs.db";  // parent created on open
    {
        // The inner scope closes this store before the file is inspected and reopened, so what is
        // read later comes from disk.
        SqlitePreferenceStore store(file);
        ASSERT_NE(store.Database(), nullptr);
        for (const auto& [key, value] : AwkwardEntries()) Put(store, key, value);
        store.Save();
    }
    {
        // The injection keys were data, not SQL: the table and all rows are there.
        RawDb raw(file);
        EXPECT_EQ(raw.Int("SELECT count(*) FROM prefs"), static_cast<long long>(AwkwardEntries().size()));
        // A new SQLite file has user_version 0, so 1 shows that the store marked the file itself.
        EXPECT_EQ(raw.Int("PRAGMA user_version"), 1);
        // WAL mode is recorded in the file, which is why an unrelated connection reports it as
        // well.
        EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    }
    SqlitePreferenceStore reopened(file);
    for (const auto& [key, value] : AwkwardEntries()) ExpectHolds(reopened, key, value);
    ExpectAbsent(reopened, "missing");
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// Saved values survive a crash; everything since the last save is lost, nothing else.
enum class Crash { DestroyWithoutSave, KillProcess };

class PrefsSqliteCrash : public PrefsTestBase, public ::testing::WithParamInterface<Crash> {};

TEST_P(PrefsSqliteCrash, UnsavedChangesAreLostSavedOnesKept) {
    // Saves a baseline of three keys, then makes one unsaved change of each kind: overwrite,
    // insert, delete and change of type. The same steps run in this process or in a forked child,
    // depending on the parameter.
    const auto work = [this] {
        auto store = std::make_unique<SqlitePreferenceStore>(DbPath());
        store->SetInt("level", 1);
        store->SetString("name", "Lexi");
        store->SetInt("doomed", 9);
        store->Save();
        store->SetInt("level", 100);                                        // overwrite, unsaved
        store->SetInt("stars", 3);                                          // new, unsaved
        store->DeleteKey("name");                                           // delete, unsaved
        store->SetString("doomed", "x");                                    // type change, unsaved
        // SIGKILL cannot be caught, so the process ends here with the store still open and its WAL
        // left as it is.
        if (GetParam() == Crash::KillProcess) ::kill(::getpid(), SIGKILL);  // no destructor, no close
        store.reset();                                                      // the destructor must not save
    };
    if (GetParam() == Crash::KillProcess) {
        // The child opens the store itself, after the fork, because an SQLite connection must not
        // be carried across a fork.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            work();
            ::_exit(1);  // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must have died from the kill itself; ending earlier for another reason could
        // mean that the baseline was not saved.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    } else {
        work();
    }

    SqlitePreferenceStore reopened(DbPath());
    // The state of the one save is back: level is 1 and not 100, name exists again, and doomed is
    // the int 9 instead of the string "x".
    ExpectHolds(reopened, "level", 1);
    ExpectHolds(reopened, "name", std::string("Lexi"));
    ExpectHolds(reopened, "doomed", 9);
    ExpectAbsent(reopened, "stars");
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsSqliteCrash,
                         ::testing::Values(Crash::DestroyWithoutSave, Crash::KillProcess),
                         [](const auto& param_info) {
                             return param_info.param == Crash::KillProcess ? "KillProcess"
                                                                           : "DestroyWithoutSave";
                         });

TEST_F(PrefsSqlite, DeletionsSurviveSaveAndReopen) {
    // Each change runs on a store reopened over the saved rows a = 1, b = "two" and c = "three";
    // the expected list is compared with a third opening of the file.
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> change;
        std::vector<Entry> expected;  // everything the reopened store holds, of a, b, c, d
    };
    const std::vector<Case> cases = {
        {"DeleteKey", [](PreferenceStore& s) { s.DeleteKey("b"); }, {{"a", 1}, {"c", std::string("three")}}},
        {"DeleteAll", [](PreferenceStore& s) { s.DeleteAll(); }, {}},
        {"DeleteAll then set",
         [](PreferenceStore& s) {
             // The saved c is the string "three", so reading back the int 33 shows that the row
             // was written anew after the clearing.
             s.DeleteAll();
             s.SetInt("c", 33);
             s.SetInt("d", 4);
         },
         {{"c", 33}, {"d", 4}}},
        {"set then DeleteKey",
         [](PreferenceStore& s) {
             // d appears and vanishes between two saves and must leave no row, while a is already
             // in the file and its row has to go.
             s.SetInt("d", 4);
             s.DeleteKey("d");
             s.DeleteKey("a");
         },
         {{"b", std::string("two")}, {"c", std::string("three")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Each case works in a folder named after it, so no rows carry over from the case before.
        fs::remove_all(dir_.Path() / c.name, ec);
        const fs::path file = dir_.Path() / c.name / "prefs.db";
        {
            SqlitePreferenceStore store(file);
            store.SetInt("a", 1);
            store.SetString("b", "two");
            store.SetString("c", "three");
            store.Save();
        }
        {
            // A new store object, so the deletions hit rows loaded from the file and not ones this
            // object has just set.
            SqlitePreferenceStore store(file);
            c.change(store);
            store.Save();
        }
        SqlitePreferenceStore reopened(file);
        for (const char* key : {"a", "b", "c", "d"}) {
            // Stays null for a key the case does not list, which then has to be absent.
            const Entry* wanted = nullptr;
            for (const Entry& e : c.expected) {
                if (e.key == key) wanted = &e;
            }
            if (wanted) {
                ExpectHolds(reopened, key, wanted->value);
            } else {
                ExpectAbsent(reopened, key);
            }
        }
        RawDb raw(file);
        // Catches rows the four lookups above would miss, such as one left under another key.
        EXPECT_EQ(raw.Int("SELECT count(*) FROM prefs"), static_cast<long long>(c.expected.size()));
    }
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------------
// Corrupt files.

// The stamp of a name `prefs.db.corrupt-YYYYMMDD-HHMMSS` or `...-HHMMSS-N`; nothing for any other name.
std::optional<std::string> AsideStamp(const std::string& name) {
    // The prefix is 17 characters, so for `prefs.db.corrupt-YYYYMMDD-HHMMSS-1` the date sits at 17
    // to 24, the dash at 25, the time at 26 to 31 and the suffix starts at 32. A name with "-wal"
    // at the end is rejected, so journals moved along are not counted as copies.
    const std::string prefix = "prefs.db.corrupt-";
    // Checks the length first, so no index runs past the end of the name. A count of 0 is true.
    const auto digits = [&](std::size_t from, std::size_t count) {
        if (name.size() < from + count) return false;
        for (std::size_t i = from; i < from + count; ++i) {
            if (name[i] < '0' || name[i] > '9') return false;
        }
        return true;
    };
    const std::size_t at = prefix.size();
    // The order keeps the indexing in range: prefix and date are checked first, then that the name
    // has room for a whole stamp, and only then are the dash and the time read.
    if (name.compare(0, at, prefix) != 0 || !digits(at, 8) || name.size() < at + 15 || name[at + 8] != '-' ||
        !digits(at + 9, 6)) {
        return std::nullopt;
    }
    const std::size_t rest = at + 15;
    // Whatever follows the stamp has to be a dash and at least one digit. The last test is needed
    // because digits() accepts zero characters, so a bare trailing dash would pass otherwise.
    if (name.size() != rest &&
        (name[rest] != '-' || !digits(rest + 1, name.size() - rest - 1) || name.size() == rest + 1)) {
        return std::nullopt;
    }
    // Returns the 15 characters of the stamp without the suffix, so it can be compared with
    // LocalStamp directly.
    return name.substr(at, 15);
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (AsideStamp(entry.path().filename().string())) found.push_back(entry.path());
    }
    return found;
}

// With 500 rows of 200 characters the values alone take about 100,000 bytes, well above the eight
// pages of 4096 (32,768 bytes) that the DamagedPages case asks for.
void MakeGoodStoreWith(const fs::path& file, int rows) {
    SqlitePreferenceStore store(file);
    for (int i = 0; i < rows; ++i) store.SetString("key " + std::to_string(i), std::string(200, 'v'));
    store.Save();
}  // the last close checkpoints the WAL into the file and removes it

// make has to leave a non-empty file at the given path and close it again before it returns, since
// the test reads the bytes right after.
struct Corruption {
    const char* name;
    std::function<void(const fs::path&)> make;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Corruption& value, std::ostream* out) { *out << value.name; }

class PrefsSqliteCorrupt : public PrefsTestBase, public ::testing::WithParamInterface<Corruption> {};

TEST_P(PrefsSqliteCorrupt, FileIsMovedAsideAndAFreshStoreWorks) {
    GetParam().make(DbPath());
    // Taken before the store opens the file, as the reference for the byte comparison with the
    // copy moved aside.
    const std::string original = ReadFile(DbPath());
    ASSERT_FALSE(original.empty());

    // Together with `after` this brackets the moment of the move, which happens while the store is
    // being opened.
    const std::time_t before = std::time(nullptr);
    {
        SqlitePreferenceStore store(DbPath());
        ASSERT_NE(store.Database(), nullptr) << Joined(ErrorLines());
        // A key that MakeGoodStoreWith writes, so in the DamagedPages case its absence shows that
        // the new store starts empty and does not salvage rows.
        ExpectAbsent(store, "key 1");
        store.SetInt("fresh", 1);
        store.Save();
    }
    const std::time_t after = std::time(nullptr);

    const auto aside = AsideFiles(dir_.Path());
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print kilobytes of binary data on
    // failure.
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the bad file is kept as it was";
    const std::string asideName = aside[0].filename().string();
    const std::optional<std::string> stamp = AsideStamp(asideName);
    ASSERT_TRUE(stamp.has_value());
    std::set<std::string> stamps;
    // The clock may tick during the test, so the stamp of each second from before to after is
    // accepted: if the two are one second apart, two stamps are valid.
    for (std::time_t t = before; t <= after; ++t) stamps.insert(LocalStamp(t));
    EXPECT_TRUE(stamps.contains(*stamp)) << asideName << " is not stamped with the local time";

    const auto errors = ErrorLines();
    // One corrupt file gives exactly one error line, which names both the original path and the
    // new one.
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find(DbPath().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("moved it aside to '" + aside[0].string() + "'"), std::string::npos)
        << errors[0];

    // Drops the expected error, so the empty list below speaks for the reopening alone.
    Console::Instance().ClearCaptured();
    SqlitePreferenceStore reopened(DbPath());
    ExpectHolds(reopened, "fresh", 1);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    // Still one: the fresh file was accepted and nothing was moved a second time.
    EXPECT_EQ(AsideFiles(dir_.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsSqliteCorrupt,
    ::testing::Values(
        Corruption{"RandomBytes", [](const fs::path& file) { WriteFile(file, RandomBytes(8192, 1)); }},
        Corruption{"ShortText", [](const fs::path& file) { WriteFile(file, "these are my preferences\n"); }},
        Corruption{"DamagedPages",
                   [](const fs::path& file) {
                       MakeGoodStoreWith(file, 500);
                       std::string bytes = ReadFile(file);
                       const std::size_t page = 4096;
                       // Makes sure that the file reaches beyond the overwritten pages, so the
                       // replacement below stays within it and keeps its size.
                       ASSERT_GT(bytes.size(), page * 8);
                       const std::string noise = RandomBytes(page * 4, 2);
                       // The first page with the SQLite header stays intact, so the file still
                       // looks like a database and the damage shows only when the table's pages
                       // are read.
                       bytes.replace(page, noise.size(), noise);  // pages 2 to 5: the table's tree
                       WriteFile(file, bytes);
                   }},
        Corruption{"PrefsTableOfWrongShape",
                   [](const fs::path& file) {
                       RawDb raw(file);
                       // A valid database, but its prefs table has columns of another design. The
                       // whole file counts as corrupt and moves, together with the unrelated
                       // table.
                       raw.Exec(
                           "CREATE TABLE prefs (name TEXT, value BLOB); INSERT INTO prefs VALUES ('a', 1);"
                           "CREATE TABLE other (x); INSERT INTO other VALUES (1);");
                   }},
        Corruption{"PrefsIsAView",
                   [](const fs::path& file) {
                       RawDb raw(file);
                       // A view answers queries like a table, but SQLite refuses to write to it,
                       // so being able to read prefs is not enough to accept the file.
                       raw.Exec(
                           "CREATE TABLE t (key TEXT PRIMARY KEY, kind, int_value, text_value);"
                           "CREATE VIEW prefs AS SELECT * FROM t;");
                   }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PrefsSqlite, CorruptFileNeverReplacesEarlierCopiesAndTakesItsJournalAlong) {
    // Earlier copies for every second this test may run in: the new one must take a suffix.
    const std::time_t now = std::time(nullptr);
    std::set<std::string> decoys;
    // Covers five seconds, from one before now to three after, so the store meets a taken name
    // even if the clock ticks before it opens the file.
    for (std::time_t t = now - 1; t <= now + 3; ++t) {
        const fs::path decoy = dir_.Path() / ("prefs.db.corrupt-" + LocalStamp(t));
        // Each decoy holds its own name, so a later comparison reveals an overwritten one.
        WriteFile(decoy, "earlier copy " + decoy.filename().string());
        decoys.insert(decoy.filename().string());
    }
    WriteFile(DbPath(), RandomBytes(4096, 3));
    // A stale WAL next to the bad file must not be replayed into the fresh database.
    const std::string staleWal = RandomBytes(5000, 4);
    // SQLite looks for the journal under the database's name plus "-wal". The += operator appends
    // the text as it is, where / would add a path separator.
    WriteFile(fs::path(DbPath()) += "-wal", staleWal);

    {
        SqlitePreferenceStore store(DbPath());
        ASSERT_NE(store.Database(), nullptr) << Joined(ErrorLines());
        store.SetString("after", "ok");
        store.Save();
    }
    fs::path moved;
    for (const fs::path& aside : AsideFiles(dir_.Path())) {
        const std::string name = aside.filename().string();
        if (decoys.contains(name)) {
            EXPECT_EQ(ReadFile(aside), "earlier copy " + name);
        } else {
            // The decoys are sorted out above, so a single file may remain; a second one would
            // mean the store moved something twice.
            EXPECT_TRUE(moved.empty()) << "two new copies";
            moved = aside;
        }
    }
    ASSERT_FALSE(moved.empty());
    // Cutting the last two characters off a name ending in "-1" has to give a decoy's name, which
    // proves that the suffix was added because of a clash.
    EXPECT_TRUE(decoys.contains(moved.filename().string().substr(0, moved.filename().string().size() - 2)))
        << moved << " should be a taken name plus -1";
    EXPECT_EQ(moved.filename().string().substr(moved.filename().string().size() - 2), "-1");
    // The journal takes the copy's new name plus "-wal", so the pair still belongs together for
    // SQLite.
    EXPECT_TRUE(ReadFile(fs::path(moved) += "-wal") == staleWal) << "the stale WAL moved along";
    // One report covers the move of both files.
    EXPECT_EQ(ErrorLines().size(), 1u);

    SqlitePreferenceStore reopened(DbPath());
    ExpectHolds(reopened, "after", std::string("ok"));
}

// ---------------------------------------------------------------------------------------------
// Saves that fail.
//
// Tests run as root, for whom permission bits stop nothing, so unwritable is made with things
// that stop root too: another connection holding the write lock (a second app instance), the
// connection switched to read-only (PRAGMA query_only, as read-only media answer), and the file
// renamed or deleted under the open store.

struct Breakage {
    const char* name;
    const char* sqliteMessage;  // what the error line must quote
    // Breaks saving on an open store. A case that needs a second connection stores it in the last
    // argument, which the test owns, so its lock lasts beyond this call.
    std::function<void(SqlitePreferenceStore&, const fs::path&, std::unique_ptr<RawDb>&)> breakIt;
    std::function<void(SqlitePreferenceStore&, const fs::path&, std::unique_ptr<RawDb>&)>
        repair;  // may be empty
};
void PrintTo(const Breakage& value, std::ostream* out) { *out << value.name; }

class PrefsSqliteFailingSave : public PrefsTestBase, public ::testing::WithParamInterface<Breakage> {};

TEST_P(PrefsSqliteFailingSave, EachFailedSaveLogsAndKeepsTheChangesForTheNextSave) {
    // A text that is easy to recognise, so the search in the error line cannot match anything
    // else.
    const std::string secret = "TOP-SECRET-VALUE-8231";
    // Held by pointer so that the test can close it before it reopens the file.
    auto store = std::make_unique<SqlitePreferenceStore>(DbPath());
    store->SetInt("saved", 1);
    store->Save();
    ASSERT_EQ(ErrorLines(), std::vector<std::string>{});

    std::unique_ptr<RawDb> other;
    // Comes after one good save, so the store is open and working and the failure is met by a
    // later save.
    GetParam().breakIt(*store, DbPath(), other);
    store->SetString("token", secret);
    store->SetInt("saved", 2);
    store->DeleteKey("nothing");

    // The second round proves that the first failure kept the changes pending: had they been
    // marked as saved, this save would have nothing to write and the count would stay at 1.
    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        store->Save();
        const auto errors = ErrorLines();
        ASSERT_EQ(errors.size(), attempt) << Joined(errors);
        const std::string& line = errors.back();
        EXPECT_NE(line.find(DbPath().string()), std::string::npos) << line;
        EXPECT_NE(line.find(GetParam().sqliteMessage), std::string::npos) << line;
        EXPECT_EQ(line.find(secret), std::string::npos) << "values never reach the log: " << line;
        ExpectHolds(*store, "token", secret);
        ExpectHolds(*store, "saved", 2);
    }
    // A deleted file cannot be brought back, so that case ends after the two failures.
    if (!GetParam().repair) return;

    GetParam().repair(*store, DbPath(), other);
    // Closes the second connection, if the case opened one, before the save that has to succeed.
    other.reset();
    store->Save();
    // Still the two lines from the loop, so the third save logged nothing; the reopened store
    // shows that it also wrote the pending changes.
    EXPECT_EQ(ErrorLines().size(), 2u) << Joined(ErrorLines());
    store.reset();
    SqlitePreferenceStore reopened(DbPath());
    ExpectHolds(reopened, "token", secret);
    ExpectHolds(reopened, "saved", 2);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsSqliteFailingSave,
    ::testing::Values(
        Breakage{"LockedByAnotherConnection", "database is locked",
                 [](SqlitePreferenceStore& store, const fs::path& file, std::unique_ptr<RawDb>& other) {
                     sqlite3_busy_timeout(store.Database(), 0);  // fail at once instead of after 250 ms
                     other = std::make_unique<RawDb>(file);
                     // Takes the write lock at once without writing anything, so the store's save
                     // is refused while the file stays unchanged.
                     other->Exec("BEGIN IMMEDIATE");
                 },
                 [](SqlitePreferenceStore&, const fs::path&, std::unique_ptr<RawDb>& other) {
                     other->Exec("ROLLBACK");
                 }},
        Breakage{
            "ReadOnly", "readonly database",
            [](SqlitePreferenceStore& store, const fs::path&, std::unique_ptr<RawDb>&) {
                // Applies to the store's own connection only. A failed ASSERT in a lambda leaves
                // just the lambda, not the test.
                ASSERT_EQ(sqlite3_exec(store.Database(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr),
                          SQLITE_OK);
            },
            [](SqlitePreferenceStore& store, const fs::path&, std::unique_ptr<RawDb>&) {
                ASSERT_EQ(sqlite3_exec(store.Database(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr),
                          SQLITE_OK);
            }},
        Breakage{"FileRenamedAway", "moved or deleted",
                 [](SqlitePreferenceStore&, const fs::path& file, std::unique_ptr<RawDb>&) {
                     // On POSIX the open connection keeps working on the renamed file, so SQLite's
                     // writes alone would not fail; the store has to notice that its path no
                     // longer leads there.
                     fs::rename(file, fs::path(file) += ".away");
                 },
                 [](SqlitePreferenceStore&, const fs::path& file, std::unique_ptr<RawDb>&) {
                     fs::rename(fs::path(file) += ".away", file);
                 }},
        Breakage{
            "FileDeleted", "moved or deleted",
            [](SqlitePreferenceStore&, const fs::path& file, std::unique_ptr<RawDb>&) { fs::remove(file); },
            nullptr}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The file cannot be opened at all: the app still runs, in memory.
struct Unopenable {
    const char* name;
    // Prepares an obstacle inside the test's folder, and the store is then opened on the returned
    // path.
    std::function<fs::path(const fs::path& dir)> make;  // returns the store's path
};
void PrintTo(const Unopenable& value, std::ostream* out) { *out << value.name; }

class PrefsSqliteUnopenable : public PrefsTestBase, public ::testing::WithParamInterface<Unopenable> {};

TEST_P(PrefsSqliteUnopenable, RunsInMemoryAndEverySaveLogs) {
    const fs::path file = GetParam().make(dir_.Path());
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.Database(), nullptr);
    // Opening logs one line and each save adds another, so the totals run 1, 2, 3.
    auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("memory only"), std::string::npos) << errors[0];
    EXPECT_TRUE(AsideFiles(dir_.Path()).empty()) << "an unopenable path is not corrupt";

    store.SetInt("level", 4);
    store.SetString("name", "Lexi");
    for (std::size_t save = 1; save <= 2; ++save) {
        store.Save();
        errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1 + save) << Joined(errors);
        EXPECT_NE(errors.back().find("could not save to '" + file.string() + "'"), std::string::npos)
            << errors.back();
        // The failed save leaves the values readable in memory.
        ExpectHolds(store, "level", 4);
        ExpectHolds(store, "name", std::string("Lexi"));
    }
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsSqliteUnopenable,
                         ::testing::Values(Unopenable{"PathIsADirectory",
                                                      [](const fs::path& dir) {
                                                          fs::create_directories(dir / "prefs.db");
                                                          return dir / "prefs.db";
                                                      }},
                                           Unopenable{"PathIsALink",
                                                      [](const fs::path& dir) {
                                                          // An empty file is a valid new database for SQLite,
                                                          // so it is the link, and not its target, that makes
                                                          // the store refuse the path.
                                                          WriteFile(dir / "elsewhere.db", "");
                                                          fs::create_symlink(dir / "elsewhere.db",
                                                                             dir / "prefs.db");
                                                          return dir / "prefs.db";
                                                      }},
                                           Unopenable{"ParentIsAFile",
                                                      [](const fs::path& dir) {
                                                          // A regular file stands where the parent folder
                                                          // should be, so that folder cannot be created.
                                                          WriteFile(dir / "not-a-folder", "x");
                                                          return dir / "not-a-folder" / "prefs.db";
                                                      }}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---------------------------------------------------------------------------------------------
// A save with nothing dirty does not touch the file.

struct FileState {
    // The defaults describe a missing file, so two missing files compare equal.
    bool exists = false;
    std::uintmax_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileState&) const = default;
};

// A failed stat gives the defaults. The time is joined into one number of nanoseconds (2 s and 5
// ns become 2000000005), so two writes within the same second can still differ.
FileState StateOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {true, static_cast<std::uintmax_t>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

TEST_F(PrefsSqlite, SaveWithNothingDirtyTouchesNothing) {
    {
        SqlitePreferenceStore store(DbPath());
        store.SetInt("level", 3);
        store.SetString("name", "Lexi");
        store.Save();
    }
    SqlitePreferenceStore store(DbPath());
    const fs::path wal = fs::path(DbPath()) += "-wal";
    // Both states are taken after the store has opened, because opening may touch the files itself
    // and only the saves are under test.
    const FileState dbBefore = StateOf(DbPath());
    const FileState walBefore = StateOf(wal);
    RawDb other(DbPath());
    // data_version changes when a different connection commits, so it has to be asked through
    // `other` and not through the store's own connection.
    const long long versionBefore = other.Int("PRAGMA data_version");
    // Counts rows changed through the store's connection, which would reveal a write that put back
    // identical values.
    const int changesBefore = sqlite3_total_changes(store.Database());

    // While another connection holds the write lock any attempt to write would fail and log.
    sqlite3_busy_timeout(store.Database(), 0);
    // The timeout of zero above makes an attempted write fail immediately, and the store would log
    // it, so the empty error list further down proves that none was tried.
    other.Exec("BEGIN IMMEDIATE");
    store.Save();              // nothing loaded is dirty
    store.SetInt("level", 3);  // the value it already has
    store.SetString("name", "Lexi");
    store.DeleteKey("missing");  // nothing to delete
    store.Save();
    store.Save();
    // Releases the lock; the real save at the end could not succeed otherwise.
    other.Exec("ROLLBACK");

    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    EXPECT_EQ(sqlite3_total_changes(store.Database()), changesBefore);
    EXPECT_EQ(other.Int("PRAGMA data_version"), versionBefore);
    EXPECT_TRUE(StateOf(DbPath()) == dbBefore);
    EXPECT_TRUE(StateOf(wal) == walBefore);

    // The probes do see a real save.
    store.SetInt("level", 4);
    store.Save();
    EXPECT_NE(other.Int("PRAGMA data_version"), versionBefore);
    // In WAL mode a commit goes to the journal first and reaches the main file at a checkpoint, so
    // the journal is the one expected to change.
    EXPECT_FALSE(StateOf(wal) == walBefore);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// Other engine parts keep their own tables in the same file, through the same connection.
TEST_F(PrefsSqlite, SharesTheFileWithOtherTables) {
    {
        // The file exists before the store first sees it, with a foreign table and no prefs table.
        // The store has to add its own table and not take the file for corrupt.
        RawDb raw(DbPath());
        raw.Exec(
            "CREATE TABLE levels (id INTEGER PRIMARY KEY, stars INTEGER); INSERT INTO levels VALUES (1, 3);");
    }
    {
        SqlitePreferenceStore store(DbPath());
        ASSERT_NE(store.Database(), nullptr);
        // Uses the store's own connection, as a part sharing the file would.
        ASSERT_EQ(
            sqlite3_exec(store.Database(),
                         "CREATE TABLE achievements (name TEXT); INSERT INTO achievements VALUES ('first');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        store.SetInt("volume", 8);
        store.Save();
        // Has to empty the prefs table alone; dropping the file or its other tables would lose the
        // rows counted at the end.
        store.DeleteAll();
        store.Save();
        store.SetInt("volume", 9);
        store.Save();
    }
    EXPECT_TRUE(AsideFiles(dir_.Path()).empty());
    SqlitePreferenceStore reopened(DbPath());
    ExpectHolds(reopened, "volume", 9);
    // Both foreign tables survived the saves, the clearing and the reopening: the one made before
    // the store and the one made through it.
    EXPECT_EQ(QueryInt(reopened.Database(), "SELECT stars FROM levels WHERE id = 1"), 3);
    EXPECT_EQ(QueryInt(reopened.Database(), "SELECT count(*) FROM achievements"), 1);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
