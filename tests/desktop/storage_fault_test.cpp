// A full disk or a read-only data folder: a returning child keeps its progress. The stored values
// are read, the app says once that nothing will be saved, and everything is saved once writing
// works again (tried every 30 s, at pause and at quit). These need mounts (a 256 KiB tmpfs, a
// read-only bind mount); where the machine does not allow them, the tests say so and skip.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "desktop/app.h"
#include "desktop/data_folder.h"
#include "desktop/media_files.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "platform/console.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/prefs.h"
#include "platform/settings.h"

namespace fs = std::filesystem;

namespace {

// Adds one to a stored number at each update. As it starts from the stored value, a later launch
// continues the count, and the total shows whether old progress was read.
class FrameCounter : public engine::Component {
public:
    void Update() override {
        engine::PlayerPrefs::SetInt("frames", engine::PlayerPrefs::GetInt("frames") + 1);
    }
};

std::vector<engine::BuildListEntry> CountingScene() {
    return {{"Counting", [] { engine::GameObject::Create("Counter")->AddComponent<FrameCounter>(); }}};
}

// What a new process would read from the file.
std::optional<int> StoredFrames(const fs::path& file) {
    // A second store on the same file sees what has been written, not what the app still holds in
    // memory.
    engine::SqlitePreferenceStore reader(file);
    if (!reader.HasKey("frames")) return std::nullopt;
    return reader.GetInt("frames");
}

// Builds a small disk that a test can fill or make read-only. The data folder lies on that disk
// and the content folder outside it, so filling the disk affects only the data.
class StorageFault : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(disk());
        fs::create_directories(dir_.File("content"));
        if (::mount("tmpfs", disk().c_str(), "tmpfs", 0, "size=256k") != 0) {
            // Skipping in SetUp leaves out the test body, but TearDown still runs; the list of
            // mounts is empty then.
            GTEST_SKIP() << "this machine does not allow mounting a tmpfs (" << std::strerror(errno)
                         << "): the full-disk and read-only-folder tests need one";
        }
        mounted_.push_back(disk());
        // Made after the mount, since the tmpfs would hide a folder created earlier at that place.
        fs::create_directories(data());
    }
    void TearDown() override {
        // Newest first, because a read-only view is mounted on top of the tmpfs it shows.
        // MNT_DETACH lets a mount go even if a file on it is still open.
        for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
        engine::Settings::Reset();
        engine::Console::Instance().SetListener({});
    }

    fs::path disk() const { return dir_.File("disk"); }
    fs::path data() const { return disk() / "data"; }

    desktop::Options Options(const fs::path& folder) const {
        desktop::Options options;
        options.headless = true;
        options.dataDir = folder.string();
        options.contentDir = dir_.File("content");
        // One frame is one second, so the 30 s between attempts to save can be counted in frames.
        options.fixedDt = 1;
        return options;
    }

    // The first launches: `frames` frames counted and saved.
    void Play(const fs::path& folder, int frames) {
        // The app is destroyed when Play returns, which gives up the data folder so that the next
        // App can start on it.
        desktop::App app(Options(folder), CountingScene());
        ASSERT_EQ(app.Start(), "");
        for (int i = 0; i < frames; ++i) app.Frame(1);
    }

    // Writes 4 KiB blocks until one fails. Flushing after each block brings the error out at once
    // instead of leaving it in the stream's buffer.
    void FillTheDisk() {
        std::ofstream filler(disk() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
    }
    void FreeTheDisk() { fs::remove(disk() / "filler"); }

    // A read-only view of the data folder; false (and the test skips) when not allowed.
    bool ReadOnlyView(const fs::path& view) {
        fs::create_directories(view);
        // Linux ignores the read-only flag when a bind mount is first made, so the flag needs the
        // second, remounting call.
        if (::mount(data().c_str(), view.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        // Listed before the remount, so TearDown removes the bind mount even if that call fails.
        mounted_.push_back(view);
        return ::mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    bool MakeWritable(const fs::path& view) {
        return ::mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr) == 0;
    }

    // Runs the function and returns the messages logged as errors meanwhile. Other kinds of log
    // entry are ignored.
    std::vector<std::string> ErrorsOf(const std::function<void()>& run) {
        std::vector<std::string> errors;
        engine::Console::Instance().SetListener([&](const engine::LogEntry& entry) {
            if (entry.type == engine::LogType::Error) errors.push_back(entry.message);
        });
        run();
        // The listener refers to the local `errors`, so it must be gone before this function
        // returns.
        engine::Console::Instance().SetListener({});
        return errors;
    }

    media_test::TempDir dir_;
    std::vector<fs::path> mounted_;
};

TEST_F(StorageFault, AFullDiskKeepsTheProgressAndSavesItOnceThereIsRoom) {
    Play(data(), 3);
    ASSERT_EQ(StoredFrames(data() / "prefs.db"), 3);
    FillTheDisk();

    desktop::App app(Options(data()), CountingScene());
    const auto errors = ErrorsOf([&] {
        // A failed ASSERT inside the lambda leaves only the lambda, not the test.
        ASSERT_EQ(app.Start(), "");
        for (int i = 0; i < 10; ++i) app.Frame(1);
    });
    ASSERT_EQ(errors.size(), 1u) << "said once, not at every frame";
    EXPECT_NE(errors[0].find("cannot be written (the disk is full)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("nothing will be saved"), std::string::npos) << errors[0];
    // 3 frames from the first launch and 10 on the full disk.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("frames"), 13) << "the stored progress was read";

    FreeTheDisk();
    for (int i = 0; i < 10; ++i) app.Frame(1);
    // 20 s have passed since the start, so the file still holds the first launch's count although
    // there is room again.
    EXPECT_EQ(StoredFrames(data() / "prefs.db"), 3) << "not tried again before 30 s";
    // Brings the total to 45 s, well past the retry.
    for (int i = 0; i < 25; ++i) app.Frame(1);
    const auto saved = StoredFrames(data() / "prefs.db");
    ASSERT_TRUE(saved.has_value());
    EXPECT_GE(*saved, 31) << "saved at the retry 30 s after the first try";
    app.Frame(1);
    // Saving is back to normal: the file matches memory after a single further frame.
    EXPECT_EQ(StoredFrames(data() / "prefs.db"), engine::PlayerPrefs::GetInt("frames"))
        << "and every frame after";
}

TEST_F(StorageFault, AFullDiskIsTriedAgainAtPause) {
    Play(data(), 2);
    FillTheDisk();
    desktop::App app(Options(data()), CountingScene());
    // The error about the full disk is expected here, so the returned list is not looked at.
    ErrorsOf([&] {
        ASSERT_EQ(app.Start(), "");
        app.Frame(1);
    });
    FreeTheDisk();
    app.world().Pause(true);
    // 2 stored frames and 1 new one. Only a second has passed, so the pause caused the save and
    // not the 30 s retry.
    EXPECT_EQ(StoredFrames(data() / "prefs.db"), 3) << "saved at pause";
}

TEST_F(StorageFault, AReadOnlyFolderStartsSaysReadOnlyAndStillRefusesASecondInstance) {
    Play(data(), 4);
    const fs::path view = dir_.File("read-only");
    if (!ReadOnlyView(view)) GTEST_SKIP() << "this machine does not allow a read-only bind mount";

    desktop::App app(Options(view), CountingScene());
    // Start returns an empty string on success, so this text keeps a start that did not happen
    // from looking like one.
    std::string started = "not started";
    const auto errors = ErrorsOf([&] {
        started = app.Start();
        app.Frame(1);
    });
    ASSERT_EQ(started, "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("read-only"), std::string::npos) << errors[0];
    EXPECT_EQ(engine::PlayerPrefs::GetInt("frames"), 5) << "the stored progress was read";

    desktop::App second(Options(view), CountingScene());
    // The first app is still alive and holds the folder, even though nothing can be written into
    // it.
    EXPECT_EQ(second.Start(), "the data folder " + view.string() + " is in use by another lexibo");

    ASSERT_TRUE(MakeWritable(view));
    app.world().QuitNow();
    // Read through the original path: the view shows the same files, so a save made through one
    // appears in the other.
    EXPECT_EQ(StoredFrames(data() / "prefs.db"), 5) << "saved at quit once the folder is writable";
}

// Nothing stored yet and nothing writable: changes wait in memory, none are lost.
TEST_F(StorageFault, AStoreThatNeverOpenedSavesEverythingWhenItCan) {
    const fs::path view = dir_.File("read-only");
    if (!ReadOnlyView(view)) GTEST_SKIP() << "this machine does not allow a read-only bind mount";
    std::string problem;
    const auto lock = desktop::DataFolderLock::Acquire(view, problem);
    // No app has run on this folder, so there is no lock file in it and none can be created.
    ASSERT_NE(lock, nullptr) << "a read-only folder without a lock file is locked itself: " << problem;
    EXPECT_EQ(desktop::DataFolderLock::Acquire(view, problem), nullptr);
    EXPECT_EQ(problem, "the data folder " + view.string() + " is in use by another lexibo");

    engine::SqlitePreferenceStore store(view / "prefs.db");
    // The store can be built although its file cannot be created; it reports that state and keeps
    // the changes.
    EXPECT_TRUE(store.savesHeldBack());
    store.SetInt("first_open", 1);
    store.SetString("name", "Lexi");
    // This attempt cannot succeed, but it must not drop the two values, which the second Save
    // writes.
    store.Save();
    EXPECT_TRUE(store.savesHeldBack());
    ASSERT_TRUE(MakeWritable(view));
    store.Save();
    EXPECT_FALSE(store.savesHeldBack());
    // A new store opened on the real folder shows that the values reached the file.
    engine::SqlitePreferenceStore reader(data() / "prefs.db");
    EXPECT_EQ(reader.GetInt("first_open"), 1);
    EXPECT_EQ(reader.GetString("name"), "Lexi");
}

}  // namespace
