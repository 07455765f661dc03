/*
 * Runs short text scripts through ParseScript and ScriptRunner against a fake host, then checks
 * the pointer calls made, the frames run and the error that stopped the script. The text becomes a
 * list of commands, and the runner turns these into calls on FakeHost, which notes them or answers
 * from its fixed state. An empty result from Run means the script passed; otherwise the error
 * carries a line and a message. Time is counted in host frames of 0.25 s, so a wait of 1 second is
 * four frames.
 */
#include <gtest/gtest.h>

#include <map>

#include "desktop/script/script_parser.h"
#include "desktop/script/script_runner.h"
#include "platform/screen.h"
#include "support/test_world.h"

using namespace desktop;

namespace {

// Records what the runner asks for and answers from a small fixed state.
class FakeHost : public ScriptHost {
public:
    // Mouse and touch calls in the order they came, as text such as "press 100,200". Keys,
    // scrolling and pausing leave no trace here.
    std::vector<std::string> calls;
    int frames = 0;
    std::map<std::string, engine::Vector2> objects{{"PlayStory", {100, 200}}};
    std::map<std::string, std::string> prefs{{"rate", "1"}};
    // A failed expect-log quotes the last line of the log, so this first entry also fixes the text
    // the "log" case below expects.
    std::vector<engine::LogEntry> log{{engine::LogType::Log, "Scene loaded: Main"}};

    // Lines the app logs on the next frame.
    std::vector<engine::LogEntry> logOnFrame;

    void RunFrame(float) override {
        ++frames;
        // Appending and then clearing logs the lines once, on the first frame after a test sets
        // them. That ties a logged fault to the script command that ran the frame.
        log.insert(log.end(), logOnFrame.begin(), logOnFrame.end());
        logOnFrame.clear();
    }
    // A quarter is exact in binary, so 0.5 s is two frames with no rounding to allow for.
    float frameDelta() const override { return 0.25f; }
    void PressMouse(engine::Vector2 p) override { Note("press", p); }
    void MoveMouse(engine::Vector2 p) override { Note("move", p); }
    void ReleaseMouse(engine::Vector2 p) override { Note("release", p); }
    void TouchBegin(int, engine::Vector2 p) override { Note("touch-begin", p); }
    void TouchMove(int, engine::Vector2 p) override { Note("touch-move", p); }
    void TouchEnd(int, engine::Vector2 p) override { Note("touch-end", p); }
    bool PressKey(const std::string& name) override { return name == "escape"; }
    void ReleaseKey(const std::string&) override {}
    void Scroll(float) override {}
    void Pause(bool) override {}
    std::string LoadScene(const std::string& name) override {
        // An empty string means success and any other text is the reason for the failure, which
        // ends up in the script error. Set answers in the same way.
        return name == "Main" ? "" : "no scene " + name;
    }
    std::string Screenshot(const std::string&) override { return {}; }
    std::string Set(const std::string& key, const std::string&) override {
        return key == "known" ? "" : "unknown setting " + key;
    }
    std::optional<engine::Vector2> ScreenCentreOf(const std::string& name) override {
        auto it = objects.find(name);
        if (it == objects.end()) return std::nullopt;
        return it->second;
    }
    bool IsActive(const std::string& name) override { return objects.count(name) > 0; }
    std::optional<std::string> TextOf(const std::string& name) override {
        if (name == "Title") return std::string("A");
        return std::nullopt;
    }
    std::string ActiveSceneName() override { return "Main"; }
    std::vector<engine::LogEntry> LogLines() override { return log; }
    std::optional<std::string> Preference(const std::string& key) override {
        auto it = prefs.find(key);
        if (it == prefs.end()) return std::nullopt;
        return it->second;
    }
    bool SawEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                  std::string& seen) override {
        // Filled in whether or not the event matches, because the error for a missing event quotes
        // what was seen instead.
        seen = "inter_ad {placement=next_video}";
        // A name with no parameters is enough for a match; otherwise the value of the first
        // parameter decides.
        return name == "inter_ad" && (params.empty() || params[0].second == "next_video");
    }

private:
    void Note(const char* what, engine::Vector2 p) {
        // The casts drop the fraction, so a position of 740.4 is noted as 740 and tests can
        // compare whole numbers.
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)));
    }
};

