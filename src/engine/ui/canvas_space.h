#pragma once
// Where canvas points land on the screen and back. Screen-space canvases are laid out in screen
// pixels already (their root is scaled and centred on the screen), so their world space is the
// screen; world-space canvases go through their camera, which is orthographic and faces them.

#include <optional>

#include "engine/render/affine2d.h"
#include "platform/engine/transform.h"
#include "platform/math.h"
#include "platform/ui/canvas.h"

namespace engine {

// The top-most enabled canvas above (or on) an object, or null.
Canvas* RootCanvasOf(const GameObject* object);

// The map from a rect transform's local space to screen pixels; nullopt when a world-space
// canvas has no camera.
std::optional<Affine2D> LocalToScreen(const Canvas& canvas, const Transform& transform);

// A screen point in a rect transform's local space.
std::optional<Vector2> ScreenToLocal(const Canvas& canvas, const Transform& transform, Vector2 screen);

// The screen-axis bounds of a rect transform's rect.
std::optional<Rect> ScreenBounds(const Canvas& canvas, const RectTransform& rect);

bool ContainsScreenPoint(const Canvas& canvas, const RectTransform& rect, Vector2 screen);

// The overlap of two rectangles (empty, not negative, when they miss).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine
