/*
 * Runs MakeLessonClips three times over one temporary root: with an empty cache, with the pack
 * deleted but the cache kept, and with one stroke of the capital changed. The encoded and reused
 * counts, together with the bytes of T.mp4, show whether a clip was made afresh or taken from the
 * cache. The runs must stay in this order, since the later ones rely on the cache left before
 * them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "clips/lessons_fixture.h"
#include "desktop/media/media.h"
#include "desktop/render/sdl_draw_target.h"
#include "platform/audio.h"
#include "platform/video.h"
#include "tools/clips/lesson_pack.h"

using namespace clips;

namespace clips_testing {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The small description made into clips twice, then once more with a stroke changed.
TEST(LessonPackTest, MakesEachClipOnceAndAgainOnlyWhenItsLessonChanges) {
    // The process id keeps simultaneous runs apart; the removal below clears what an earlier
    // process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("lexibo-lesson-pack-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const LessonPackOptions options{root / "pack", root / "cache", {}, desktop::kDefaultFontPath, 2};
    const std::vector<std::string> wanted = {"clips/T.mp4", "clips/te.mp4", "clips/other.mp4"};
    const auto first = MakeLessonClips(SmallLessons(), wanted, options);
    EXPECT_EQ(first.encoded, 2);
    EXPECT_EQ(first.reused, 0);
    EXPECT_FALSE(fs::exists(root / "pack/clips/other.mp4"));  // no lesson: left to the caller
    EXPECT_TRUE(fs::exists(root / "pack/pictures/te.png"));

    desktop::InstallMediaLoaders();
    const auto clip = engine::VideoClip::Load((root / "pack/clips/T.mp4").string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->width(), 640);
    EXPECT_GE(clip->length(), 8 - 0.05);
    EXPECT_LE(clip->length(), 15);
    ASSERT_TRUE(clip->hasAudio());
    ASSERT_NE(clip->sound(), nullptr);
    EXPECT_NEAR(clip->sound()->length(), clip->length(), 0.2);

    // Has to be read before the pack is deleted. The cache lies beside the pack, not in it, so it
    // survives.
    const std::string made = Bytes(root / "pack/clips/T.mp4");
    fs::remove_all(root / "pack");
    const auto second = MakeLessonClips(SmallLessons(), wanted, options);
    EXPECT_EQ(second.encoded, 0);
    EXPECT_EQ(second.reused, 2);
    EXPECT_EQ(Bytes(root / "pack/clips/T.mp4"), made);

    auto changed = SmallDescription();
    // The bar of the T now runs from x 75 to 5 instead of 5 to 75: the same line, but written the
    // other way.
    changed["letters"][0]["capital"][1] = nlohmann::json::parse(R"([{"line": [[75, 0], [5, 0]]}])");
    const auto third = MakeLessonClips(ReadLessons(changed, "lessons.json"), wanted, options);
    EXPECT_EQ(third.encoded, 1);
    EXPECT_EQ(third.reused, 1);
    EXPECT_NE(Bytes(root / "pack/clips/T.mp4"), made);
    // The cache keeps the current clips only: the word's and the changed letter's.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "cache/clips"), fs::directory_iterator()), 2);
    fs::remove_all(root);
}

}  // namespace
}  // namespace clips_testing
