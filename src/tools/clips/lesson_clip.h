#pragma once
// Draws and encodes the teaching clips from a lesson, its timeline, its narration and its
// coloured picture: every frame is drawn from the time alone, so a frame can be looked at (or
// tested) without making the clip.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/media/story_clip_writer.h"
#include "tools/clips/canvas.h"
#include "tools/clips/lesson.h"
#include "tools/clips/timeline.h"
#include "tools/speech/wav_file.h"

namespace clips {

struct ClipLook {
    int width = 640;
    int height = 360;
    int fps = 24;
    std::string fontPath;
    double hue = 0;  // the clip's colour
};

class LetterClip {
public:
    LetterClip(const LetterLesson& lesson, LetterTimeline plan, desktop::Picture picture, ClipLook look);
    desktop::Picture Frame(double t) const;
    const LetterTimeline& plan() const { return plan_; }
    const ClipLook& look() const { return look_; }

    // Where a form's writing point lands on the frame.
    Point OnBoard(int form, Point p) const;

private:
    void DrawForm(Canvas& canvas, int form, double t) const;
    void DrawGuides(Canvas& canvas, int form, double t) const;
    void DrawWord(Canvas& canvas, double t) const;

    const LetterLesson& lesson_;
    LetterTimeline plan_;
    desktop::Picture picture_;
    ClipLook look_;
    desktop::Picture board_;  // the backdrop, the board and its writing lines: the same in every frame
    desktop::Picture firstGlyph_, restGlyphs_;
    std::vector<desktop::Picture> numbers_;
};

class WordClip {
public:
    WordClip(const WordLesson& lesson, WordTimeline plan, desktop::Picture picture, ClipLook look);
    desktop::Picture Frame(double t) const;
    const WordTimeline& plan() const { return plan_; }
    const ClipLook& look() const { return look_; }

private:
    const WordLesson& lesson_;
    WordTimeline plan_;
    desktop::Picture picture_;
    ClipLook look_;
    desktop::Picture backdrop_;
    std::vector<desktop::Picture> glyphs_;
};

// The clip's sound at the encoder's rate: each cue's phrase from `speech` (by phrase id) where
// the timeline puts it, and a soft chime at `chimeAt`.
std::vector<float> MixSound(const std::vector<Cue>& cues, const std::map<std::string, speech::Sound>& speech,
                            double length, double chimeAt, int rate);

// Throws std::runtime_error naming the file.
void EncodeLessonClip(const std::string& path, const ClipLook& look, double length,
                      const std::function<desktop::Picture(double)>& frame, const std::vector<float>& sound);

}  // namespace clips