// Parses and runs the text with a new runner on the caller's host. Calls and frames therefore add
// up over several scripts until a test resets them.
std::optional<ScriptError> RunScript(FakeHost& host, const char* text) {
    auto parsed = ParseScript(text);
    // An ASSERT cannot be used in a function that returns a value. If parsing failed, std::get
    // below throws, so the test still ends there.
    EXPECT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
    return ScriptRunner(host).Run(std::get<std::vector<ScriptCommand>>(parsed));
}

TEST(ScriptRunnerTest, TapPressesAndReleasesAtTheObjectsCentreOverTwoFrames) {
    FakeHost host;
    EXPECT_FALSE(RunScript(host, "tap PlayStory\n"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"move 100,200", "press 100,200", "release 100,200"}));
    EXPECT_EQ(host.frames, 2);
}

TEST(ScriptRunnerTest, LayoutPositionsLandOnTheStageWhateverTheWindow) {
    // A 1920x1080 window shows the 720x1280 layout 1080 high, from x 656: 1.5 window pixels a unit.
    testing_world::TestWorld world;
    engine::Screen::SetSize(1920, 1080);
    engine::Screen::SetStageAspect(9.0f / 16.0f);
    FakeHost host;
    EXPECT_FALSE(RunScript(host,
                           "press 100 200\npositions layout\npress 100 200\ntouch-begin 1 720 0\n"
                           "positions window\nrelease 100 200\n"));
    // Positions are window pixels until "positions layout" and again after "positions window". In
    // between, x 720 lands at 1264, so the layout spans 608 pixels from 656. For 100,200 that
    // gives 656 + 100 * 608 / 720 = 740.4 and 200 * 1080 / 1280 = 168.75, noted as 740,168.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"press 100,200", "press 740,168", "touch-begin 1264,0",
                                                    "release 100,200"}));
    FakeHost other;
    const auto failure = RunScript(other, "positions sideways\n");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->message.find("expected layout or window"), std::string::npos);
}

TEST(ScriptRunnerTest, WaitAndDragRunWholeFrames) {
    FakeHost host;
    EXPECT_FALSE(RunScript(host, "wait 1\n"));
    EXPECT_EQ(host.frames, 4);
    // Only the frame count starts again; waiting makes no pointer calls, so the list is still
    // empty for the drag.
    host.frames = 0;
    EXPECT_FALSE(RunScript(host, "drag 0 0 100 0 0.5\n"));
    // Half a second is two frames, so the 100 pixels are covered in two steps of 50, the last
    // exactly on the end point.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"move 0,0", "press 0,0", "move 50,0", "move 100,0",
                                                    "release 100,0"}));
    // Two frames for the steps and two more for the gesture's press and release.
    EXPECT_EQ(host.frames, 4);
}

TEST(ScriptRunnerTest, TheLongestWaitsAndTheSmallestRunWholeFramesWithoutOverflow) {
    FakeHost host;
    EXPECT_FALSE(RunScript(host, "wait 86400\n"));
    // 86400 s at four frames a second.
    EXPECT_EQ(host.frames, 345600);
    host.frames = 0;
    // 1e-50 is above zero but too small for a float to hold. The two commands together still run
    // one frame.
    EXPECT_FALSE(RunScript(host, "wait 1e-50\nframes 0\n"));
    EXPECT_EQ(host.frames, 1);
    host.frames = 0;
    EXPECT_FALSE(RunScript(host, "drag -100000 0 100000 0 3600\n"));
    // 3600 s gives 14400 steps, plus the same two extra frames as the short drag above.
    EXPECT_EQ(host.frames, 14402);
    // After that many steps the pointer still ends on the exact end point, with no build-up of
    // rounding.
    EXPECT_EQ(host.calls.back(), "release 100000,0");
}

// A script that must fail, the line it must fail at, counted from 1, and a part of the message.
struct Failing {
    const char* name;
    const char* script;
    int line;
    const char* mentions;
};

class ScriptRunnerFailureTest : public ::testing::TestWithParam<Failing> {};

TEST_P(ScriptRunnerFailureTest, StopsAtTheLineWithWhatWasExpectedAndSeen) {
    FakeHost host;
    const auto error = RunScript(host, GetParam().script);
    // Stops here when the script passed, since the checks below read the error.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, GetParam().line);
    EXPECT_NE(error->message.find(GetParam().mentions), std::string::npos) << error->message;
}

