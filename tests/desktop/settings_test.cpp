/*
 * Checks how settings get their values from defaults, JSON files, environment variables and
 * overrides, and which files and links are refused. A test writes a file into its own temporary
 * folder, loads it with LoadSettingsFile or LoadPackSettingsFile, and reads the result back
 * through the process-wide Settings functions. The loaders return an empty string on success and
 * otherwise an error naming the file, with nothing from that file set. CheckLinkSettings runs
 * after loading, because the schemes it allows are a setting themselves.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/settings_file.h"
#include "platform/settings.h"

namespace Settings = engine::Settings;

namespace {

// Gives a test empty settings and a folder of its own, and clears both afterwards so that no value
// leaks into the next test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Reset();
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("lexibo-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Settings::Reset();
        ::unsetenv("LEXIBO_ADS_FILL_RATE");
        std::filesystem::remove_all(dir);
    }
    // Writes the text to settings.json and returns its path. A second call in the same test
    // replaces the first file.
    std::string Write(const std::string& text) {
        const auto path = (dir / "settings.json").string();
        // The unnamed stream closes at the end of this statement, so the text is complete before a
        // loader opens it.
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir;
};

// Adds one source at a time, from weakest to strongest: default 1, file 0.5, environment 0.25,
// override 0. The earlier sources stay in place, so each new value shows that its source wins.
TEST_F(SettingsTest, OverrideBeatsEnvironmentBeatsFileBeatsDefault) {
    std::string heard;
    // The callback receives the new value as text, which is why `heard` is compared with "0.5" and
    // "0".
    Settings::Declare("ads.fill_rate", "1", [&](const std::string& v) { heard = v; });
    EXPECT_EQ(Settings::GetNumber("ads.fill_rate"), 1.0);
    ASSERT_EQ(
        desktop::LoadSettingsFile(Write(R"({"ads": {"fill_rate": 0.5, "network": "local"}, "on": true})")),
        "");
    EXPECT_EQ(Settings::GetNumber("ads.fill_rate"), 0.5);
    EXPECT_EQ(heard, "0.5");
    // This key was not declared, yet a value from the file can be read.
    EXPECT_EQ(Settings::GetString("ads.network"), "local");
    EXPECT_EQ(Settings::GetBool("on"), true);
    ::setenv("LEXIBO_ADS_FILL_RATE", "0.25", 1);
    // No reload comes between setting the variable and this read, so the environment is looked up
    // when the value is asked for.
    EXPECT_EQ(Settings::GetNumber("ads.fill_rate"), 0.25);
    EXPECT_TRUE(Settings::SetOverride("ads.fill_rate", "0"));
    EXPECT_EQ(Settings::GetNumber("ads.fill_rate"), 0.0);
    EXPECT_EQ(heard, "0");
    EXPECT_FALSE(Settings::SetOverride("ads.unknown", "1")) << "the driver may only set declared keys";
    // The value is "local", which is not a number; the answer is empty instead of zero.
    EXPECT_EQ(Settings::GetNumber("ads.network"), std::nullopt);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* mentions;
};

// TestWithParam would bring in a second ::testing::Test base beside the one in SettingsTest, so
// only the parameter interface is added. The other parameterised fixtures here do the same.
class SettingsFileErrorTest : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsFileErrorTest, NamesTheFileAndWhatIsWrongAndSetsNothing) {
    const auto path = Write(GetParam().text);
    const std::string error = desktop::LoadSettingsFile(path);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
    // The object files also hold a valid "good" entry, so its absence shows that values are not
    // set one by one up to the mistake.
    EXPECT_EQ(Settings::Get("good"), std::nullopt);
}

// Errors inside an object give the full dotted key, such as ads.units. 1e400 is valid JSON but
// above the largest double, about 1.8e308, so it is reported and not turned into infinity.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileErrorTest,
    ::testing::Values(BadFile{"not_json", R"({"good": 1,)", "not valid JSON"},
                      BadFile{"not_object", R"([1, 2])", "top level"},
                      BadFile{"array_value", R"({"good": 1, "ads": {"units": [1]}})", "\"ads.units\""},
                      BadFile{"null_value", R"({"good": 1, "key": null})", "\"key\""},
                      BadFile{"number_beyond_double", R"({"good": 1, "ads": {"fill_rate": 1e400}})",
                              "\"ads.fill_rate\" holds a number out of range"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsTest, DeepNestingIsAnErrorNotAStackOverflow) {
    std::string text = R"({"good": 1, "a": )";
    for (int i = 0; i < 10000; ++i) text += R"({"b": )";
    // One brace for each of the 10000 inner objects and one for the outermost. The text is well
    // formed, so depth is the one thing to refuse.
    text += "1" + std::string(10001, '}');
    const auto path = Write(text);
    const std::string error = desktop::LoadSettingsFile(path);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // The path in the message ends at the depth limit and does not list all ten thousand names.
    EXPECT_NE(error.find("\"a.b.b.b.b.b.b.b.b.b.b.b.b.b.b.b\" nests objects deeper than 16 levels"),
              std::string::npos)
        << error;
    EXPECT_EQ(Settings::Get("good"), std::nullopt);
}

// The largest unsigned and the smallest signed 64-bit integers. A double has 53 bits of precision
// and would turn the first into 18446744073709551616.
TEST_F(SettingsTest, LargeIntegersKeepTheirDigits) {
    ASSERT_EQ(
        desktop::LoadSettingsFile(Write(R"({"big": 18446744073709551615, "low": -9223372036854775808})")),
        "");
    EXPECT_EQ(Settings::Get("big"), "18446744073709551615");
    EXPECT_EQ(Settings::Get("low"), "-9223372036854775808");
}

TEST_F(SettingsTest, OnlyRegularFilesAreRead) {
    const auto fifo = dir / "fifo.json";
    // Opening a FIFO to read normally blocks until something opens it to write, and nothing does
    // here. The loader has to look at the file type first, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(desktop::LoadSettingsFile(fifo.string()).find(fifo.string() + ": is not a regular file"),
              std::string::npos);
    EXPECT_NE(desktop::LoadSettingsFile(dir.string()).find(dir.string() + ": is a folder, not a file"),
              std::string::npos);
}

struct PackKey {
    const char* name;
    const char* text;
    const char* refused;  // the key named in the error, or "" when the file is accepted
};

class PackSettingsTest : public SettingsTest, public ::testing::WithParamInterface<PackKey> {};

// A pack's file goes through a stricter loader than the user's: a key outside the permitted set
// rejects the file, whatever its value.
TEST_P(PackSettingsTest, SetOnlyPerBuildValues) {
    const auto path = Write(GetParam().text);
    const std::string error = desktop::LoadPackSettingsFile(path);
    if (*GetParam().refused == '\0') {
        EXPECT_EQ(error, "");
        return;
    }
    EXPECT_NE(error.find(path + ": a content pack may not set \"" + GetParam().refused + "\""),
              std::string::npos)
        << error;
    // The "wifi_command" row also sets ads.sdk_key, which is permitted alone but must not survive
    // the refusal.
    EXPECT_EQ(Settings::Get("ads.sdk_key"), std::nullopt) << "nothing of a refused file is set";
}

// The first row lists keys a pack may set. The last uses ads.fill_rate, which LoadSettingsFile
// accepts in the test further up, so the refusal belongs to packs and not to the key.
INSTANTIATE_TEST_SUITE_P(
    Keys, PackSettingsTest,
    ::testing::Values(
        PackKey{"per_build_values",
                R"({"ads": {"sdk_key": "k", "interstitial_unit": "u", "app_open_unit": "o"},
                    "store": {"app_details_link": "l", "more_apps_link": "m"},
                    "app": {"package_id": "p", "product_name": "n"}})",
                ""},
        PackKey{"wifi_command",
                R"({"ads": {"sdk_key": "k"}, "device": {"wifi_command": "sh -c 'touch /tmp/x'"}})",
                "device.wifi_command"},
        PackKey{"opener", R"({"device": {"opener": "sh"}})", "device.opener"},
        PackKey{"launch", R"({"device": {"launch": "always"}})", "device.launch"},
        PackKey{"remote_file", R"({"remote_config": {"file": "/etc/passwd"}})", "remote_config.file"},
        PackKey{"stand_in_switch", R"({"ads": {"fill_rate": 0}})", "ads.fill_rate"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsTest, MissingFileIsNamed) {
    const std::string error = desktop::LoadSettingsFile("/no/such/settings.json");
    EXPECT_NE(error.find("/no/such/settings.json"), std::string::npos);
}

}  // namespace

namespace {

struct LinkCase {
    const char* name;
    const char* packLink;   // store.more_apps_link in the pack's settings
    const char* userFile;   // the user's settings file, or "" for none
    const char* refusedBy;  // a word of the error, or "" when the link is accepted
};

class LinkSettingsTest : public SettingsTest, public ::testing::WithParamInterface<LinkCase> {};

// Only the schemes device.link_schemes lists get past start-up; the error names the file the
// link came from and the link itself.
TEST_P(LinkSettingsTest, OnlyListedSchemesPass) {
    const auto& c = GetParam();
    const auto pack = (dir / "pack.json").string();
    // The link goes into the JSON without escaping, so a row's link must not contain a quote or a
    // backslash.
    std::ofstream(pack) << R"({"store": {"more_apps_link": ")" << c.packLink << R"("}})";
    // Loading accepts any link text; the scheme is judged later, by CheckLinkSettings.
    ASSERT_EQ(desktop::LoadPackSettingsFile(pack), "");
    if (*c.userFile) {
        // Loaded after the pack and into a different file, so both sources count when the links
        // are checked.
        ASSERT_EQ(desktop::LoadSettingsFile(Write(c.userFile)), "");
    }
    const std::string error = desktop::CheckLinkSettings();
    if (!*c.refusedBy) {
        EXPECT_EQ(error, "");
        return;
    }
    // The pack is named even when the user's shorter list caused the refusal, because the link
    // came from the pack.
    EXPECT_NE(
        error.find("settings file " + pack + ": \"store.more_apps_link\": the link \"" + c.packLink + "\""),
        std::string::npos)
        << error;
    EXPECT_NE(error.find(c.refusedBy), std::string::npos) << error;
}

// Letter case in a scheme does not matter, as "HTTP" passes. The user's list is separated by
// commas and replaces the default one: with "https" alone, an http link that passed before is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkSettingsTest,
    ::testing::Values(LinkCase{"https", "https://maker.example/apps", "", ""},
                      LinkCase{"http_upper_case", "HTTP://maker.example/apps", "", ""},
                      LinkCase{"market", "market://search?q=pub:maker", "", ""},
                      LinkCase{"file", "file:///etc/passwd", "", "the scheme \"file\""},
                      LinkCase{"program_path", "/usr/bin/xterm -e sh", "", "has no scheme"},
                      LinkCase{"javascript", "javascript:alert(1)", "", "the scheme \"javascript\""},
                      LinkCase{"widened_by_the_user", "mailto:maker@example.test",
                               R"({"device": {"link_schemes": "https, mailto"}})", ""},
                      LinkCase{"narrowed_by_the_user", "http://maker.example/apps",
                               R"({"device": {"link_schemes": "https"}})", "not one of https"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsTest, ALinkFromTheEnvironmentIsCheckedToo) {
    ::setenv("LEXIBO_STORE_APP_DETAILS_LINK", "file:///etc/", 1);
    // No file is loaded here, so the link can come from the environment alone. The variable is
    // removed before the check below, as TearDown clears only the fill-rate variable.
    const std::string error = desktop::CheckLinkSettings();
    ::unsetenv("LEXIBO_STORE_APP_DETAILS_LINK");
    // A key's variable is the key in capitals with dots as underscores, after the LEXIBO_ prefix.
    EXPECT_NE(error.find("environment variable LEXIBO_STORE_APP_DETAILS_LINK: \"store.app_details_link\""),
              std::string::npos)
        << error;
}

}  // namespace
