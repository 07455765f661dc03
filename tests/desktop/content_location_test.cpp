// Where the app finds its content pack: the one given, else installed beside the binary, else
// the build's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/content_location.h"

namespace {

namespace fs = std::filesystem;

// given and expected are relative to the test's root. A folder named in given but missing from
// packs is not created on disk.
struct Case {
    const char* name;
    std::vector<std::string> packs;  // folders under the root that hold a pack.json
    std::string given;
    std::string expected;  // under the root; empty: none found
};

// Builds a small install tree for each case, with a prefix, a build folder and whichever packs the
// case lists.
class ContentLocation : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("lexibo-content-" + std::string(GetParam().name));
        // The root's name depends on the case alone, so a run that was cut short may have left
        // packs behind that would change the result.
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix" / "bin");
        for (const auto& pack : GetParam().packs) {
            fs::create_directories(root_ / pack);
            // The temporary stream closes at the end of the statement, so the file is on disk
            // before the search starts.
            std::ofstream(root_ / pack / "pack.json") << "{}";
        }
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_P(ContentLocation, TakesTheFirstThatHoldsAPack) {
    const auto& c = GetParam();
    // An empty choice must stay empty. Joined to the root it would become a real path and count as
    // a folder the user gave.
    const std::string given = c.given.empty() ? "" : (root_ / c.given).string();
    // No binary exists at this path; its location is what matters. From prefix/bin/lexibo the
    // installed pack is found in prefix/share, and the one beside it in prefix/bin/content.
    const auto found =
        desktop::FindContent(given, root_ / "prefix" / "bin" / "lexibo", root_ / "build" / "content");
    if (c.expected.empty()) {
        EXPECT_TRUE(found.folder.empty());
        // When nothing is found, the message has to name the option that helps and the build
        // folder that was tried.
        EXPECT_NE(found.problem.find("--content"), std::string::npos) << found.problem;
        EXPECT_NE(found.problem.find((root_ / "build" / "content").string()), std::string::npos)
            << found.problem;
    } else {
        EXPECT_EQ(found.folder, root_ / c.expected) << found.problem;
    }
}

// Cases with two packs settle the order: share wins over the folder beside the binary, and either
// wins over the build's. A given folder is taken even without a pack, so a mistyped choice is not
// silently replaced by another pack.
INSTANTIATE_TEST_SUITE_P(
    Order, ContentLocation,
    ::testing::Values(Case{"installed",
                           {"prefix/share/lexibo/content", "build/content"},
                           "",
                           "prefix/share/lexibo/content"},
                      Case{"beside", {"prefix/bin/content", "build/content"}, "", "prefix/bin/content"},
                      Case{"installed_over_beside",
                           {"prefix/share/lexibo/content", "prefix/bin/content"},
                           "",
                           "prefix/share/lexibo/content"},
                      Case{"build", {"build/content"}, "", "build/content"},
                      Case{"given", {"prefix/share/lexibo/content", "build/content", "mine"}, "mine", "mine"},
                      Case{"given_without_pack_is_taken", {"build/content"}, "elsewhere", "elsewhere"},
                      Case{"none", {}, "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
