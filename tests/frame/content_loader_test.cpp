/*
 * Writes small content packs into a temporary folder, loads them with LoadAudioAsset and
 * LoadPoolAsset, and checks the resulting tables or the text of the ContentError. ContentPack owns
 * the folder and the world, and BadAudioTable runs one test body over a list of faulty audio
 * tables. The messages checked name the file first, then, where a field is at fault, the path to
 * it with a zero-based record index, then the reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/media/media.h"
#include "desktop/media_files.h"
#include "scenes/content/audio_asset_loader.h"
#include "scenes/content/content_error.h"
#include "scenes/content/pool_asset_loader.h"
#include "support/test_world.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A pack in a fresh folder, removed again after the test.
class ContentPack : public ::testing::Test {
protected:
    ContentPack() {
        // The test's name keeps tests of one run out of each other's folders. For a parameterised
        // test that name contains a slash, so root is then two levels deep and create_directories
        // makes both.
        root = fs::temp_directory_path() /
               ("lexibo-frame-pack-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and test name can come up again in a later run, so files left by a run
        // that never reached the destructor are cleared first.
        fs::remove_all(root);
        fs::create_directories(root / "sounds");
        // The tests load real sound files, so the loaders are installed before a test body asks
        // for a clip.
        desktop::InstallMediaLoaders();
        world.LoadEmpty();
    }
    ~ContentPack() override { fs::remove_all(root); }

    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root / relative).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a loader opens the file. Writing to an existing name replaces its contents.
        std::ofstream(root / relative) << text;
    }

    // A tenth of a second of 16-bit mono silence at 8 kHz.
    void WriteWav(const std::string& relative) const {
        media_test::WriteWav((root / relative).string(), 1, 8000, 0.1, 440, 0);
    }

    // The loader's error message, or "" when it loaded.
    template <class Load>
    std::string ErrorOf(Load load) const {
        // Only ContentError is turned into text. Another kind of exception leaves this method and
        // fails the test, so a loader cannot pass by throwing the wrong type.
        try {
            load();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    fs::path root;
    testing_world::TestWorld world;
};

TEST_F(ContentPack, AudioTableLoadsItsClipsInOrder) {
    WriteWav("sounds/click.wav");
    WriteWav("sounds/tune.wav");
    Write("audio.json", R"({"audioDataSet": [
        {"audioType": "Click", "audioClip": "sounds/click.wav"},
        {"audioType": "BG_MUSIC", "audioClip": "sounds/tune.wav"}]})");
    const auto asset = LoadAudioAsset(root, "audio.json");
    ASSERT_EQ(asset->audioDataSet.size(), 2u);
    EXPECT_EQ(asset->audioDataSet[0].audioType, AudioType::Click);
    ASSERT_NE(asset->audioDataSet[0].audioClip, nullptr);
    EXPECT_NEAR(asset->audioDataSet[0].audioClip->length(), 0.1f, 0.01f);
    EXPECT_EQ(asset->audioDataSet[1].audioType, AudioType::BG_MUSIC);
    // The lookup is built before GetClip is asked, and it must return the same clip object that
    // the record holds, not an equal one.
    asset->InitDic();
    EXPECT_EQ(asset->GetClip(AudioType::Click), asset->audioDataSet[0].audioClip);
}

struct BadAudioCase {
    // Becomes the last part of the test's name, so it must be unique in the list and free of
    // spaces and punctuation.
    std::string name;
    std::string json;
    std::string expected;  // the whole message
};

// ContentPack is already a gtest fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class BadAudioTable : public ContentPack, public ::testing::WithParamInterface<BadAudioCase> {};

TEST_P(BadAudioTable, NamesTheFileAndTheField) {
    // The good sound is present in all cases, so a case that names it fails for its own fault and
    // not for a missing file.
    WriteWav("sounds/click.wav");
    Write("audio.json", GetParam().json);
    EXPECT_EQ(ErrorOf([&] { LoadAudioAsset(root, "audio.json"); }), GetParam().expected);
}

// The faults move inwards, from the top level to the list, a record, its fields and finally the
// sound's path. MissingSound puts a good record first, so the index in its message has to be 1.
// ClimbingSound enters sounds, returns to the pack's root and then leaves it. Its target is never
// created, yet the message is about leaving the pack, so the path is judged before the file is
// looked for.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadAudioTable,
    ::testing::Values(
        BadAudioCase{"NotAnObject", "[]", "audio.json: (top level): must be an object"},
        BadAudioCase{"NoRecords", "{}", "audio.json: audioDataSet: is missing"},
        BadAudioCase{"RecordsNotAList", R"({"audioDataSet": 3})",
                     "audio.json: audioDataSet: must be an array"},
        BadAudioCase{"RecordNotAnObject", R"({"audioDataSet": ["Click"]})",
                     "audio.json: audioDataSet[0]: must be an object"},
        BadAudioCase{"TypeAsNumber",
                     R"({"audioDataSet": [{"audioType": 2, "audioClip": "sounds/click.wav"}]})",
                     "audio.json: audioDataSet[0].audioType: must be a string"},
        BadAudioCase{"UnknownType",
                     R"({"audioDataSet": [{"audioType": "Clack", "audioClip": "sounds/click.wav"}]})",
                     "audio.json: audioDataSet[0].audioType: \"Clack\" is not an AudioType"},
        BadAudioCase{"MissingClipField", R"({"audioDataSet": [{"audioType": "Click"}]})",
                     "audio.json: audioDataSet[0].audioClip: is missing"},
        BadAudioCase{"MissingSound",
                     R"({"audioDataSet": [{"audioType": "Click", "audioClip": "sounds/click.wav"},
                                          {"audioType": "Click", "audioClip": "sounds/gone.wav"}]})",
                     "audio.json: audioDataSet[1].audioClip: the sound \"sounds/gone.wav\" is missing"},
        BadAudioCase{
            "AbsoluteSound", R"({"audioDataSet": [{"audioType": "Click", "audioClip": "/etc/passwd"}]})",
            "audio.json: audioDataSet[0].audioClip: \"/etc/passwd\" must be a path inside the content pack, "
            "not an absolute path"},
        BadAudioCase{
            "ClimbingSound",
            R"({"audioDataSet": [{"audioType": "Click", "audioClip": "sounds/../../x.wav"}]})",
            "audio.json: audioDataSet[0].audioClip: \"sounds/../../x.wav\" must not leave the content pack "
            "with \"..\""}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(ContentPack, MissingOrBrokenFilesAreNamed) {
    EXPECT_EQ(ErrorOf([&] { LoadAudioAsset(root, "absent.json"); }),
              "absent.json: the file is missing or unreadable");
    Write("broken.json", "{\"audioDataSet\": [");
    // rfind with position 0 gives 0 only when the message starts with this text. What follows it
    // is left open.
    EXPECT_EQ(ErrorOf([&] { LoadAudioAsset(root, "broken.json"); }).rfind("broken.json: not valid JSON", 0),
              0u);
    // The table's own path obeys the same rule as the paths inside a table, so the message holds
    // it twice, as the file and as the refused value. No lookup is needed because loading ends
    // before a template is wanted.
    EXPECT_EQ(ErrorOf([&] { LoadPoolAsset(root, "../pools.json", {}); }),
              "../pools.json: \"../pools.json\" must not leave the content pack with \"..\"");
}

TEST_F(ContentPack, UnreadableSoundIsAnError) {
    // A broken sound is reported twice, once in the log while it is decoded and once as the
    // ContentError checked below.
    world.ExpectLogged("noise.wav': Invalid data found");
    Write("sounds/noise.wav", "not a sound");
    Write("audio.json", R"({"audioDataSet": [{"audioType": "Click", "audioClip": "sounds/noise.wav"}]})");
    // The file exists but holds no sound, so the reason is "cannot be read" and not "is missing".
    EXPECT_EQ(ErrorOf([&] { LoadAudioAsset(root, "audio.json"); }),
              "audio.json: audioDataSet[0].audioClip: the sound \"sounds/noise.wav\" cannot be read");
}

TEST_F(ContentPack, PoolTemplatesAreFoundByName) {
    Transform* smoke = GameObject::CreateTemplate("SmokeFx")->transform();
    const TemplateLookup lookup = [smoke](const std::string& name) {
        // A null result means the name is unknown, which the loader must turn into an error
        // instead of storing a null template.
        return name == "SmokeFx" ? smoke : nullptr;
    };
    Write("pools.json", R"({"poolDataList": [{"poolType": "SmokeFx", "template": "SmokeFx"}]})");
    const auto asset = LoadPoolAsset(root, "pools.json", lookup);
    ASSERT_EQ(asset->poolDataList.size(), 1u);
    EXPECT_EQ(asset->poolDataList[0].poolType, PoolType::SmokeFx);
    EXPECT_EQ(asset->GetPoolElement(PoolType::SmokeFx), smoke);

    // The template is a good one here, so only the type can be at fault. "Smoke" is refused
    // although it is the start of a real type's name: there is no partial match.
    Write("pools.json", R"({"poolDataList": [{"poolType": "Smoke", "template": "SmokeFx"}]})");
    EXPECT_EQ(ErrorOf([&] { LoadPoolAsset(root, "pools.json", lookup); }),
              "pools.json: poolDataList[0].poolType: \"Smoke\" is not a PoolType");
    // Block is a real PoolType, which moves the fault to the template. The lookup knows only
    // SmokeFx and returns null for Crate.
    Write("pools.json", R"({"poolDataList": [{"poolType": "Block", "template": "Crate"}]})");
    EXPECT_EQ(ErrorOf([&] { LoadPoolAsset(root, "pools.json", lookup); }),
              "pools.json: poolDataList[0].template: no template is named \"Crate\"");
    // An array holding a name is refused for its kind, before the name in it is looked up.
    Write("pools.json", R"({"poolDataList": [{"poolType": "Block", "template": ["Crate"]}]})");
    EXPECT_EQ(ErrorOf([&] { LoadPoolAsset(root, "pools.json", lookup); }),
              "pools.json: poolDataList[0].template: must be a string");
}

}  // namespace
