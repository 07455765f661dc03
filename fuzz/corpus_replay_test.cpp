// Every input in fuzz/corpus/<target>/ (the seeds, and every input that ever found a fault) run
// through its target in the normal build, so each change is checked against them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "targets/fuzz_targets.h"

namespace fs = std::filesystem;

namespace {

class CorpusReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(CorpusReplay, EveryInputRunsCleanly) {
    const fs::path folder = fs::path(LEXIBO_FUZZ_CORPUS) / GetParam();
    const fuzz::Target target = fuzz::TargetNamed(GetParam());
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().string());
        target(bytes.data(), bytes.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus has its seeds";
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values("content_pack", "colouring_pack", "settings_file", "script",
                                           "remote_values", "picture_file", "picture_loader"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
