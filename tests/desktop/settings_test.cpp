#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/settings_file.h"
#include "platform/settings.h"

namespace Settings = engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Reset();
        dir = std::filesystem::temp_directory_path() / ("lexibo-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Settings::Reset();
        ::unsetenv("LEXIBO_ADS_FILL_RATE");
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& text) {
        const auto path = (dir / "settings.json").string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(SettingsTest, OverrideBeatsEnvironmentBeatsFileBeatsDefault) {
    std::string heard;
    Settings::Declare("ads.fill_rate", "1", [&](const std::string& v) { heard = v; });
    EXPECT_EQ(Settings::GetNumber("ads.fill_rate"), 1.0);
    ASSERT_EQ(desktop::LoadSettingsFile(Write(R"({"ads": {"fill_rate": 0.5, "network": "local"}, "on": true})")), "");
    EXPECT_EQ(Settings::GetNumber("ads.fill_rate"), 0.5);
    EXPECT_EQ(heard, "0.5");
    EXPECT_EQ(Settings::GetString("ads.network"), "local");
    EXPECT_EQ(Settings::GetBool("on"), true);
    ::setenv("LEXIBO_ADS_FILL_RATE", "0.25", 1);
    EXPECT_EQ(Settings::GetNumber("ads.fill_rate"), 0.25);
    EXPECT_TRUE(Settings::SetOverride("ads.fill_rate", "0"));
    EXPECT_EQ(Settings::GetNumber("ads.fill_rate"), 0.0);
    EXPECT_EQ(heard, "0");
    EXPECT_FALSE(Settings::SetOverride("ads.unknown", "1")) << "the driver may only set declared keys";
    EXPECT_EQ(Settings::GetNumber("ads.network"), std::nullopt);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* mentions;
};

class SettingsFileErrorTest : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsFileErrorTest, NamesTheFileAndWhatIsWrongAndSetsNothing) {
    const auto path = Write(GetParam().text);
    const std::string error = desktop::LoadSettingsFile(path);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
    EXPECT_EQ(Settings::Get("good"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileErrorTest,
                         ::testing::Values(BadFile{"not_json", R"({"good": 1,)", "not valid JSON"},
                                           BadFile{"not_object", R"([1, 2])", "top level"},
                                           BadFile{"array_value", R"({"good": 1, "ads": {"units": [1]}})", "\"ads.units\""},
                                           BadFile{"null_value", R"({"good": 1, "key": null})", "\"key\""}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsTest, MissingFileIsNamed) {
    const std::string error = desktop::LoadSettingsFile("/no/such/settings.json");
    EXPECT_NE(error.find("/no/such/settings.json"), std::string::npos);
}

}  // namespace
