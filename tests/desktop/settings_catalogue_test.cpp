// The settings catalogue: its defaults are values it allows, a loader or a script may reach any
// catalogued setting, and what a value must be is said in the error.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "desktop/command_line.h"
#include "desktop/settings_file.h"
#include "platform/settings.h"

namespace Settings = engine::Settings;

namespace {

// Checks the catalogue against its own rules, so a new entry with a repeated key, no purpose or a
// default outside its range fails here by name.
TEST(SettingsCatalogue, EveryEntryIsListedOnceWithAPurposeAndADefaultItAllows) {
    std::set<std::string_view> keys;
    for (const auto& setting : Settings::Catalogue()) {
        // Inserting into the set reports false in `second` when the key is already there.
        EXPECT_TRUE(keys.insert(setting.key).second) << setting.key << " is listed twice";
        EXPECT_FALSE(setting.purpose.empty()) << setting.key;
        EXPECT_TRUE(Settings::Accepts(setting, setting.defaultValue))
            << setting.key << ": the default '" << setting.defaultValue << "' is not "
            << Settings::Allowed(setting);
    }
    // With an empty catalogue the loop would check nothing and pass.
    EXPECT_GT(keys.size(), 0u);
}

// A value for a catalogued key, whether it must be accepted, and the wording that describes the
// key's range.
struct ValueCase {
    const char* key;
    const char* value;
    bool accepted;
    const char* allowed;
};

class SettingValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SettingValues, AreAcceptedWithinTheirRangeOnly) {
    const auto& c = GetParam();
    const auto* setting = Settings::Find(c.key);
    ASSERT_NE(setting, nullptr) << c.key;
    EXPECT_EQ(Settings::Accepts(*setting, c.value), c.accepted) << c.key << " = " << c.value;
    // The wording depends on the setting and not on the value, so accepted rows check it too.
    EXPECT_EQ(Settings::Allowed(*setting), c.allowed);
}

// "tw" is refused although "twice" begins with it, so a choice must match whole. "On" shows that a
// switch takes more spellings than the two its wording names, and free text may be empty.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingValues,
    ::testing::Values(ValueCase{"ads.fill.interstitial", "0.5", true, "a number from 0 to 1"},
                      ValueCase{"ads.fill.interstitial", "1.5", false, "a number from 0 to 1"},
                      ValueCase{"ads.fill.interstitial", "half", false, "a number from 0 to 1"},
                      ValueCase{"ads.load_latency", "-1", false, "a number of at least 0"},
                      ValueCase{"ads.load_latency", "30", true, "a number of at least 0"},
                      ValueCase{"ads.close_event", "twice", true, "one of normal, late, twice, never"},
                      ValueCase{"ads.close_event", "tw", false, "one of normal, late, twice, never"},
                      ValueCase{"app.parental_gate", "On", true, "true or false"},
                      ValueCase{"app.parental_gate", "maybe", false, "true or false"},
                      ValueCase{"app.product_name", "", true, "any text"}));

TEST(SettingsCatalogue, AScriptMaySetACataloguedSettingNobodyHasReadYet) {
    // Settings are shared by the whole process, so declarations and overrides from earlier tests
    // must go first.
    Settings::Reset();
    ASSERT_FALSE(Settings::IsDeclared("app.parental_gate"));
    EXPECT_TRUE(Settings::SetOverride("app.parental_gate", "true"));
    EXPECT_EQ(Settings::GetBool("app.parental_gate"), true);
    // A key that is neither declared nor in the catalogue is refused.
    EXPECT_FALSE(Settings::SetOverride("app.no_such_setting", "true"));
    Settings::Reset();
}

TEST(SettingsCatalogue, AnUndeclaredCataloguedSettingReadsItsDefaultOnceDeclared) {
    Settings::Reset();
    // Only the key is given; the default of 90 comes from its catalogue entry.
    Settings::DeclareListed("ads.watchdog.max_on_screen_seconds");
    EXPECT_EQ(Settings::GetNumber("ads.watchdog.max_on_screen_seconds"), 90.0);
    Settings::Reset();
}

TEST(SettingsCatalogue, TheSettingsFileRefusesAValueOutOfRangeAndSaysTheRange) {
    Settings::Reset();
    // The process id keeps test processes running at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("lexibo-catalogue-" + std::to_string(::getpid()) + ".json");
    // Nested objects join into a dotted key, here ads.fill.banner, while a key already written
    // with dots is taken as it is. The unnamed stream closes at the end of the statement, so the
    // text is on disk before the load.
    std::ofstream(path) << R"({"ads": {"fill": {"banner": 3}}, "app.parental_gate": true})";
    const std::string problem = desktop::LoadSettingsFile(path.string());
    std::filesystem::remove(path);
    EXPECT_NE(problem.find("\"ads.fill.banner\" is '3', but must be a number from 0 to 1"), std::string::npos)
        << problem;
    // This value is valid by itself; it is missing because one bad value rejects the whole file.
    EXPECT_FALSE(Settings::Get("app.parental_gate").has_value()) << "nothing of a refused file is taken";
    Settings::Reset();
}

TEST(SettingsCatalogue, HelpSettingsListsNameDefaultAndPurpose) {
    const auto parsed = desktop::ParseCommandLine({"--help-settings"});
    EXPECT_EQ(parsed.exitCode, 0);
    for (const auto& setting : Settings::Catalogue()) {
        EXPECT_NE(parsed.output.find(std::string(setting.key)), std::string::npos) << setting.key;
        EXPECT_NE(parsed.output.find(std::string(setting.purpose)), std::string::npos) << setting.key;
    }
    // One line: the name, its default, its purpose, in that order.
    const auto line = parsed.output.find("ads.watchdog.max_on_screen_seconds");
    ASSERT_NE(line, std::string::npos);
    // Cuts out the text from the name to the end of its line. Without a newline the length is
    // merely too large, and substr stops at the end of the output.
    const std::string text = parsed.output.substr(line, parsed.output.find('\n', line) - line);
    // The spaces on both sides make sure that 90 stands alone as a column and is not part of a
    // longer number.
    EXPECT_NE(text.find("  90  "), std::string::npos) << text;
    EXPECT_LT(text.find("90"), text.find("seconds an ad may stay up")) << text;
}

}  // namespace
