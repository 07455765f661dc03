/*
 * Feeds argument lists to ParseCommandLine and checks the outcome it returns, without starting the
 * app. The result carries an exit code, a text to print and the parsed options: -1 means carry on
 * with the options, 0 means help was asked for, and 2 means the arguments were refused. The help
 * text is also compared with ScriptRunner's command table, so the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include "desktop/command_line.h"
#include "desktop/script/script_runner.h"

using desktop::ParseCommandLine;
using desktop::ScriptRunner;

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    const auto parsed =
        ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--size", "480x800", "--seed", "7",
                          "--fixed-dt", "0.02", "--screenshots", "shots", "--frames", "5"});
    // Stops here on a parse failure, before fixedDt is dereferenced below; it holds a value only
    // if the option was read.
    ASSERT_EQ(parsed.exitCode, -1) << parsed.output;
    const auto& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.width, 480);
    EXPECT_EQ(o.height, 800);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.maxFrames, 5);
}

TEST(CommandLineTest, HelpExitsZeroWithUsage) {
    const auto parsed = ParseCommandLine({"--help"});
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_NE(parsed.output.find("--script"), std::string::npos);
    EXPECT_NE(parsed.output.find("expect-pref KEY VALUE"), std::string::npos);
}

// --help lists what the driver runs: every row of the command table, each with its usage.
TEST(CommandLineTest, HelpListsEveryScriptCommandTheRunnerKnows) {
    const auto parsed = ParseCommandLine({"--help"});
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(ScriptRunner::Commands().empty());
    for (const auto& command : ScriptRunner::Commands()) {
        // The two leading spaces tie the match to an indented row of the listing, not to a mention
        // elsewhere in the text.
        EXPECT_NE(parsed.output.find("  " + std::string(command.usage)), std::string::npos) << command.name;
        // Comparing addresses proves that the lookup returns this very row. If two rows shared a
        // name, one of them would fail here.
        EXPECT_EQ(ScriptRunner::Find(command.name), &command);
    }
    EXPECT_EQ(ScriptRunner::Find("no-such-command"), nullptr);
}

struct BadArgs {
    const char* name;
    std::vector<std::string> args;
};

class CommandLineErrorTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrorTest, PrintsUsageAndExitsTwo) {
    const auto parsed = ParseCommandLine(GetParam().args);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.output.find("Usage"), std::string::npos) << parsed.output;
}

// Several cases parse well and must still be refused: 4x4 is a valid size but too small, and nan
// reads as a number but is no usable duration. A folder or a device given as a file must be turned
// down too; reading /dev/zero to its end would never finish.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineErrorTest,
    ::testing::Values(BadArgs{"unknown_option", {"--fly"}}, BadArgs{"bad_size", {"--size", "big"}},
                      BadArgs{"tiny_size", {"--size", "4x4"}},
                      BadArgs{"missing_script", {"--script", "/no/such/file"}},
                      BadArgs{"bad_seed", {"--seed", "minus"}}, BadArgs{"zero_step", {"--fixed-dt", "0"}},
                      BadArgs{"nan_step", {"--fixed-dt", "nan"}},
                      BadArgs{"script_is_a_folder", {"--script", "/tmp"}},
                      BadArgs{"script_is_a_device", {"--script", "/dev/zero"}},
                      BadArgs{"settings_is_a_device", {"--settings", "/dev/null"}},
                      BadArgs{"monkey_nan", {"--monkey", "nan"}}, BadArgs{"monkey_zero", {"--monkey", "0"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
