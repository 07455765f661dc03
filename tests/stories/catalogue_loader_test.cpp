/*
 * Checks that broken catalogues, packs and notification files are refused with a ContentError
 * naming the file and the field, and that a good catalogue keeps its order and is searched by
 * index. A pack written to a temporary folder supplies the clips and pictures that the entries
 * point to, and the tests put their own JSON files beside it. Most refusals come from a table of
 * texts, many of them made by changing one piece of a good entry. The media and image loaders are
 * installed before the pack is written.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/media/media.h"
#include "desktop/render/sdl_draw_target.h"
#include "scenes/content/catalogue_loader.h"
#include "scenes/content/content_error.h"
#include "scenes/content/notification_loader.h"
#include "scenes/content/story_pack.h"
#include "stories/stories_fixture.h"

namespace fs = std::filesystem;

namespace stories_testing {
namespace {

class CataloguePack : public ::testing::Test {
protected:
    // GoogleTest runs this once for each suite built on the fixture, so the plain tests and the
    // table of bad catalogues both start from a freshly written pack.
    static void SetUpTestSuite() {
        desktop::InstallMediaLoaders();
        desktop::InstallImageLoader();
        WritePack(Root());
    }
    static const fs::path& Root() {
        // Worked out on the first call and then kept, so all tests in a process share one folder.
        // The process id keeps runs at the same time out of each other's files.
        static const fs::path root =
            fs::temp_directory_path() / ("lexibo-stories-catalogues-" + std::to_string(::getpid()));
        return root;
    }
    static void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary: it closes at the end of this statement, so the text is in the
        // file before a loader opens it. A file of the same name is replaced, which lets every
        // table case use bad.json.
        std::ofstream(Root() / relative) << text;
    }

    testing_world::TestWorld world;
};

struct BadCatalogue {
    std::string name;
    std::string text;
    // How many list rows the menu has to fill. Zero switches that demand off for the cases about
    // something else.
    std::size_t minimumEntries;
    std::string message;         // the whole message, or its start where a lower layer words the rest
    std::string errorLine = {};  // the error line a lower layer logs on the way, if any
};

class BadCatalogueTest : public CataloguePack, public ::testing::WithParamInterface<BadCatalogue> {};

std::string Entries(const std::string& entries) { return "{\"dataList\": [" + entries + "]}"; }
// Changes the first match only, in a copy of the text. If `from` does not occur, find gives npos
// and replace throws std::out_of_range, so a case whose pattern no longer fits the entry fails
// instead of testing an unchanged one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}
// Index 0 with three clips and three titles, the base that the Replace cases alter in one place.
const std::string kGood = EntryJson(0, "abc_vantu", 3, 3);

TEST_P(BadCatalogueTest, IsRefusedWithTheFileAndTheField) {
    // The expectation has to stand before the load, which is what logs the line.
    if (!GetParam().errorLine.empty()) world.ExpectLogged(GetParam().errorLine);
    world.LoadEmpty();
    Write("bad.json", GetParam().text);
    try {
        LoadCatalogue(Root(), "bad.json", GetParam().minimumEntries);
        // Reached only when nothing was thrown. An exception of another type is not caught below,
        // and GoogleTest fails the test for it.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        // Only as much of the real text as the expected message is long gets compared. A case
        // ending in "coverImage: " therefore fixes the file and the field and leaves the reason
        // open; a real text shorter than expected still fails.
        EXPECT_EQ(std::string(e.what()).substr(0, GetParam().message.size()), GetParam().message) << e.what();
    }
}

// Where the fault lies in a list, the message gives its position: a repeated index is reported on
// the later entry, dataList[1], and a bad second clip as LexaboClips[1]. The file pack.json serves
// as one that exists but is neither video nor picture. Cases with pictures put the new key in
// front of "videoTitle" and write that key back, so the entry stays valid JSON.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, BadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"NotJson", "{\"dataList\": [", 0, "bad.json: not valid JSON"},
        BadCatalogue{"NoList", "{\"entries\": []}", 0, "bad.json: dataList: is missing"},
        BadCatalogue{"TitlesShorterThanClips", Entries(EntryJson(0, "words", 3, 2)), 0,
                     "bad.json: dataList[0].videoTitle: 2 titles for 3 clips"},
        BadCatalogue{"FewerEntriesThanMenuRows", Entries(kGood), 2,
                     "bad.json: dataList: 1 entries for the menu's 2 list rows"},
        BadCatalogue{"DuplicateIndex", Entries(kGood + ", " + EntryJson(0, "words", 2, 2)), 0,
                     "bad.json: dataList[1].index: index 0 is used by an earlier entry"},
        BadCatalogue{"IndexNotANumber", Entries(Replace(kGood, "\"index\": 0", "\"index\": \"0\"")), 0,
                     "bad.json: dataList[0].index: must be a whole number"},
        BadCatalogue{"UnknownMode", Entries(EntryJson(0, "letters", 1, 1)), 0,
                     "bad.json: dataList[0].gameMode: \"letters\" is not abc_vantu or words"},
        BadCatalogue{"NoClips", Entries(EntryJson(0, "words", 0, 1)), 0,
                     "bad.json: dataList[0].LexaboClips: the entry has no clips"},
        BadCatalogue{"ClipLeavesThePack", Entries(Replace(kGood, "clips/0_0.mp4", "../0_0.mp4")), 0,
                     "bad.json: dataList[0].LexaboClips[0]: "},
        BadCatalogue{"AbsoluteCover", Entries(Replace(kGood, "pictures/cover.png", "/etc/passwd")), 0,
                     "bad.json: dataList[0].coverImage: "},
        BadCatalogue{"MissingClip", Entries(Replace(kGood, "clips/0_1.mp4", "clips/none.mp4")), 0,
                     "bad.json: dataList[0].LexaboClips[1]: the clip \"clips/none.mp4\" is missing"},
        BadCatalogue{"ClipIsNoVideo", Entries(Replace(kGood, "clips/0_1.mp4", "pack.json")), 0,
                     "bad.json: dataList[0].LexaboClips[1]: the clip \"pack.json\" is not a readable video",
                     "Cannot open the video '"},
        BadCatalogue{"TitleNotText", Entries(Replace(kGood, "\"A1\"", "7")), 0,
                     "bad.json: dataList[0].videoTitle[0]: must be a string"},
        BadCatalogue{"PicturesShorterThanClips",
                     Entries(Replace(kGood, "\"videoTitle\"",
                                     "\"videoPictures\": [\"pictures/cover.png\"], \"videoTitle\"")),
                     0, "bad.json: dataList[0].videoPictures: 1 pictures for 3 clips"},
        BadCatalogue{"MissingPicture",
                     Entries(Replace(kGood, "\"videoTitle\"",
                                     "\"videoPictures\": [\"pictures/cover.png\", \"pictures/none.png\", "
                                     "\"pictures/cover.png\"], \"videoTitle\"")),
                     0,
                     "bad.json: dataList[0].videoPictures[1]: the picture \"pictures/none.png\" is missing"},
        BadCatalogue{"PictureIsNoPicture",
                     Entries(Replace(kGood, "\"videoTitle\"",
                                     "\"videoPictures\": [\"pictures/cover.png\", \"pack.json\", "
                                     "\"pictures/cover.png\"], \"videoTitle\"")),
                     0, "bad.json: dataList[0].videoPictures[1]: the picture \"pack.json\" cannot be read",
                     "Cannot load the image "}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(CataloguePack, ReadsEntriesInOrderAndFindsTheFirstOfAnIndex) {
    world.LoadEmpty();
    Write("two.json", Entries(EntryJson(4, "words", 2, 3) + ", " + EntryJson(1, "abc_vantu", 1, 1)));
    // Two entries exactly meet the minimum of two. The first has two clips and three titles: spare
    // titles are accepted, while too few are refused in the table above.
    const auto catalogue = LoadCatalogue(Root(), "two.json", 2);
    ASSERT_EQ(catalogue->dataList.size(), 2u);
    EXPECT_EQ(catalogue->dataList[0]->gameMode, GameMode::words);
    EXPECT_EQ(catalogue->dataList[0]->LexaboClips.size(), 2u);
    EXPECT_EQ(catalogue->dataList[0]->videoTitle.size(), 3u);
    EXPECT_EQ(catalogue->GetData(1), catalogue->dataList[1]);
    // The argument is an entry's index, not its place in the list, and an index that no entry has
    // gives null.
    EXPECT_EQ(catalogue->GetData(2), nullptr);
    // The loader refuses a repeated index, so the duplicate of index 4 is added by hand to show
    // that the earlier entry wins.
    catalogue->dataList.push_back(std::make_shared<VideoData>(*catalogue->dataList[0]));
    EXPECT_EQ(catalogue->GetData(4), catalogue->dataList[0]);
}

TEST_F(CataloguePack, RefusesAPackWhoseDefaultEntryIsNotInTheCatalogue) {
    world.LoadEmpty();
    // The pack as written loads, so the refusal further down comes from the changed default entry
    // alone.
    const auto pack = LoadStoryPack(Root());
    EXPECT_EQ(pack->catalogue->dataList.size(), 2u);
    const fs::path other =
        fs::temp_directory_path() / ("lexibo-stories-default-" + std::to_string(::getpid()));
    fs::remove_all(other);
    WritePack(other);
    std::string index;
    {
        // The inner block closes the reader before the same file is opened for writing.
        std::ifstream in(other / "pack.json");
        index.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(other / "pack.json") << Replace(index, "\"defaultEntry\": 0", "\"defaultEntry\": 9");
    EXPECT_THROW(
        {
            try {
                LoadStoryPack(other);
            } catch (const ContentError& e) {
                EXPECT_STREQ(e.what(), "pack.json: defaultEntry: no catalogue entry has index 9");
                // Thrown on so that EXPECT_THROW sees it: the inner catch checks the wording, the
                // outer macro the type.
                throw;
            }
        },
        ContentError);
    fs::remove_all(other);
}

TEST_F(CataloguePack, RefusesANotificationKindTwice) {
    // The two channels differ in everything but notiType, so the repeated kind is the only ground
    // for refusal, and it is reported on the second of them.
    Write("noti.json", R"({"contents": ["Hi"], "dataList": [
        {"notiType": "DAILY_9_PM", "channelID": "a", "channelName": "A", "channelDes": "a"},
        {"notiType": "DAILY_9_PM", "channelID": "b", "channelName": "B", "channelDes": "b"}]})");
    try {
        LoadNotificationPack(Root(), "noti.json");
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "noti.json: dataList[1].notiType: \"DAILY_9_PM\" appears twice");
    }
}

}  // namespace
}  // namespace stories_testing
