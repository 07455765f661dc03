#include "tools/clips/timeline.h"

#include <algorithm>

namespace clips {

namespace {

constexpr double kLettersIn = 0.3;
constexpr double kNameAfter = 0.6;       // the letters are up before their name is said
constexpr double kStrokeSpeed = 110;     // writing units a second
constexpr double kStrokeMinimum = 0.45;  // even a dot takes a moment
constexpr double kStrokeGap = 0.25;
constexpr double kFormGap = 0.45;
constexpr double kPhraseGap = 0.35;
constexpr double kSoundAfter = 0.4;
constexpr double kPictureAfter = 0.3;  // the picture springs up once the pen is lifted
constexpr double kEndRest = 1.0;

double StrokeSeconds(const Stroke& stroke, double speed) {
    return std::max(kStrokeMinimum, stroke.Length() / speed);
}

// The tracing that starts at `at`, returned with the time it ends.
double Trace(const LetterLesson& lesson, double at, double speed, std::vector<StrokeTime>& strokes) {
    strokes.clear();
    int formIndex = 0;
    for (const LetterForm* form : {&lesson.capital, &lesson.small}) {
        if (formIndex == 1) at += kFormGap - kStrokeGap;
        for (std::size_t i = 0; i < form->strokes.size(); ++i) {
            const double seconds = StrokeSeconds(form->strokes[i], speed);
            strokes.push_back({formIndex, static_cast<int>(i), at, at + seconds});
            at += seconds + kStrokeGap;
        }
        ++formIndex;
    }
    return at - kStrokeGap;
}

}  // namespace

double Progress(double t, double from, double to) {
    if (t <= from) return 0;
    if (t >= to) return 1;
    const double u = (t - from) / (to - from);
    return u * u * (3 - 2 * u);
}

LetterTimeline PlanLetter(const LetterLesson& lesson, const LetterSpeech& seconds) {
    LetterTimeline plan;
    plan.lettersIn = kLettersIn;
    const double nameStart = kLettersIn + kNameAfter;
    plan.cues.push_back({lesson.letter + "-name", nameStart, seconds.name});
    const double traceStart = nameStart + seconds.name + kPhraseGap;
    // What follows the tracing; the tracing gets whatever is left of the longest clip.
    const double after = kPictureAfter + kPhraseGap + seconds.word + kSoundAfter + seconds.sound + kEndRest;
    double speed = kStrokeSpeed;
    double traceEnd = Trace(lesson, traceStart, speed, plan.strokes);
    while (traceEnd + after > kLetterMaxSeconds && speed < kStrokeSpeed * 4) {
        speed *= 1.15;
        traceEnd = Trace(lesson, traceStart, speed, plan.strokes);
    }
    plan.pictureIn = traceEnd + kPictureAfter;
    plan.cues.push_back({lesson.letter + "-word", plan.pictureIn + kPhraseGap, seconds.word});
    plan.soundStart = plan.cues.back().end() + kSoundAfter;
    plan.soundEnd = plan.soundStart + seconds.sound;
    plan.cues.push_back({lesson.letter + "-sound", plan.soundStart, seconds.sound});
    // Never cut the narration short: a clip past the longest is the maker's to report.
    plan.length = std::max(plan.soundEnd + kEndRest, kLetterMinSeconds);
    return plan;
}

WordTimeline PlanWord(const WordLesson& lesson, const std::vector<double>& partSeconds, double blendSeconds) {
    WordTimeline plan;
    double at = 0.5;
    for (std::size_t i = 0; i < lesson.parts.size(); ++i) {
        const double said = i < partSeconds.size() ? partSeconds[i] : 0;
        const double seconds = std::max(0.9, said + 0.45);
        plan.parts.push_back({at, at + seconds});
        if (!lesson.parts[i].sound.empty())
            plan.cues.push_back({lesson.word + "-part-" + std::to_string(i + 1), at + 0.2, said});
        at += seconds;
    }
    plan.blendStart = at + 0.3;
    plan.cues.push_back({lesson.word + "-blend", plan.blendStart + 0.4, blendSeconds});
    plan.blendEnd = std::max(plan.blendStart + 1.6, plan.cues.back().end());
    plan.length = std::max(kWordMinSeconds, plan.blendEnd + kEndRest + 0.5);
    return plan;
}

}  // namespace clips