// In "missing_object" the first line passes and the second fails, which shows that the line
// reported is the failing one and not the first. The values "saw" quotes come from FakeHost's
// fixed answers.
INSTANTIATE_TEST_SUITE_P(
    Expectations, ScriptRunnerFailureTest,
    ::testing::Values(Failing{"missing_object", "expect-active PlayStory\ntap Rate\n", 2,
                              "expected an active object \"Rate\""},
                      Failing{"text", "expect-text Title B\n", 1,
                              "expected \"Title\" to show \"B\", saw \"A\""},
                      Failing{"pref_value", "expect-pref rate 2\n", 1, "saw \"1\""},
                      Failing{"pref_absent", "expect-no-pref rate\n", 1, "expected no preference \"rate\""},
                      Failing{"log", "expect-log Story\n", 1, "last line \"Scene loaded: Main\""},
                      Failing{"no_log", "expect-no-log loaded\n", 1, "saw \"Scene loaded: Main\""},
                      Failing{"scene", "expect-scene Story\n", 1, "saw \"Main\""},
                      Failing{"inactive", "expect-inactive PlayStory\n", 1, "but it is active"},
                      Failing{"event", "expect-event inter_ad placement=back_home\n", 1,
                              "saw inter_ad {placement=next_video}"},
                      Failing{"key", "key f13\n", 1, "unknown key"},
                      Failing{"setting", "set mystery 1\n", 1, "unknown setting mystery"},
                      Failing{"load", "load-scene Album\n", 1, "no scene Album"}),
    [](const auto& test) { return std::string(test.param.name); });

// One log entry that appears during the run, and the line at which the run must stop because of
// it.
struct LoggedFault {
    const char* name;
    const char* script;
    engine::LogEntry logged;
    int failsAtLine;  // 0: the run passes
};

class ScriptRunnerLogTest : public ::testing::TestWithParam<LoggedFault> {};

// An exception the app caught and logged fails the run where it happened; error lines pass
// unless the script asked for strictness, and the app's expected ones pass even then.
TEST_P(ScriptRunnerLogTest, AnExceptionOrInStrictModeAnUnexpectedErrorFailsTheRun) {
    FakeHost host;
    const auto& param = GetParam();
    const auto parsed = ParseScript(param.script);
    // This refers into `parsed`, which must stay alive until the run is over.
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    ScriptRunner runner(host);
    host.logOnFrame = {param.logged};
    const auto error = runner.Run(commands);
    if (param.failsAtLine == 0) {
        // The message is read only when the check fails, so an empty error is not dereferenced.
        EXPECT_FALSE(error) << error->message;
        return;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, param.failsAtLine);
    EXPECT_NE(error->message.find(param.logged.message), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptRunnerLogTest,
    ::testing::Values(
        LoggedFault{"exception",
                    "expect-scene Main\nwait 1\nexpect-scene Main\n",
                    {engine::LogType::Exception, "bad optional access"},
                    2},
        LoggedFault{
            "error_allowed", "wait 1\nexpect-scene Main\n", {engine::LogType::Error, "Ad failed to load"}, 0},
        LoggedFault{"strict_error",
                    "fail-on-error\nexpect-scene Main\nwait 1\n",
                    {engine::LogType::Error, "Ad failed to load"},
                    3},
        LoggedFault{"strict_after_error",
                    "wait 1\nfail-on-error\n",
                    {engine::LogType::Error, "Ad failed to load"},
                    2},
        LoggedFault{"strict_expected_error",
                    "fail-on-error\nwait 1\n",
                    {engine::LogType::Error, "Analytics SDK is ready to use"},
                    0},
        LoggedFault{
            "strict_warning", "fail-on-error\nwait 1\n", {engine::LogType::Warning, "slow frame"}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The passing side of the expectations, one after another in a single script. "Rate" counts as
// inactive simply because the host does not know it.
TEST(ScriptRunnerTest, PassingExpectationsLetTheRunFinish) {
    FakeHost host;
    EXPECT_FALSE(
        RunScript(host,
                  "expect-active PlayStory\nexpect-inactive Rate\nexpect-text Title A\nexpect-pref rate 1\n"
                  "expect-no-pref first_app\nexpect-log loaded\nexpect-scene Main\n"
                  "expect-event inter_ad placement=next_video\nkey escape\nset known 1\n"));
}

}  // namespace
