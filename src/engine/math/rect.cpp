// Rect of platform/math.h.

#include "platform/math.h"

namespace engine {

// The minimum edges are inside and the maximum edges are not, so a point on a shared edge belongs
// to one neighbour.
bool Rect::Contains(Vector2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

// Strict comparisons: rects that merely touch do not overlap.
bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

}  // namespace engine
