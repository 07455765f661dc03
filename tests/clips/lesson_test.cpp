/*
 * Reads the small description, whole or with a field altered, and checks the lessons that
 * ReadLessons builds from it: strokes as paths of points with their bounds, arcs turned into
 * points, and words split into parts. A table of single faults then checks that a bad value is
 * refused with a runtime_error that names the file and the field. Tests that alter the JSON work
 * on their own copy, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "clips/lessons_fixture.h"
#include "tools/clips/lesson.h"

using namespace clips;

namespace clips_testing {
namespace {

TEST(LessonTest, ReadsLettersStrokesAndWordParts) {
    const auto lessons = SmallLessons();
    ASSERT_EQ(lessons.letters.size(), 1u);
    const auto& t = lessons.letters[0];
    EXPECT_EQ(t.word, "Tree");
    EXPECT_EQ(t.sound, "t");
    ASSERT_EQ(t.capital.strokes.size(), 2u);
    EXPECT_DOUBLE_EQ(t.capital.strokes[0].path.front().y, 0);
    EXPECT_DOUBLE_EQ(t.capital.strokes[0].path.back().y, 100);  // written downwards, as given
    EXPECT_DOUBLE_EQ(t.capital.strokes[1].Length(), 70);
    EXPECT_TRUE(t.small.strokes[1].dot);
    // The bounds cover both strokes of the capital: the bar reaches from 5 to 75, while the
    // upright stays at 40.
    EXPECT_DOUBLE_EQ(t.capital.left, 5);
    EXPECT_DOUBLE_EQ(t.capital.right, 75);
    // Compares addresses, so LetterFor has to return the element inside lessons.letters, not a
    // copy of it.
    EXPECT_EQ(lessons.LetterFor("clips/T.mp4"), &t);
    ASSERT_EQ(lessons.words.size(), 1u);
    EXPECT_EQ(lessons.words[0].parts.size(), 2u);
    EXPECT_EQ(lessons.words[0].parts[1].sound, "");
}

TEST(LessonTest, AnArcIsWalkedFromItsStartRoundToItsEnd) {
    auto description = SmallDescription();
    // The small letter's first stroke: from the top (270) anticlockwise round to the bottom (90).
    description["letters"][0]["small"][0] = nlohmann::json::parse(R"([{"arc": [50, 50, 20, 20, 270, 90]}])");
    const auto stroke = ReadLessons(description, "lessons.json").letters[0].small.strokes[0];
    EXPECT_NEAR(stroke.path.front().x, 50, 1e-9);
    // y grows downwards, so 270 degrees is the top, 50 - 20 = 30, and 90 degrees is the bottom, 50
    // + 20 = 70.
    EXPECT_NEAR(stroke.path.front().y, 30, 1e-9);
    EXPECT_NEAR(stroke.path.back().y, 70, 1e-9);
    // Halfway it is on the left, not the right.
    EXPECT_LT(stroke.path[stroke.path.size() / 2].x, 35);
    // Half of a circle of radius 20 is about 62.8 long. The path is a chain of points, so the sum
    // of its pieces may fall slightly short.
    EXPECT_NEAR(stroke.Length(), 3.14159 * 20, 0.5);
}

TEST(LessonTest, AWordWithoutPartsSoundsItsLettersAsTheirLessonsSay) {
    auto description = SmallDescription();
    description["words"][0].erase("parts");
    // T is the only letter with a lesson here, so both sounds of the word can be looked up only if
    // it is spelt with t alone.
    description["words"][0]["word"] = "tt";
    const auto word = ReadLessons(description, "lessons.json").words[0];
    ASSERT_EQ(word.parts.size(), 2u);
    EXPECT_EQ(word.parts[0].letters, "t");
    EXPECT_EQ(word.parts[0].sound, "t");
}

struct BadCase {
    const char* pointer;  // where the fault goes
    const char* value;
    const char* expected;  // in the message
};

class LessonFaults : public ::testing::TestWithParam<BadCase> {};

TEST_P(LessonFaults, NameTheFileAndTheField) {
    auto description = SmallDescription();
    const auto& fault = GetParam();
    // Indexing with a JSON pointer replaces a value that is there and adds a last key that is not,
    // which is how the colour row brings in a field the description lacks.
    description[nlohmann::json::json_pointer(fault.pointer)] = nlohmann::json::parse(fault.value);
    try {
        ReadLessons(description, "lessons.json");
        FAIL() << "accepted " << fault.pointer;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(fault.expected), std::string::npos) << e.what();
        // With a start position of 0, rfind can match only at the beginning, so this tests for a
        // prefix.
        EXPECT_EQ(std::string(e.what()).rfind("lessons.json: ", 0), 0u) << e.what();
    }
}

// Some rows clash with the rest of the description rather than being wrong alone: the word's clip
// repeats the letter's clips/T.mp4, and the changed part makes t + x while the word is still te.
INSTANTIATE_TEST_SUITE_P(
    Cases, LessonFaults,
    ::testing::Values(
        BadCase{"/letters/0/word", "7", "letters[0].word: expected a text"},
        BadCase{"/letters/0/capital", "[]", "letters[0].capital: expected 1 to 9 strokes"},
        BadCase{"/letters/0/capital/0", R"([{"arc": [1, 2, 3]}])",
                "capital[0][0].arc: expected [cx, cy, rx, ry, from, to]"},
        BadCase{"/letters/0/capital/0", R"([{"arc": [1, 2, 0, 3, 0, 90]}])", "the radii must be positive"},
        BadCase{"/letters/0/capital/0", R"([{"line": [[1, 1], [1, 1]]}])",
                "capital[0]: the stroke has no length"},
        BadCase{"/letters/0/small/1", R"([{"dot": [1, 1]}, {"line": [[0, 0], [1, 1]]}])",
                "a dot is a stroke of its own"},
        BadCase{"/letters/0/small/0", R"([{"curve": []}])", "small[0][0]: expected one of"},
        BadCase{"/letters/0/capital/0", R"([{"line": [[1e9, 1]]}])", "out of range"},
        BadCase{"/letters/0/clip", R"("../T.mp4")",
                "letters[0].clip: \"../T.mp4\" is not a path inside the pack"},
        BadCase{"/words/0/clip", R"("clips/T.mp4")", "words[0].clip: \"clips/T.mp4\" is made twice"},
        BadCase{"/words/0/parts/1/letters", R"("x")", "words[0].parts: spell \"tx\", not \"te\""},
        BadCase{"/phrases/blend", "null", "phrases.blend: expected a text"},
        BadCase{"/letters/0/colour", R"("red")", "letters[0].colour: \"red\" is not a colour like"}));

TEST(LessonTest, FillReplacesEveryPlaceholder) {
    // Only braces mark placeholders. The square brackets stay in the text, where ToScript later
    // reads them as phones. Keys differ by case: word and Word are filled separately.
    EXPECT_EQ(Fill("[{name}]. [{name}] is for {word}. {Word}!",
                   {{"name", "ey"}, {"word", "apple"}, {"Word", Capitalised("apple")}}),
              "[ey]. [ey] is for apple. Apple!");
}

}  // namespace
}  // namespace clips_testing
