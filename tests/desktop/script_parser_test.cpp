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
    EXPECT_EQ(commands[3].args, (std::vector<std::string>{"Title", "A # not a comment"}));
    EXPECT_EQ(commands[4].args, std::vector<std::string>{"Scene 'Album' couldn't be loaded"});
    EXPECT_EQ(commands[5].args, (std::vector<std::string>{"ads.fill_rate", "0.5"}));
    EXPECT_EQ(commands[6].args, (std::vector<std::string>{"inter_ad", "placement=next_video"}));
}

struct BadLine {
    const char* name;
    const char* script;
    int line;
    const char* mentions;
};

class ScriptParserErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrorTest, NamesTheLineAndTheProblem) {
    const auto parsed = ParseScript(GetParam().script);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
    const auto& error = std::get<ScriptError>(parsed);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.message.find(GetParam().mentions), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserErrorTest,
    ::testing::Values(BadLine{"unknown_command", "wait 1\njump 3\n", 2, "unknown command 'jump'"},
                      BadLine{"not_a_number", "wait soon\n", 1, "'soon' is not a number"},
                      BadLine{"missing_argument", "\n\npress 10\n", 3, "usage: press X Y"},
                      BadLine{"extra_argument", "pause now\n", 1, "unexpected 'now'"},
                      BadLine{"fractional_frames", "frames 2.5\n", 1, "not a whole number"},
                      BadLine{"open_quote", "expect-text Title \"oops\n", 1, "quote"},
                      BadLine{"bad_pair", "expect-event inter_ad placement\n", 1, "not key=value"},
                      BadLine{"missing_text", "expect-log\n", 1, "missing text"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
