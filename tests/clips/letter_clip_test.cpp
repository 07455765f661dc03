/*
 * Draws frames of a letter clip and mixes its sound, then checks both against the plan from
 * PlanLetter. Middle picks the time halfway through a stroke, Frame draws that moment, and At
 * tells from a pixel's colour whether the pen has passed a point. The sound tests use sine tones
 * in place of speech and measure the loudness inside and between the cues.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "clips/lessons_fixture.h"
#include "desktop/render/sdl_draw_target.h"
#include "tools/clips/coloured_picture.h"
#include "tools/clips/lesson_clip.h"

using namespace clips;

namespace clips_testing {
namespace {

// The rate of the mix. Tone makes its samples at 32000, so MixSound also has to convert between
// rates.
constexpr int kRate = 48000;

class LetterClipTest : public ::testing::Test {
protected:
    // The three durations belong to the name, word and sound phrases and equal the lengths of the
    // tones in the mixing test.
    LetterClipTest()
        : lessons(SmallLessons()),
          clip(lessons.letters[0], PlanLetter(lessons.letters[0], {1.6, 2.4, 1.3}),
               ColouredPicture("Tree", 128, {}), {640, 360, 24, desktop::kDefaultFontPath, 200}) {}

    // What a frame shows at a writing point of a form, a few pixels to the right of the pen's line
    // (clear of the numbered arrows drawn along it).
    enum class Shows { Ink, Guide, Other };
    // OnBoard turns the writing point into pixels; the pixel's index times 4 then finds its RGBA
    // bytes. The point must land inside the frame, with room for the 6 pixels added to x.
    Shows At(const desktop::Picture& frame, int form, Point p) const {
        const Point at = clip.OnBoard(form, p);
        const auto* px =
            &frame.rgba[(static_cast<std::size_t>(at.y) * frame.width + static_cast<std::size_t>(at.x + 6)) *
                        4];
        // Adds up the differences of the three channels: (200, 210, 220) against the guide's (222,
        // 224, 234) gives 22 + 14 + 14 = 50, which is no match.
        const auto near = [px](Rgb c) {
            return std::fabs(px[0] - c.r) + std::fabs(px[1] - c.g) + std::fabs(px[2] - c.b) < 40;
        };
        if (near(FromHue(200, 0.75, 0.85))) return Shows::Ink;
        if (near({222, 224, 234})) return Shows::Guide;
        return Shows::Other;
    }
    // The index runs on across both forms: 0 and 1 are the capital's strokes, 2 and 3 the small
    // letter's.
    double Middle(std::size_t stroke) const {
        return (clip.plan().strokes[stroke].start + clip.plan().strokes[stroke].end) / 2;
    }

    // Must stay declared before clip: members are built in this order, and clip's initialiser
    // reads lessons.
    Lessons lessons;
    LetterClip clip;
};

TEST_F(LetterClipTest, TheFramesTraceEachStrokeFromItsStartInWritingOrder) {
    const auto first = clip.Frame(Middle(0));
    EXPECT_EQ(At(first, 0, {40, 8}), Shows::Ink);     // the down stroke has begun at its top
    EXPECT_EQ(At(first, 0, {40, 85}), Shows::Guide);  // and not reached its bottom
    EXPECT_EQ(At(first, 0, {68, 3}), Shows::Guide);   // the bar waits its turn
    const auto second = clip.Frame(Middle(1));
    EXPECT_EQ(At(second, 0, {40, 85}), Shows::Ink);
    EXPECT_EQ(At(second, 0, {12, 3}), Shows::Ink);  // the bar runs left to right
    EXPECT_EQ(At(second, 0, {68, 3}), Shows::Guide);
    EXPECT_EQ(At(second, 1, {25, 85}), Shows::Guide);  // the small letter comes after the capital
    const auto third = clip.Frame(Middle(2));
    EXPECT_EQ(At(third, 0, {68, 3}), Shows::Ink);
    EXPECT_EQ(At(third, 1, {25, 56}), Shows::Ink);
    EXPECT_EQ(At(third, 1, {25, 92}), Shows::Guide);
}

TEST_F(LetterClipTest, BeforeTheLettersAppearTheBoardIsEmpty) {
    const auto frame = clip.Frame(0);
    EXPECT_EQ(At(frame, 0, {40, 85}), Shows::Other);
}

// A sine with a peak of 0.5 has a root mean square of about 0.354, which is why the mixing test
// can ask for more than 0.3.
speech::Sound Tone(double seconds) {
    speech::Sound sound{32000, std::vector<float>(static_cast<std::size_t>(seconds * 32000))};
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 300 * i / 32000.0));
    return sound;
}

// Gives the root mean square between two times in seconds. Both must lie inside the mix, and from
// must come at least a sample before to, since b - a is an unsigned divisor.
double Loudness(const std::vector<float>& mix, double from, double to) {
    double sum = 0;
    const auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
    for (std::size_t i = a; i < b; ++i) sum += mix[i] * mix[i];
    return std::sqrt(sum / static_cast<double>(b - a));
}

TEST_F(LetterClipTest, EachPhraseSoundsWhereTheTimelinePutsItAndNowhereElse) {
    const auto& plan = clip.plan();
    const std::map<std::string, speech::Sound> said = {
        {"T-name", Tone(1.6)}, {"T-word", Tone(2.4)}, {"T-sound", Tone(1.3)}};
    const auto mix = MixSound(plan.cues, said, plan.length, -1, kRate);
    ASSERT_EQ(mix.size(), static_cast<std::size_t>(std::ceil(plan.length * kRate)));
    for (const auto& cue : plan.cues)
        EXPECT_GT(Loudness(mix, cue.start + 0.02, cue.end() - 0.02), 0.3) << cue.phrase;
    // Quiet while the pen writes, and after the last phrase.
    EXPECT_LT(Loudness(mix, plan.cues[0].end() + 0.01, plan.cues[1].start - 0.01), 1e-6);
    EXPECT_LT(Loudness(mix, plan.cues[2].end() + 0.01, plan.length - 0.01), 1e-6);
    EXPECT_LT(Loudness(mix, 0, plan.cues[0].start - 0.01), 1e-6);
}

TEST_F(LetterClipTest, APhraseWithoutItsNarrationStopsTheClip) {
    // Only the name has a sound here, so the word and sound cues find nothing to play.
    EXPECT_THROW(MixSound(clip.plan().cues, {{"T-name", Tone(1)}}, clip.plan().length, -1, kRate),
                 std::runtime_error);
}

}  // namespace
}  // namespace clips_testing
