#pragma once
// Works out which pixels a frame changes by comparing its commands with the last frame's: a
// command that is new, gone, or moved in the drawing order against the others damages the pixels
// it touches; a stroke that only grew damages only where it grew. Everything else is drawn as
// before, so only the damaged areas need drawing again. A run of strokes that is the same run as
// in the last frame is compared as one command; when some run is new or gone, both frames are
// compared stroke by stroke.

#include <cstdint>
#include <vector>

#include "engine/render/frame_recorder.h"

namespace engine {

class DamageTracker {
public:
    // The areas of a `width` x `height` target to draw again for `frame`, which becomes the last
    // frame; a few non-overlapping rectangles on a grid.
    std::vector<PixelBox> Compare(const std::vector<FrameRecorder::Summary>& frame, int width, int height);
    // The next frame is compared with nothing: all of it is damaged.
    void Forget() { known_ = false; }

private:
    using Summary = FrameRecorder::Summary;
    void Damage(const PixelBox& box);
    // Pairs each command of `frame` with one of `last` (match_, used_, partial_).
    void Match(const std::vector<Summary>& frame, const std::vector<Summary>& last);
    // Damages what the pairs Match made do not draw as before.
    void DamageUnmatched(const std::vector<Summary>& frame, const std::vector<Summary>& last);
    // Whether every run of `frame` and of the last frame found the same run.
    bool RunsPaired(const std::vector<Summary>& frame) const;
    // `frame` becomes the last frame, its runs kept as their strokes; `paired`: as RunsPaired
    // found, with match_ still pairing `frame` with the last frame.
    void Keep(const std::vector<Summary>& frame, bool paired);

    bool known_ = false;
    int width_ = 0, height_ = 0;
    std::vector<Summary> last_;
    // For each command of last_, its run's strokes in lastRuns_ (-1: not a run).
    std::vector<int> lastRunOf_, keptRunOf_;
    struct KeptRun {
        std::uint64_t key;
        std::vector<Summary> strokes;
    };
    std::vector<KeptRun> lastRuns_, keptRuns_;
    std::vector<Summary> flatFrame_, flatLast_;
    std::vector<std::pair<std::uint64_t, int>> lastByKey_;
    std::vector<char> used_;
    std::vector<int> match_;
    std::vector<char> partial_;
    int columns_ = 0, rows_ = 0;
    std::vector<char> tiles_;
};

}  // namespace engine
