/*
 * Maps between a transform's local space and screen pixels, and builds the rectangle tests on that
 * map. LocalToScreen is the base: ScreenToLocal inverts its result and ScreenBounds sends the
 * corners through it. A missing camera or a map that cannot be inverted becomes nullopt, which
 * ContainsScreenPoint turns into a miss.
 */
#include "engine/ui/canvas_space.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"

namespace engine {

Canvas* RootCanvasOf(const GameObject* object) {
    Canvas* root = nullptr;
    for (const GameObject* at = object; at; at = at->parent()) {
        // Overwritten on the way up, so the outermost enabled canvas wins.
        if (Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->enabled()) root = canvas;
    }
    return root;
}

std::optional<Affine2D> LocalToScreen(const Canvas& canvas, const Transform& transform) {
    if (canvas.renderMode != RenderMode::WorldSpace) return Affine2D::Of(transform);
    const Camera* camera = canvas.eventCamera();
    if (!camera) return std::nullopt;
    // The images of the origin and the two unit points fix an affine map; their differences are
    // its axes. A perspective camera would not fit this form.
    const Vector3 o = camera->WorldToScreenPoint(transform.TransformPoint(Vector3::zero()));
    const Vector3 x = camera->WorldToScreenPoint(transform.TransformPoint(Vector3::right()));
    const Vector3 y = camera->WorldToScreenPoint(transform.TransformPoint(Vector3::up()));
    return Affine2D{Vector2(o), Vector2(x - o), Vector2(y - o)};
}

std::optional<Vector2> ScreenToLocal(const Canvas& canvas, const Transform& transform, Vector2 screen) {
    const auto map = LocalToScreen(canvas, transform);
    Vector2 local;
    if (!map || !map->Invert(screen, local)) return std::nullopt;
    return local;
}

std::optional<Rect> ScreenBounds(const Canvas& canvas, const RectTransform& rect) {
    const auto map = LocalToScreen(canvas, rect);
    if (!map) return std::nullopt;
    const Rect r = rect.rect();
    // Under rotation any corner can be the extreme one, so all four are mapped.
    const Vector2 corners[4] = {map->Apply(r.min()), map->Apply({r.xMin(), r.yMax()}), map->Apply(r.max()),
                                map->Apply({r.xMax(), r.yMin()})};
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& c : corners) {
        low = Vector2::Min(low, c);
        high = Vector2::Max(high, c);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

bool ContainsScreenPoint(const Canvas& canvas, const RectTransform& rect, Vector2 screen) {
    // Tested in local space, a rotated rect does not catch points in the empty corners of its
    // screen bounds.
    const auto local = ScreenToLocal(canvas, rect, screen);
    return local && rect.rect().Contains(*local);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::fmax(a.xMin(), b.xMin());
    const float yMin = std::fmax(a.yMin(), b.yMin());
    // For 0 to 10 against 20 to 30, both edges become 20 and the width 0.
    const float xMax = std::fmax(xMin, std::fmin(a.xMax(), b.xMax()));
    const float yMax = std::fmax(yMin, std::fmin(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace engine
