// The pictures' folder: whole-file replacement through a synced temporary file, nothing read
// or written through a symbolic link, unreadable files moved aside.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/picture_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::PictureFolder;
using Status = platform::PictureStorage::ReadStatus;

// Reads through a plain stream, which follows links and bypasses the folder under test. A file
// that cannot be opened gives an empty string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Process id and test name keep tests running in parallel apart; the removal clears what an
// earlier run with the same id may have left.
fs::path FreshRoot() {
    const fs::path root =
        fs::temp_directory_path() / ("lexibo-pictures-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

class PictureFolderTest : public ::testing::Test {
protected:
    ~PictureFolderTest() override { fs::remove_all(root_); }

    // Must stay declared before folder_, whose path is built from it. The "pictures" folder is not
    // made here, and one test relies on that to put a link in its place.
    const fs::path root_ = FreshRoot();
    PictureFolder folder_{root_ / "pictures"};
};

TEST_F(PictureFolderTest, AWriteReplacesTheWholeFileAndLeavesNothingBeside) {
    std::string problem;
    EXPECT_EQ(folder_.Read("Apple").status, Status::Missing);
    // The explicit length 9 keeps the embedded null (5 + 1 + 3 bytes). The next write is only 6
    // bytes, so overwriting in place would leave 3 old bytes at the end.
    ASSERT_TRUE(folder_.Write("Apple", std::string("first\0one", 9), problem)) << problem;
    ASSERT_TRUE(folder_.Write("Apple", "second", problem)) << problem;
    const auto read = folder_.Read("Apple");
    EXPECT_EQ(read.status, Status::Found);
    EXPECT_EQ(read.bytes, "second");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root_ / "pictures"))
        files += entry.is_regular_file() ? 1 : 0;
    // One file means the temporary one is gone too.
    EXPECT_EQ(files, 1);
}

TEST_F(PictureFolderTest, NothingIsReadOrWrittenThroughASymbolicLink) {
    const fs::path elsewhere = root_ / "elsewhere.txt";
    std::ofstream(elsewhere) << "not a picture";
    std::string problem;
    ASSERT_TRUE(folder_.Write("Ball", "kept", problem)) << problem;
    // A link where the picture is, and one where its temporary file goes.
    fs::create_symlink(elsewhere, folder_.PathOf("Apple"));
    // The name has to match the temporary file that Write uses for "Ball", or this link tests
    // nothing.
    fs::create_symlink(elsewhere, root_ / "pictures" / "Ball.picture.tmp");

    const auto read = folder_.Read("Apple");
    EXPECT_EQ(read.status, Status::Failed);
    EXPECT_EQ(read.problem, folder_.PathOf("Apple").string() + " is a symbolic link");
    // Writing succeeds where reading failed, because the link itself is replaced and its target
    // stays as it was.
    ASSERT_TRUE(folder_.Write("Apple", "drawn", problem)) << problem;
    ASSERT_TRUE(folder_.Write("Ball", "drawn again", problem)) << problem;
    EXPECT_EQ(Contents(elsewhere), "not a picture");
    EXPECT_FALSE(fs::is_symlink(folder_.PathOf("Apple")));
    EXPECT_EQ(folder_.Read("Apple").bytes, "drawn");
    EXPECT_EQ(folder_.Read("Ball").bytes, "drawn again");
}

TEST_F(PictureFolderTest, AFolderThatIsASymbolicLinkIsNeitherReadNorWritten) {
    const fs::path elsewhere = root_ / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "Apple.picture") << "someone else's";
    // Works only while nothing has created the folder yet, so it comes before the first call on
    // folder_.
    fs::create_symlink(elsewhere, root_ / "pictures");
    std::string problem;
    const std::string said = (root_ / "pictures").string() + " is a symbolic link";
    EXPECT_EQ(folder_.Read("Apple").status, Status::Failed);
    EXPECT_EQ(folder_.Read("Apple").problem, said);
    EXPECT_FALSE(folder_.Write("Apple", "drawn", problem));
    EXPECT_EQ(problem, said);
    EXPECT_TRUE(folder_.MoveAside("Apple", problem).empty());
    EXPECT_EQ(Contents(elsewhere / "Apple.picture"), "someone else's");
}

TEST_F(PictureFolderTest, AFileMovedAsideIsKeptUnderANewNameAndThePictureStartsAfresh) {
    std::string problem;
    ASSERT_TRUE(folder_.Write("Cat", "garbled", problem)) << problem;
    // Returns the full path of the moved file, which is opened directly below; an empty string
    // means failure, with the reason in problem.
    const std::string aside = folder_.MoveAside("Cat", problem);
    ASSERT_FALSE(aside.empty()) << problem;
    EXPECT_NE(aside.find("Cat.picture.unreadable-"), std::string::npos);
    EXPECT_EQ(Contents(aside), "garbled");
    EXPECT_EQ(folder_.Read("Cat").status, Status::Missing);
    // The first move left no "Cat" behind, so a second one fails and reports it.
    const std::string second = folder_.MoveAside("Cat", problem);
    EXPECT_TRUE(second.empty());
    EXPECT_NE(problem.find("cannot move aside"), std::string::npos);
}

}  // namespace
