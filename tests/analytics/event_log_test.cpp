// The stand-ins' event log over a long run: memory and file stay bounded, and expect-event still
// sees an event sent long before.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/world.h"
#include "platform/console.h"
#include "sdk/common/event_log.h"

namespace fs = std::filesystem;

namespace {

class EventLogTest : public ::testing::Test {
protected:
    // The process id in the directory name keeps test processes running at the same time apart,
    // and anything left under that name is removed first. The world gets this directory as its
    // data path, which is where the logs created in the tests put their files.
    EventLogTest() {
        dir = fs::temp_directory_path() / ("lexibo-event-log-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::WorldOptions options;
        options.dataPath = dir.string();
        world = std::make_unique<engine::World>(std::move(options));
    }
    ~EventLogTest() override {
        // The world goes first, so that nothing it owns still uses the directory when it is
        // deleted.
        world.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<engine::World> world;
};

TEST_F(EventLogTest, MemoryKeepsTheLastEventsAndExpectEventStillSeesTheFirst) {
    sdk::EventLog log("analytics", "analytics.jsonl");
    log.Record("first_open", {{"source", std::string("store")}});
    // These 12000 events push "first_open" out of the kept list, as the check of the front element
    // confirms. A match for it afterwards cannot come from that list. The index runs from 0 to 6,
    // so only seven different events are sent.
    for (int i = 0; i < 12000; ++i) log.Record("video_end", {{"index", static_cast<double>(i % 7)}});
    EXPECT_EQ(log.events().size(), sdk::EventLog::kMaxEvents);
    EXPECT_EQ(log.events().front().name, "video_end");
    std::string seen;
    EXPECT_TRUE(log.Saw("first_open", {{"source", "store"}}, seen));
    // A matching name is not enough: the given parameters must match too. An empty parameter list,
    // as used below, accepts any event of that name.
    EXPECT_FALSE(log.Saw("first_open", {{"source", "web"}}, seen));
    EXPECT_TRUE(log.Saw("video_end", {{"index", sdk::ValueText(6.0)}}, seen));
    EXPECT_TRUE(log.Saw("first_open", {}, seen));
    EXPECT_FALSE(log.Saw("never_sent", {}, seen));
}

// A link planted where the log goes is not written through; the events stay in memory.
TEST_F(EventLogTest, ALinkInPlaceOfTheFileIsNotWrittenThrough) {
    fs::create_directories(dir);
    const fs::path target = dir / "elsewhere.txt";
    { std::ofstream(target) << "kept"; }
    // The link has to exist before the log is created, so that the log meets it on its first use
    // of the path.
    fs::create_symlink(target, dir / "analytics.jsonl");
    std::vector<std::string> errors;
    // The listener holds a reference to the local vector, so it is cleared again before the test
    // ends.
    engine::Console::Instance().SetListener([&](const engine::LogEntry& entry) {
        if (entry.type == engine::LogType::Error) errors.push_back(entry.message);
    });
    sdk::EventLog log("analytics", "analytics.jsonl");
    log.Record("first_open", {});
    log.Record("video_end", {});
    engine::Console::Instance().SetListener({});
    // "kept" is four bytes long, so a single byte written through the link would change the size.
    EXPECT_EQ(fs::file_size(target), 4u);
    ASSERT_EQ(errors.size(), 1u) << "said once";
    EXPECT_NE(errors[0].find("symbolic link"), std::string::npos) << errors[0];
    EXPECT_EQ(log.events().size(), 2u);
}

TEST_F(EventLogTest, TheFileIsRotatedAtItsSize) {
    sdk::EventLog log("analytics", "analytics.jsonl");
    const std::string padding(1000, 'x');
    // The padding alone comes to 12 million bytes, enough to force a rotation.
    for (int i = 0; i < 12000; ++i) log.Record("padded", {{"text", padding}});
    const fs::path file = dir / "analytics.jsonl";
    ASSERT_TRUE(fs::exists(file));
    ASSERT_TRUE(fs::exists(dir / "analytics.jsonl.1"));
    EXPECT_LE(fs::file_size(file), sdk::EventLog::kMaxFileBytes);
    EXPECT_LE(fs::file_size(dir / "analytics.jsonl.1"), sdk::EventLog::kMaxFileBytes);
    // The full file may fall short of the limit only by the line that no longer fitted. A line is
    // a little over 1000 characters here, so 2000 bytes leave enough margin.
    EXPECT_GT(fs::file_size(dir / "analytics.jsonl.1"), sdk::EventLog::kMaxFileBytes - 2000)
        << "rotated when full";
}

}  // namespace
