#pragma once
// Finding the regions a child can fill in a line-art picture: the connected areas of paper that
// the lines enclose (those reaching the picture's edge are the background). Gaps in the lines of
// up to `maxGap` pixels count as closed, so a fill never runs through a small break into the next
// region; the lines themselves are not thickened, so narrow regions keep their pixels.
//
//   const auto regions = lineart::Segment(picture);
//   for (const auto& region : regions.regions) WriteMask(region);

#include <cstdint>
#include <vector>

#include "desktop/media/story_clip_writer.h"

namespace lineart {

struct SegmentOptions {
    int maxGap = 4;     // breaks in a line up to this many pixels wide hold a fill back
    int minArea = 100;  // smaller regions are specks, not worth a tap
    int underLine = 2;  // how far a mask reaches under the lines around it, so no seam shows
};

// One enclosed region, cut to its bounding box (which includes the reach under the lines).
struct Region {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int area = 0;                    // pixels of paper in the region, without the reach
    std::vector<std::uint8_t> mask;  // width × height, row by row from the top: 1 inside
};

struct Segmentation {
    int width = 0;
    int height = 0;
    std::vector<Region> regions;  // in the order of their first pixel, top row first
};

Segmentation Segment(const desktop::Picture& art, const SegmentOptions& options = {});

}  // namespace lineart
