/*
 * Runs the Monkey against a fake host that plays no game, only counts frames and records mouse
 * presses. The Monkey gets its controls from a callback and its randomness from a seed, so a test
 * can decide what is on screen and repeat a run exactly. Game time comes from the host's
 * frameDelta, which lets minutes of play pass without waiting. Log lines are handed to Heard from
 * inside a frame to see which of them end the run.
 */
#include <gtest/gtest.h>

#include "desktop/monkey.h"

using namespace desktop;

namespace {

// Counts frames and presses; logs whatever the test asks for on a given frame.
class QuietHost : public ScriptHost {
public:
    int frames = 0;
    std::vector<engine::Vector2> presses;
    // Called from within RunFrame, so a test can act in the middle of Monkey::Run. It may stay
    // empty.
    std::function<void(int frame)> onFrame;

    void RunFrame(float) override {
        // Counted before the callback, so the first frame is number 1.
        ++frames;
        if (onFrame) onFrame(frames);
    }
    // At 0.1 s a frame, 600 s of game time take about 6000 calls.
    float frameDelta() const override { return 0.1f; }
    void PressMouse(engine::Vector2 p) override { presses.push_back(p); }
    void MoveMouse(engine::Vector2) override {}
    void ReleaseMouse(engine::Vector2) override {}
    void TouchBegin(int, engine::Vector2) override {}
    void TouchMove(int, engine::Vector2) override {}
    void TouchEnd(int, engine::Vector2) override {}
    bool PressKey(const std::string&) override { return true; }
    void ReleaseKey(const std::string&) override {}
    void Scroll(float) override {}
    void Pause(bool) override {}
    std::string LoadScene(const std::string&) override { return {}; }
    std::string Screenshot(const std::string&) override { return {}; }
    std::string Set(const std::string&, const std::string&) override { return {}; }
    std::optional<engine::Vector2> ScreenCentreOf(const std::string&) override { return std::nullopt; }
    bool IsActive(const std::string&) override { return false; }
    std::optional<std::string> TextOf(const std::string&) override { return std::nullopt; }
    std::string ActiveSceneName() override { return "Main"; }
    std::vector<engine::LogEntry> LogLines() override { return {}; }
    std::optional<std::string> Preference(const std::string&) override { return std::nullopt; }
    bool SawEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&,
                  std::string&) override {
        return false;
    }
};

TEST(MonkeyTest, RunsItsGameTimeAndPressesTheControlsOnScreen) {
    QuietHost host;
    // A position and a half size: the check below expects taps with x from 90 to 110 and y from
    // 190 to 210.
    const MonkeyTarget button{{100, 200}, {10, 10}, false};
    Monkey monkey(host, [&] { return std::vector<MonkeyTarget>{button}; }, 3, {720, 1280});
    const auto report = monkey.Run(600);
    EXPECT_FALSE(report.failure);
    // Allows the run to end one frame short, since summing 0.1 as a float is not exact.
    EXPECT_GE(report.gameSeconds, 600 - 0.1);
    EXPECT_EQ(report.frames, host.frames);
    EXPECT_GT(report.controlTaps, 50);
    // Counts presses inside the button, whatever caused them. For the totals to agree, each
    // control tap must land there, and with this seed no other press may.
    const auto onButton = std::count_if(host.presses.begin(), host.presses.end(), [](engine::Vector2 p) {
        return p.x >= 90 && p.x <= 110 && p.y >= 190 && p.y <= 210;
    });
    EXPECT_EQ(onButton, report.controlTaps);
    EXPECT_GT(report.drags + report.pinches + report.keys + report.scrolls + report.pauses, 20);
    // The host reports the same scene throughout, and it must be listed once, not once a frame.
    EXPECT_EQ(report.scenes, std::vector<std::string>{"Main"});
}

TEST(MonkeyTest, TheSameSeedDoesTheSame) {
    QuietHost first, second;
    Monkey(first, {}, 11, {720, 1280}).Run(120);
    Monkey(second, {}, 11, {720, 1280}).Run(120);
    // Stops on different lengths, as the loop indexes both lists by the size of the first.
    ASSERT_EQ(first.presses.size(), second.presses.size());
    for (std::size_t i = 0; i < first.presses.size(); ++i) EXPECT_EQ(first.presses[i].x, second.presses[i].x);
}

// message is what the Monkey hears, and fails says whether it has to end the run.
struct Line {
    const char* name;
    engine::LogType type;
    const char* message;
    bool fails;
};

class MonkeyLineTest : public ::testing::TestWithParam<Line> {};

TEST_P(MonkeyLineTest, StopsOnUnexpectedErrorsAndExceptions) {
    QuietHost host;
    Monkey monkey(host, {}, 5, {720, 1280});
    // Set after the Monkey exists, because the callback refers to it; both live until the test
    // returns.
    host.onFrame = [&](int frame) {
        // Frame 40 is about 4 s into a run of 60, so stopping early is easy to tell from
        // finishing.
        if (frame == 40) monkey.Heard({GetParam().type, GetParam().message});
    };
    const auto report = monkey.Run(60);
    EXPECT_EQ(report.failure.has_value(), GetParam().fails);
    if (GetParam().fails) {
        EXPECT_NE(report.failure->find(GetParam().message), std::string::npos);
        // Leaves room for one more frame after the message; a full run would take about 600.
        EXPECT_LE(host.frames, 41) << "it stops at once";
    }
}

// Two cases share the type Error but differ in outcome, so the text decides as well as the type.
// The warning shows that lesser lines do not stop the run.
INSTANTIATE_TEST_SUITE_P(
    Lines, MonkeyLineTest,
    ::testing::Values(Line{"unexpected_error", engine::LogType::Error, "VideoManger: no clip 3 in this entry",
                           true},
                      Line{"exception", engine::LogType::Exception, "std::out_of_range: vector", true},
                      Line{"expected_error", engine::LogType::Error, "Analytics SDK is ready to use", false},
                      Line{"warning", engine::LogType::Warning, "RemoteConfig: no value", false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
