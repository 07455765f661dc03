// The binary's start-up and frame loop around the user's data: one instance per data folder, a
// preference database that is not a usable file stops the start instead of posing as a first
// launch, and what a frame changed is on disk when the frame ends.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "desktop/app.h"
#include "desktop/media_files.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/prefs.h"
#include "platform/settings.h"

namespace fs = std::filesystem;

namespace {

// Counts its frames into a preference, as app code changes preferences: without saving.
class FrameCounter : public engine::Component {
public:
    void Update() override {
        // The first frame finds no key and counts from 0, so the stored value equals the number of
        // frames run.
        engine::PlayerPrefs::SetInt("frames", engine::PlayerPrefs::GetInt("frames") + 1);
    }
};

// The scene's content is a function, so the counter object is made when the app builds the scene,
// not when this list is made.
std::vector<engine::BuildListEntry> CountingScene() {
    return {{"Counting", [] { engine::GameObject::Create("Counter")->AddComponent<FrameCounter>(); }}};
}

class AppStart : public ::testing::Test {
protected:
    // Makes only the content folder. The data folder is left missing, which lets the pack settings
    // test show that a refused start did not create it.
    AppStart() { fs::create_directories(content()); }
    // Settings are shared by the whole process, so what one test's app loaded must not reach the
    // next test.
    ~AppStart() override { engine::Settings::Reset(); }

    desktop::Options Options() const {
        desktop::Options options;
        options.headless = true;
        options.dataDir = data().string();
        options.contentDir = content().string();
        options.fixedDt = 0.02f;
        return options;
    }
    fs::path data() const { return dir_.File("data"); }
    fs::path content() const { return dir_.File("content"); }

    media_test::TempDir dir_;
};

// What a second connection reads from the file, as a new process would after a crash.
std::optional<int> StoredFrames(const fs::path& file) {
    engine::SqlitePreferenceStore reader(file);
    // A missing key gives nullopt instead of 0, so a store that was never written cannot pass for
    // a count of zero.
    if (!reader.HasKey("frames")) return std::nullopt;
    return reader.GetInt("frames");
}

TEST_F(AppStart, EachFrameCommitsWhatItChanged) {
    desktop::App app(Options(), CountingScene());
    ASSERT_EQ(app.Start(), "");
    app.Frame(0.02f);
    EXPECT_EQ(StoredFrames(data() / "prefs.db"), 1);
    app.Frame(0.02f);
    app.Frame(0.02f);
    EXPECT_EQ(StoredFrames(data() / "prefs.db"), 3) << "no pause or quit needed";
}

TEST_F(AppStart, ASecondInstanceOnTheFolderRefusesToStart) {
    // Stays alive to the end of the test, so it still holds the folder while the second instance
    // tries to start.
    desktop::App first(Options(), CountingScene());
    ASSERT_EQ(first.Start(), "");
    first.Frame(0.02f);
    desktop::App second(Options(), CountingScene());
    EXPECT_EQ(second.Start(), "the data folder " + data().string() + " is in use by another lexibo");
    EXPECT_EQ(second.Run(), 1);
    // The count is still the single frame of the first instance; a frame run by the second would
    // have made it 2.
    EXPECT_EQ(StoredFrames(data() / "prefs.db"), 1) << "the second instance left the store alone";
}

TEST_F(AppStart, ALockedDatabaseStopsTheStart) {
    { engine::SqlitePreferenceStore(data() / "prefs.db").SetInt("frames", 7); }
    // The store above is a temporary that ends with its own statement, so it is not open beside
    // this connection.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((data() / "prefs.db").c_str(), &holder), SQLITE_OK);
    // Both parts are needed: in WAL mode BEGIN EXCLUSIVE alone would still let other connections
    // read, and the exclusive locking mode shuts them out there too.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    desktop::App app(Options(), CountingScene());
    const std::string problem = app.Start();
    // The lock must last through the whole of Start, so the result is stored first and checked
    // only after the release.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // Compares only the beginning of the message, leaving the reason after the colon open.
    EXPECT_EQ(
        problem.rfind("the preference database " + (data() / "prefs.db").string() + " cannot be used: ", 0),
        0u)
        << problem;
}

TEST_F(AppStart, APreferenceFifoIsAnErrorNotAHang) {
    fs::create_directories(data());
    // Opening a pipe to read normally blocks until something opens it to write, and nothing here
    // does. A start that simply opened the file would hang.
    ASSERT_EQ(::mkfifo((data() / "prefs.db").c_str(), 0600), 0);
    desktop::App app(Options(), CountingScene());
    EXPECT_EQ(app.Start(), "the preference database " + (data() / "prefs.db").string() +
                               " cannot be used: it is not a regular file");
}

TEST_F(AppStart, APackSettingFileThatChoosesAProgramStopsTheStart) {
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Start reads it.
    std::ofstream(content() / "settings.json")
        << R"({"device": {"wifi_command": "sh -c 'touch /tmp/owned'"}})";
    desktop::App app(Options(), CountingScene());
    const std::string problem = app.Start();
    EXPECT_NE(problem.find("a content pack may not set \"device.wifi_command\""), std::string::npos)
        << problem;
    // The absent data folder shows that the pack's settings are checked before anything is created
    // for the user.
    EXPECT_FALSE(fs::exists(data())) << "nothing was started";
}

TEST_F(AppStart, APackSettingsFifoIsAnErrorNotAHang) {
    // The content folder already exists from the constructor, so the pipe can be made at once.
    ASSERT_EQ(::mkfifo((content() / "settings.json").c_str(), 0600), 0);
    desktop::App app(Options(), CountingScene());
    EXPECT_NE(app.Start().find("settings.json: is not a regular file"), std::string::npos);
}

}  // namespace
