#pragma once
// When things happen in a teaching clip, worked out from the lesson and the length of each
// narrated phrase before any frame is drawn.
//
// A letter clip: the two letters appear on writing lines while their name is said twice; the
// capital, then the small letter, is traced stroke by stroke; the coloured picture springs up
// with its word and "A is for apple. Apple!"; then the letter's sound, with the letters
// pulsing. A word clip: each part of the word appears and is sounded in turn, then the word is
// blended (an arrow sweeps under it) and said, as its picture springs up.

#include <string>
#include <vector>

#include "tools/clips/lesson.h"

namespace clips {

// A narrated phrase placed in the clip.
struct Cue {
    std::string phrase;  // the phrase's id
    double start = 0;
    double seconds = 0;
    double end() const { return start + seconds; }
};

struct StrokeTime {
    int form = 0;   // 0 the capital, 1 the small letter
    int index = 0;  // the stroke's place in its form's writing order
    double start = 0;
    double end = 0;
};

struct LetterTimeline {
    double lettersIn = 0;  // the letters and their writing lines appear
    std::vector<StrokeTime> strokes;
    double pictureIn = 0;  // the picture and the word spring up
    double soundStart = 0;
    double soundEnd = 0;
    std::vector<Cue> cues;
    double length = 0;
};

struct PartTime {
    double start = 0;  // the part appears
    double end = 0;    // the next one may begin
};

struct WordTimeline {
    std::vector<PartTime> parts;
    double blendStart = 0;  // the sweep, the picture and the word said whole
    double blendEnd = 0;
    std::vector<Cue> cues;
    double length = 0;
};

// Letter clips last 8 to 15 seconds: tracing speeds up for long narration, the end rests longer
// for short narration.
inline constexpr double kLetterMinSeconds = 8;
inline constexpr double kLetterMaxSeconds = 15;
inline constexpr double kWordMinSeconds = 6;

// Phrase ids: LETTER-name, LETTER-word, LETTER-sound; WORD-part-N, WORD-blend.
struct LetterSpeech {
    double name = 0, word = 0, sound = 0;
};
LetterTimeline PlanLetter(const LetterLesson& lesson, const LetterSpeech& seconds);
WordTimeline PlanWord(const WordLesson& lesson, const std::vector<double>& partSeconds, double blendSeconds);

// 0 before `from`, 1 after `to`, smooth between.
double Progress(double t, double from, double to);

}  // namespace clips
