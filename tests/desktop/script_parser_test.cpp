/*
 * Passes script text to ParseScript and inspects the variant that comes back: either the list of
 * commands or a single error. One bad line turns the whole result into an error, even when good
 * lines came before it. A command keeps its source line, its arguments as text and the numbers
 * already checked, so range and syntax problems surface before anything runs.
 */
#include <gtest/gtest.h>

#include "desktop/script/script_parser.h"

using desktop::ParseScript;
using desktop::ScriptCommand;
using desktop::ScriptError;

namespace {

TEST(ScriptParserTest, ReadsCommandsArgumentsCommentsAndQuotedText) {
    const auto parsed = ParseScript(
        "# the tour\n"
        "load-scene Main\n"
        "\n"
        "wait 0.5   # let it settle\n"
        "tap Canvas/PlayStory\n"
        "expect-text Title \"A # not a comment\"\n"
        "expect-log Scene 'Album' couldn't be loaded\n"
        "set ads.fill_rate 0.5\n"
        "expect-event inter_ad placement=next_video\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].args, std::vector<std::string>{"0.5"});
    EXPECT_EQ(commands[2].args, std::vector<std::string>{"Canvas/PlayStory"});
    // Inside quotes the # is ordinary text, and the quotes themselves are dropped.
    EXPECT_EQ(commands[3].args, (std::vector<std::string>{"Title", "A # not a comment"}));
    // expect-log takes the rest of the line as one argument, so spaces and apostrophes need no
    // quoting.
    EXPECT_EQ(commands[4].args, std::vector<std::string>{"Scene 'Album' couldn't be loaded"});
    EXPECT_EQ(commands[5].args, (std::vector<std::string>{"ads.fill_rate", "0.5"}));
    EXPECT_EQ(commands[6].args, (std::vector<std::string>{"inter_ad", "placement=next_video"}));
}

TEST(ScriptParserTest, KeepsTheCheckedNumbers) {
    const auto parsed =
        ParseScript("wait 1e-50\ndrag 1 2 3 4 0.5\nload-scene 1\nload-scene Main\nframes 3\n");
    // The streamed message is evaluated only if the assertion fails, and then the variant does
    // hold the error.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed))
        << std::get<ScriptError>(parsed).message;
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    // Too small for a float, where it would turn into 0, so the value must be kept as a double.
    EXPECT_EQ(commands[0].numbers, std::vector<double>{1e-50});
    EXPECT_EQ(commands[1].numbers, (std::vector<double>{1, 2, 3, 4, 0.5}));
    // load-scene accepts an index or a name. An index also lands in numbers, while a name leaves
    // the list empty.
    EXPECT_EQ(commands[2].numbers, std::vector<double>{1});
    EXPECT_TRUE(commands[3].numbers.empty());
    EXPECT_EQ(commands[4].numbers, std::vector<double>{3});
}

// line is where the error must point, and mentions is a part of the message, not all of it.
struct BadLine {
    const char* name;
    const char* script;
    int line;
    const char* mentions;
};

class ScriptParserErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrorTest, NamesTheLineAndTheProblem) {
    const auto parsed = ParseScript(GetParam().script);
    // Ends the test if the script was accepted, since std::get would throw on the other
    // alternative.
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
    const auto& error = std::get<ScriptError>(parsed);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.message.find(GetParam().mentions), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserErrorTest,
    ::testing::Values(
        BadLine{"unknown_command", "wait 1\njump 3\n", 2, "unknown command 'jump'"},
        BadLine{"not_a_number", "wait soon\n", 1, "'soon' is not a number"},
        BadLine{"missing_argument", "\n\npress 10\n", 3, "usage: press X Y"},
        BadLine{"extra_argument", "pause now\n", 1, "unexpected 'now'"},
        BadLine{"fractional_frames", "frames 2.5\n", 1, "not a whole number"},
        BadLine{"open_quote", "expect-text Title \"oops\n", 1, "quote"},
        BadLine{"bad_pair", "expect-event inter_ad placement\n", 1, "not key=value"},
        BadLine{"missing_text", "expect-log\n", 1, "missing text"},
        BadLine{"lone_quote", "wait 1\n\"\n", 2, "unterminated quote"},
        BadLine{"frames_beyond_int", "frames 99999999999\n", 1, "out of range for a frame count"},
        BadLine{"touch_id_beyond_int", "touch-begin 99999999999 1 1\n", 1, "out of range for a touch id"},
        BadLine{"scene_index_beyond_int", "load-scene 99999999999\n", 1, "out of range for a scene index"},
        BadLine{"wait_beyond_float", "wait 1e39\n", 1, "'1e39' is out of range for seconds"},
        BadLine{"wait_beyond_double", "wait 1e400\n", 1, "out of range for seconds"},
        BadLine{"wait_a_year", "wait 31536000\n", 1, "out of range for seconds"},
        BadLine{"negative_wait", "wait -1\n", 1, "out of range for seconds"},
        BadLine{"wait_nan", "wait nan\n", 1, "out of range"},
        BadLine{"press_beyond_float", "press 1e39 0\n", 1, "out of range for a coordinate"},
        BadLine{"drag_for_ever", "drag 0 0 1 1 1e30\n", 1, "out of range for seconds"},
        BadLine{"scroll_infinite", "scroll inf\n", 1, "out of range for a scroll amount"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
