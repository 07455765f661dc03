// Files of the data folder: a link planted in the folder is never written or read through, and a
// replaced file is whole at every moment.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/storage/data_file.h"

namespace fs = std::filesystem;
namespace DataFile = engine::DataFile;

namespace {

// Reads with a plain stream and not through DataFile, so the checks don't depend on the code under
// test. A file that can't be opened gives an empty string.
std::string Contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DataFileTest : public ::testing::Test {
protected:
    DataFileTest() {
        // The process number keeps test runs at the same time out of each other's folder. Clearing
        // it first removes what an earlier run with the same number may have left.
        dir = fs::temp_directory_path() / ("lexibo-data-file-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DataFileTest() override { fs::remove_all(dir); }
    fs::path dir;
};

struct Access {
    const char* name;
    // Wraps one DataFile call, so the same checks can be run on each kind of access. A refused
    // call must leave its reason in `problem`.
    std::function<bool(const fs::path&, std::string& problem)> run;  // true when it went through
};

class ThroughALink : public DataFileTest, public ::testing::WithParamInterface<Access> {};

TEST_P(ThroughALink, IsRefusedAndTheTargetIsUntouched) {
    // The target exists and can be read and written, so a refusal comes from the link and not from
    // a missing file.
    const fs::path target = dir / "system-file";
    std::ofstream(target) << "{\"precious\": \"1\"}";
    const fs::path planted = dir / "analytics.jsonl";
    fs::create_symlink(target, planted);
    std::string problem;
    EXPECT_FALSE(GetParam().run(planted, problem));
    // The message has to name the link that was asked for as well as the reason, so that whoever
    // reads it can find the file.
    EXPECT_NE(problem.find(planted.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find("symbolic link"), std::string::npos) << problem;
    // Catches an access that reports failure but has already written through the link or cut the
    // target short.
    EXPECT_EQ(Contents(target), "{\"precious\": \"1\"}");
    EXPECT_TRUE(fs::is_symlink(planted)) << "the link itself is left for a person to look at";
}

INSTANTIATE_TEST_SUITE_P(Accesses, ThroughALink,
                         ::testing::Values(Access{"Append",
                                                  [](const fs::path& p, std::string& problem) {
                                                      return DataFile::Append(p, "x\n", problem);
                                                  }},
                                           Access{"WriteAtomically",
                                                  [](const fs::path& p, std::string& problem) {
                                                      return DataFile::WriteAtomically(p, "{}", problem);
                                                  }},
                                           Access{"Read",
                                                  [](const fs::path& p, std::string& problem) {
                                                      return DataFile::Read(p, 1024, problem).has_value();
                                                  }},
                                           Access{"OpenNoFollow",
                                                  [](const fs::path& p, std::string& problem) {
                                                      const int fd =
                                                          DataFile::OpenNoFollow(p, O_RDONLY, problem);
                                                      // The caller owns the descriptor. It is closed even
                                                      // in the case that would fail the test, so none is
                                                      // leaked.
                                                      if (fd >= 0) ::close(fd);
                                                      return fd >= 0;
                                                  }}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DataFileTest, WritesReplaceAndAppendAndReadBack) {
    const fs::path file = dir / "remote_config_active.json";
    std::string problem;
    // A missing file and a failed read both give no value. Only the empty `problem` tells them
    // apart, so a caller has to look at both.
    EXPECT_FALSE(DataFile::Read(file, 1024, problem)) << "no file yet";
    EXPECT_EQ(problem, "") << "a missing file is no problem";
    ASSERT_TRUE(DataFile::WriteAtomically(file, "old", problem)) << problem;
    ASSERT_TRUE(DataFile::WriteAtomically(file, "new", problem)) << problem;
    ASSERT_TRUE(DataFile::Append(file, "+more", problem)) << problem;
    // "new" shows that the second write replaced the first, and "+more" that Append kept what was
    // there. The comparison also fails if Read gives no value.
    EXPECT_EQ(DataFile::Read(file, 1024, problem), "new+more");
    // The file holds 8 bytes and the limit is 4. Read refuses it outright and doesn't return the
    // first part.
    EXPECT_FALSE(DataFile::Read(file, 4, problem)) << "larger than allowed";
    EXPECT_NE(problem.find("larger than 4 bytes"), std::string::npos) << problem;
    std::size_t entries = 0;
    // Counts what is in the folder after two replacing writes. Only the file itself may remain, so
    // a temporary file has to be renamed or removed.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST_F(DataFileTest, AFolderOrFifoIsNotReadAsAFile) {
    fs::create_directories(dir / "folder");
    // Opening a fifo for reading normally waits until someone opens it for writing. Nobody does
    // here, so a Read that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const char* name : {"folder", "fifo"}) {
        // Fresh in each round, so the message for the folder can't pass for the one the fifo owes.
        std::string problem;
        EXPECT_FALSE(DataFile::Read(dir / name, 1024, problem)) << name;
        EXPECT_NE(problem, "") << name;
    }
}

}  // namespace
