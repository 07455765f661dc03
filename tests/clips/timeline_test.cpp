/*
 * Checks the plans that PlanLetter and PlanWord work out from a lesson and the durations of its
 * phrases, without drawing or playing anything. The tests compare the start and end times of cues,
 * strokes and parts to establish their order, and compare plans for short and long narration to
 * see what gives way.
 */
#include <gtest/gtest.h>

#include "clips/lessons_fixture.h"
#include "tools/clips/timeline.h"

using namespace clips;

namespace clips_testing {
namespace {

// Returns a reference into the given list, so the plan must outlive it. A missing phrase records a
// failure and yields the first cue so that the test can go on; the list must therefore not be
// empty.
const Cue& CueOf(const std::vector<Cue>& cues, const std::string& phrase) {
    for (const auto& cue : cues) {
        if (cue.phrase == phrase) return cue;
    }
    ADD_FAILURE() << "no cue " << phrase;
    return cues.front();
}

// Compares neighbours only, so the cues must also be listed in order of time. One may start at the
// moment the last ends.
void ExpectNoOverlap(const std::vector<Cue>& cues) {
    for (std::size_t i = 1; i < cues.size(); ++i) {
        EXPECT_LE(cues[i - 1].end(), cues[i].start) << cues[i - 1].phrase << " runs into " << cues[i].phrase;
    }
}

TEST(TimelineTest, ALetterIsNamedThenTracedCapitalFirstInWritingOrderThenPicturedThenSounded) {
    const auto lessons = SmallLessons();
    const auto plan = PlanLetter(lessons.letters[0], {1.6, 2.4, 1.3});
    const auto& name = CueOf(plan.cues, "T-name");
    const auto& word = CueOf(plan.cues, "T-word");
    const auto& sound = CueOf(plan.cues, "T-sound");
    ASSERT_EQ(plan.strokes.size(), 4u);
    // Pairs of form and stroke index: form 0 is the capital, form 1 the small letter.
    const int expected[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.strokes[i].form, expected[i][0]) << i;
        EXPECT_EQ(plan.strokes[i].index, expected[i][1]) << i;
        EXPECT_LT(plan.strokes[i].start, plan.strokes[i].end);
        if (i > 0) {
            EXPECT_LT(plan.strokes[i - 1].end, plan.strokes[i].start)
                << "stroke " << i << " starts before the last ends";
        }
    }
    // The name is said over the letters, before the pen starts; the word once its picture is up.
    EXPECT_GT(name.start, plan.lettersIn);
    EXPECT_LE(name.end(), plan.strokes.front().start);
    EXPECT_GT(plan.pictureIn, plan.strokes.back().end);
    EXPECT_GT(word.start, plan.pictureIn);
    EXPECT_GT(sound.start, word.end());
    EXPECT_DOUBLE_EQ(plan.soundStart, sound.start);
    ExpectNoOverlap(plan.cues);
    EXPECT_GE(plan.length, sound.end() + 0.5);
    EXPECT_GE(plan.length, kLetterMinSeconds);
    EXPECT_LE(plan.length, kLetterMaxSeconds);
    // The longer stroke takes longer to write.
    EXPECT_GT(plan.strokes[0].end - plan.strokes[0].start, plan.strokes[3].end - plan.strokes[3].start);
}

TEST(TimelineTest, LongNarrationSpeedsTheTracingUpButIsNeverCut) {
    const auto lessons = SmallLessons();
    const auto calm = PlanLetter(lessons.letters[0], {1.6, 2.4, 1.3});
    // This is 8.8 s of speech against 5.3 s in the calm plan. The strokes have to give up time to
    // keep the clip within the maximum.
    const auto wordy = PlanLetter(lessons.letters[0], {2.6, 3.8, 2.4});
    EXPECT_LT(wordy.strokes[0].end - wordy.strokes[0].start, calm.strokes[0].end - calm.strokes[0].start);
    EXPECT_LE(wordy.length, kLetterMaxSeconds);
    EXPECT_GE(wordy.length, CueOf(wordy.cues, "T-sound").end());
    // With 20 s of speech only the end of the last phrase is checked, not kLetterMaxSeconds: the
    // plan may run over rather than cut the narration.
    const auto endless = PlanLetter(lessons.letters[0], {6, 8, 6});
    EXPECT_GE(endless.length, CueOf(endless.cues, "T-sound").end());
}

TEST(TimelineTest, AWordSoundsEachPartInItsTurnThenBlends) {
    const auto lessons = SmallLessons();
    // One duration for each part, 0 for the silent one, and then the blend's.
    const auto plan = PlanWord(lessons.words[0], {0.5, 0}, 1.8);
    ASSERT_EQ(plan.parts.size(), 2u);
    EXPECT_LE(plan.parts[0].end, plan.parts[1].start);
    // The silent part is shown but not said.
    ASSERT_EQ(plan.cues.size(), 2u);
    // Cue names count parts from 1, while plan.parts counts from 0.
    const auto& part = CueOf(plan.cues, "te-part-1");
    EXPECT_GE(part.start, plan.parts[0].start);
    EXPECT_LE(part.end(), plan.parts[0].end);
    const auto& blend = CueOf(plan.cues, "te-blend");
    EXPECT_GT(blend.start, plan.parts[1].end);
    EXPECT_GE(blend.start, plan.blendStart);
    EXPECT_LE(blend.end(), plan.blendEnd);
    EXPECT_GE(plan.length, blend.end() + 0.5);
}

}  // namespace
}  // namespace clips_testing
