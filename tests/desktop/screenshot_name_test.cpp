// A script's screenshot names stay inside the screenshot folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/media_files.h"
#include "desktop/screenshot_name.h"

namespace fs = std::filesystem;

namespace {

struct NameCase {
    const char* name;
    const char* expected;  // the path inside the folder, or a word of the problem
    bool allowed;
};

class ScreenshotNames : public ::testing::TestWithParam<NameCase> {
protected:
    ScreenshotNames() {
        fs::create_directories(shots() / "inner");
        fs::create_directories(dir_.File("elsewhere"));
        // A link in the folder that leads out of it, and one that stays inside.
        fs::create_directory_symlink(dir_.File("elsewhere"), shots() / "out");
        fs::create_directory_symlink(shots() / "inner", shots() / "in");
    }
    fs::path shots() const { return dir_.File("shots"); }
    media_test::TempDir dir_;
};

TEST_P(ScreenshotNames, StayInsideTheFolder) {
    const auto& c = GetParam();
    std::string problem;
    const fs::path path = desktop::ScreenshotPath(shots(), c.name, problem);
    if (c.allowed) {
        EXPECT_EQ(path, shots() / c.expected) << problem;
        EXPECT_TRUE(problem.empty()) << problem;
    } else {
        EXPECT_TRUE(path.empty()) << path;
        EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
        EXPECT_NE(problem.find(std::string("\"") + c.name + "\""), std::string::npos) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ScreenshotNames,
    ::testing::Values(NameCase{"start.png", "start.png", true}, NameCase{"a/b/c.png", "a/b/c.png", true},
                      NameCase{"./start.png", "./start.png", true},
                      NameCase{"in/kept.png", "in/kept.png", true}, NameCase{"../../x.png", "\"..\"", false},
                      NameCase{"a/../../x.png", "\"..\"", false}, NameCase{"a/..", "\"..\"", false},
                      NameCase{"/tmp/x.png", "absolute", false},
                      NameCase{"out/x.png", "outside the screenshot folder", false},
                      NameCase{"out", "outside the screenshot folder", false},
                      NameCase{"", "names no file", false}, NameCase{"dir/", "names no file", false}));

// The folder given may itself be a link: the names are judged where it leads.
TEST(ScreenshotFolder, MayBeALinkItself) {
    media_test::TempDir dir;
    fs::create_directories(dir.File("real"));
    fs::create_directory_symlink(dir.File("real"), dir.File("shots"));
    std::string problem;
    EXPECT_EQ(desktop::ScreenshotPath(dir.File("shots"), "x.png", problem),
              fs::path(dir.File("shots")) / "x.png")
        << problem;
}

}  // namespace
