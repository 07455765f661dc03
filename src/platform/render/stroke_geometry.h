#pragma once
// A stroke as a draw target fills it: one shape through points in target pixels (origin at the
// bottom left, y up), every pixel covered once however the stroke overlaps itself.

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine {

struct StrokePoint {
    Vector2 position;  // target pixels
    float halfWidth;   // target pixels
    Color color;       // straight alpha
};

struct StrokeGeometry {
    std::vector<StrokePoint> points;
    bool roundCaps = true;   // false: the ends are cut square at the first and last points
    bool roundJoins = true;  // false: mitred joins, bevelled where the turn is sharp
    // Unique for each content a stroke ever had in this process (0: never the same twice), so a
    // target may keep what it rasterised for it between frames.
    std::uint64_t id = 0;
    // Target pixels the stroke may touch.
    Rect bounds;
    // The content this one follows and the pixels outside which both look the same (a stroke of
    // one colour and width that only grew at its end); previousId 0 when they may differ anywhere.
    std::uint64_t previousId = 0;
    Rect changedBounds;

    // Where the stroke comes from (one id per renderer; 0 for none), its content in the renderer's
    // own units whatever the view (`shapeId`), and how those units land in target pixels: so a
    // target may keep one rasterisation per renderer and, while the view is `moving` (it changed
    // since the frame before: a zoom or pan gesture), draw it scaled instead of rasterising every
    // frame. A frame with the view held still is drawn exactly again.
    std::uint64_t owner = 0;
    std::uint64_t shapeId = 0;
    Vector2 origin, xAxis{1, 0}, yAxis{0, 1};
    bool moving = false;
};

// Past this ratio of tip distance to half width a mitre turns into a bevel (turns over 120°).
inline constexpr float kStrokeMitreLimit = 2.0f;

}  // namespace engine
