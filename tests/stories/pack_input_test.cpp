// A content pack is outside input: mutated packs must give an error naming the file and the
// field, quickly, without reading outside the pack or decoding a file more than once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "desktop/media/media.h"
#include "desktop/render/sdl_draw_target.h"
#include "scenes/content/content_error.h"
#include "scenes/content/pack_media.h"
#include "scenes/content/story_pack.h"
#include "stories/stories_fixture.h"

namespace fs = std::filesystem;

namespace stories_testing {
namespace {

// Counts the calls made to CountingDecoder. It outlives a single test, so the test that reads it
// sets it to zero just before installing the decoder.
int decodedSounds = 0;
// Wraps the real audio decoder: the call is counted and then passed on, so the pack still gets
// real clips while the number of decodes can be checked.
std::shared_ptr<engine::AudioClip> CountingDecoder(const std::string& path, std::string& error) {
    ++decodedSounds;
    return desktop::DecodeAudioFile(path, error);
}

// Gives each test two private copies of one written pack: root, which the test damages and loads,
// and outside, a sibling with the same files for links to point at. The master copy under Base()
// is written once per suite and left unchanged, so damage done by one test cannot reach the next.
// The two parameterized suites below derive from this class and write and remove the master copy
// again for themselves.
class PackInput : public ::testing::Test {
protected:
    static const fs::path& Base() {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Being static, the path is worked out once and stays the same for setup, tests
        // and teardown.
        static const fs::path base =
            fs::temp_directory_path() / ("lexibo-pack-input-" + std::to_string(::getpid()));
        return base;
    }
    static void SetUpTestSuite() {
        desktop::InstallMediaLoaders();
        desktop::InstallImageLoader();
        WritePack(Base() / "pack");
    }
    static void TearDownTestSuite() { fs::remove_all(Base()); }

    PackInput() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name holds a slash, such as NamesTheFileAndTheField/LongText.
        // Left in, it would name a folder inside a parent that does not exist, and the copy below
        // would fail.
        std::replace(name.begin(), name.end(), '/', '-');
        root = Base() / name;
        // The sibling's path begins with the very text of root's path, so a loader that compared
        // the paths as plain strings would take a file in here for one inside the pack.
        outside = root.string() + "-outside";
        // Leftovers must go first: fs::copy without an overwrite option throws when a target file
        // already exists.
        fs::remove_all(root);
        fs::remove_all(outside);
        fs::copy(Base() / "pack", root, fs::copy_options::recursive);
        fs::copy(Base() / "pack", outside, fs::copy_options::recursive);
        world.LoadEmpty();
    }
    ~PackInput() override {
        fs::remove_all(root);
        fs::remove_all(outside);
    }

