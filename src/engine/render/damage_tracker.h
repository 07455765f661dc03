#pragma once
// Works out which pixels a frame changes by comparing its commands with the last frame's: a
// command that is new, gone, or moved in the drawing order against the others damages the pixels
// it touches; a stroke that only grew damages only where it grew. Everything else is drawn as
// before, so only the damaged areas need drawing again.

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
    void Damage(const PixelBox& box);

    bool known_ = false;
    int width_ = 0, height_ = 0;
    std::vector<FrameRecorder::Summary> last_;
    std::vector<std::pair<std::uint64_t, int>> lastByKey_;
    std::vector<char> used_;
    std::vector<int> match_;
    std::vector<char> partial_;
    int columns_ = 0, rows_ = 0;
    std::vector<char> tiles_;
};

}  // namespace engine