    void Write(const std::string& relative, const std::string& text) const {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a load reads it. Earlier content is replaced, not appended to.
        std::ofstream(root / relative) << text;
    }
    // pack.json with one member replaced (its text as JSON).
    void WriteIndex(const std::string& member, const std::string& value) const {
        std::ifstream in(root / "pack.json");
        auto index = nlohmann::json::parse(in);
        // The value must itself be valid JSON, so a string needs its own quotes. A number up to
        // 18446744073709551615 is kept as a 64-bit integer and written back digit for digit, so
        // the loader meets exactly the number the test chose.
        index[member] = nlohmann::json::parse(value);
        Write("pack.json", index.dump());
    }
    // Turns the outcome of a load into text that can be compared: an empty string for success,
    // otherwise the message. Only ContentError is caught, so an exception of another type escapes
    // and fails the test.
    std::string ErrorOfLoad() const {
        try {
            LoadStoryPack(root);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    fs::path root;
    fs::path outside;
    testing_world::TestWorld world;
};

// The baseline for the rest of the suite: since the untouched copy loads, an error in another test
// comes from the change that test made.
TEST_F(PackInput, TheWrittenPackLoads) { EXPECT_EQ(ErrorOfLoad(), ""); }

TEST_F(PackInput, LinksLeadingOutOfThePackAreRefused) {
    fs::remove(root / "pictures/splash.png");
    // The link leads to an intact picture of the same name, so the refusal can come only from
    // where the link goes and not from what it holds.
    fs::create_symlink(outside / "pictures/splash.png", root / "pictures/splash.png");
    EXPECT_EQ(ErrorOfLoad(),
              "pack.json: splash: \"pictures/splash.png\" leads outside the content pack through a "
              "symbolic link");

    fs::remove(root / "pictures/splash.png");
    // A relative target is resolved from the link's own folder, so this one leads to
    // pictures/cover.png inside the pack.
    fs::create_symlink("cover.png", root / "pictures/splash.png");
    EXPECT_EQ(ErrorOfLoad(), "") << "a link that stays inside the pack is fine";

    fs::remove_all(root / "clips");
    // Here the clip itself is an ordinary file and the link is the folder above it, so looking at
    // the last part of the path alone would miss it.
    fs::create_directory_symlink(outside / "clips", root / "clips");
    EXPECT_EQ(ErrorOfLoad(),
              "catalogue.json: dataList[0].LexaboClips[0]: \"clips/0_0.mp4\" leads outside the "
              "content pack through a symbolic link");
}

TEST_F(PackInput, ALinkedCatalogueOutsideIsRefused) {
    fs::remove(root / "catalogue.json");
    fs::create_symlink(outside / "catalogue.json", root / "catalogue.json");
    // The error blames the field of pack.json that names the catalogue, because the link is
    // refused before anything in the catalogue is read.
    EXPECT_EQ(
        ErrorOfLoad(),
        "pack.json: catalogue: \"catalogue.json\" leads outside the content pack through a symbolic link");
}

TEST_F(PackInput, AFileNamedManyTimesIsDecodedOnce) {
    std::string songs = "[";
    // 64 is the largest number of songs a pack may hold, so the list is accepted and the repeated
    // name is what gets tested. The 3000 songs further down cover the refusal.
    for (int i = 0; i < 64; ++i) songs += std::string(i ? ", " : "") + "\"sounds/click.wav\"";
    WriteIndex("songs", songs + "]");
    decodedSounds = 0;
    engine::AudioClip::SetLoader(CountingDecoder);
    const std::string error = ErrorOfLoad();
    // Puts the real loader back before the checks, so later loads in this process are not counted.
    desktop::InstallMediaLoaders();
    EXPECT_EQ(error, "");
    EXPECT_EQ(decodedSounds, 1) << "the songs and the sound table name one file";
}

// A few dozen bytes claiming 60000 x 60000 pixels: refused from the header, before any decoding.
TEST_F(PackInput, APictureBombAsTheSplashIsRefusedFromItsHeader) {
    world.ExpectLogged("splash.png: the picture is 60000x60000 pixels, more than");
    std::ofstream bomb(root / "pictures/splash.png", std::ios::binary);
    const unsigned char header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                    13,   'I',  'H', 'D', 'R',  0,    0,    0xea, 0x60, 0, 0,
                                    0xea, 0x60, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    bomb.write(reinterpret_cast<const char*>(header), sizeof header);
    // The stream lives until the end of the test, so it has to be closed here for the bytes to be
    // on disk when the pack is loaded.
    bomb.close();
    EXPECT_EQ(ErrorOfLoad(), "pack.json: splash: the picture \"pictures/splash.png\" cannot be read");
    EXPECT_TRUE(
        world.console().ContainsText((root / "pictures/splash.png").string() +
                                     ": the picture is 60000x60000 pixels, more than 4096 pixels a side"));
}

// A pack's pictures share one budget: once it is spent, the next picture is refused unread.
TEST_F(PackInput, ThePicturesOfAPackShareOneBudgetOfPixels) {
    world.ExpectLogged("left of the budget for pictures");
    // Loaded directly and not through PackMedia, so the size is learned without spending any of
    // the budget under test.
    const auto splash = engine::Texture::Load((root / "pictures/splash.png").string());
    ASSERT_NE(splash, nullptr);
    const auto pixels =
        static_cast<std::uint64_t>(splash->width()) * static_cast<std::uint64_t>(splash->height());
    // One pixel more than the splash needs: after the splash is charged, exactly 1 is left, which
    // is the number the message below must show when the cover is refused.
    PackMedia media(pixels + 1);
    EXPECT_NE(media.Picture(root / "pictures/splash.png"), nullptr);
    EXPECT_EQ(media.Picture(root / "pictures/cover.png"), nullptr);
    EXPECT_TRUE(world.console().ContainsText("more than the 1 pixels left of the budget for pictures"));
    // Charging the splash a second time would need more than the single pixel left, so getting it
    // again shows that the first result was kept.
    EXPECT_NE(media.Picture(root / "pictures/splash.png"), nullptr) << "decoded once, spent once";
}

TEST_F(PackInput, ASpecialFileIsAnErrorNotAHang) {
    fs::remove(root / "pack.json");
    // Opening a pipe that has no writer blocks the reader, so the loader has to look at the kind
    // of file before it opens it. Reading first would hang the test here.
    ASSERT_EQ(::mkfifo((root / "pack.json").c_str(), 0600), 0);
    EXPECT_EQ(ErrorOfLoad(), "pack.json: is not a regular file");
    fs::remove(root / "pack.json");
    fs::create_directory(root / "pack.json");
    EXPECT_EQ(ErrorOfLoad(), "pack.json: is a folder, not a file");
}

// One case where a single member of pack.json is replaced and the whole error message must match.
// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadIndex {
    std::string name;
    std::string member;
    std::string value;  // JSON
    std::string message;
};

class BadIndexTest : public PackInput, public ::testing::WithParamInterface<BadIndex> {};

TEST_P(BadIndexTest, NamesTheFileAndTheField) {
    WriteIndex(GetParam().member, GetParam().value);
    EXPECT_EQ(ErrorOfLoad(), GetParam().message);
}

// Builds the text of a JSON list holding the item count times. The item is JSON text already:
// Many("{}", 3) gives "[{}, {}, {}]", and a count of 0 gives "[]".
std::string Many(const std::string& item, int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + item;
    return list + "]";
}

// The long lists repeat one valid path, so the count alone is at fault. 18446744073709551615 is
// the largest unsigned 64-bit number; narrowed to a signed one it would become -1, which lies
// inside the allowed range, so the range has to be checked before any narrowing.
// 9223372036854775807 would likewise turn into -1 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Index, BadIndexTest,
    ::testing::Values(BadIndex{"SongNamedThousandsOfTimes", "songs", Many("\"sounds/click.wav\"", 3000),
                               "pack.json: songs: has 3000 items, more than the 64 a pack may hold"},
                      BadIndex{"TooManyLetters", "letters", Many("\"pictures/A.png\"", 300),
                               "pack.json: letters: has 300 items, more than the 256 a pack may hold"},
                      BadIndex{"DefaultEntryWraps", "defaultEntry", "18446744073709551615",
                               "pack.json: defaultEntry: is out of range (-1000000 to 1000000)"},
                      BadIndex{"MenuRowsHuge", "menuRows", "9223372036854775807",
                               "pack.json: menuRows: is out of range (-1000000 to 1000000)"},
                      BadIndex{"EmptyCataloguePath", "catalogue", "\"\"",
                               "pack.json: catalogue: the path is empty"},
                      BadIndex{"CatalogueIsAFolder", "catalogue", "\"clips\"",
                               "pack.json: catalogue: the file \"clips\" is a folder, not a file"},
                      BadIndex{"SoundsMissing", "sounds", "\"none.json\"",
                               "pack.json: sounds: the file \"none.json\" is missing"},
                      BadIndex{"SongIsAFolder", "songs", "[\"sounds\"]",
                               "pack.json: songs[0]: the song \"sounds\" is a folder, not a file"},
                      BadIndex{"LongText", "songs", "[\"" + std::string(5000, 'a') + "\"]",
                               "pack.json: songs[0]: is longer than the 4096 bytes a text may have"}),
    [](const auto& testCase) { return testCase.param.name; });

// One case where a whole file of the pack is replaced by the given text, which need not be valid
// in any way. The rest of the pack stays intact.
struct BadText {
    std::string name;
    std::string file;
    std::string text;
    std::string message;  // the start of the message
};

class BadTextTest : public PackInput, public ::testing::WithParamInterface<BadText> {};

TEST_P(BadTextTest, NamesTheFileAndTheField) {
    Write(GetParam().file, GetParam().text);
    const std::string error = ErrorOfLoad();
    // Compares only as many characters as the expected start has, so details after it may vary.
    // The full error is printed when the check fails.
    EXPECT_EQ(error.substr(0, GetParam().message.size()), GetParam().message) << error;
}

std::string Repeated(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
}
// Opens and closes the given number of empty arrays inside one another: Nested(3) gives "[[[]]]".
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// In DeepNesting the outer object is level 1 and the letters array level 2, so the array reached
// after 31 steps of [0] is level 33, the first beyond the limit of 32; the error must name that
// spot and not the bottom of the 10000. The numbers 1e400 and 2e999 are well-formed JSON but
// exceed the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Files, BadTextTest,
    ::testing::Values(
        BadText{"NumberBeyondDouble", "pack.json", R"({"menuRows": 1e400})",
                "pack.json: menuRows: a number is out of range"},
        BadText{"NumberBeyondDoubleInAList", "catalogue.json",
                R"({"dataList": [{"videoTitle": [1, 2e999]}]})",
                "catalogue.json: dataList[0].videoTitle[1]: a number is out of range"},
        BadText{
            "DeepNesting", "pack.json", "{\"letters\": " + Nested(10000) + "}",
            "pack.json: letters" + Repeated("[0]", 31) + ": nests objects and arrays deeper than 32 levels"},
        BadText{"IndexWraps", "catalogue.json",
                R"({"dataList": [{"index": 18446744073709551615, "gameMode": "abc_vantu"}]})",
                "catalogue.json: dataList[0].index: is out of range (-1000000 to 1000000)"},
        BadText{"TooManySounds", "sounds.json",
                "{\"audioDataSet\": " +
                    Many(R"({"audioType": "Click", "audioClip": "sounds/click.wav"})", 3000) + "}",
                "sounds.json: audioDataSet: has 3000 items, more than the 256 a pack may hold"},
        BadText{"TooManyEntries", "catalogue.json", "{\"dataList\": " + Many("{}", 300) + "}",
                "catalogue.json: dataList: has 300 items, more than the 256 a pack may hold"},
        BadText{"TooManyNotificationTexts", "notifications.json",
                "{\"contents\": " + Many("\"Hi\"", 300) + "}",
                "notifications.json: contents: has 300 items, more than the 256 a pack may hold"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(PackInput, AnOversizedJsonFileIsRefusedUnread) {
    // The text is valid JSON with an empty list, and its 1100000 spaces of padding alone exceed
    // the limit of 1048576 bytes, so size is the reason for the refusal.
    Write("catalogue.json", "{\"dataList\": [], \"pad\": \"" + std::string(1100000, ' ') + "\"}");
    EXPECT_EQ(ErrorOfLoad(),
              "pack.json: catalogue: the file \"catalogue.json\" is larger than the 1048576 bytes a pack "
              "file may have");
}

}  // namespace
}  // namespace stories_testing
