/*
 * Converts points between world, viewport and screen space for an orthographic camera, and tells
 * whether a box is in view. Viewport space runs from 0 to 1 across the camera's pixel rectangle,
 * and the world-screen conversions go through it. Depth along the camera's forward axis travels in
 * z and never scales x or y. Point conversions use the current transform and stage on each call,
 * while projection() may return a copy held by FreezeProjection().
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "engine/world.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"
#include "platform/render/bounds.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"

namespace engine {

namespace {
struct Basis {
    Vector3 position, right, up, forward;
};
Basis BasisOf(const Camera& camera) {
    const Transform* t = camera.transform();
    if (!t) return {Vector3::zero(), Vector3::right(), Vector3::up(), Vector3::forward()};
    const Quaternion q = t->rotation();
    return {t->position(), q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
}
}  // namespace

// viewportRect holds fractions of the stage: x 0.5 and width 0.5 on a stage 800 wide starting at
// 100 give x 500, width 400.
Rect Camera::pixelRect() const {
    const Rect stage = Screen::stageRect();
    return {stage.x + viewportRect.x * stage.width, stage.y + viewportRect.y * stage.height,
            viewportRect.width * stage.width, viewportRect.height * stage.height};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Basis b = BasisOf(*this);
    const Vector3 rel = world - b.position;
    // orthographicSize is half the visible height: with size 5, a point 2.5 above the camera gets
    // y = 2.5 / 10 + 0.5 = 0.75.
    const float viewHeight = 2 * orthographicSize;
    return {Vector3::Dot(rel, b.right) / (viewHeight * aspect()) + 0.5f,
            Vector3::Dot(rel, b.up) / viewHeight + 0.5f, Vector3::Dot(rel, b.forward)};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Basis b = BasisOf(*this);
    const float viewHeight = 2 * orthographicSize;
    return b.position + b.right * ((viewport.x - 0.5f) * viewHeight * aspect()) +
           b.up * ((viewport.y - 0.5f) * viewHeight) + b.forward * viewport.z;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::FreezeProjection(bool frozen) {
    // Cleared first, since projection() would otherwise hand back the old frozen value when
    // freezing again.
    frozen_.reset();
    if (frozen) frozen_ = projection();
}

ScreenProjection Camera::projection() const {
    if (frozen_) return *frozen_;
    // WorldToScreenPoint of the origin and the two axes, with the camera's basis worked out once:
    // every renderer asks for this every frame.
    const Basis b = BasisOf(*this);
    const Rect r = pixelRect();
    const float viewHeight = 2 * orthographicSize;
    // Pixels per world unit: size 5 on an 800x600 rectangle gives 600 / 10 = 60 on both axes.
    const float sx = r.width / (viewHeight * aspect()), sy = r.height / viewHeight;
    const Vector3 rel = Vector3::zero() - b.position;
    const Vector2 origin(r.x + (Vector3::Dot(rel, b.right) / (viewHeight * aspect()) + 0.5f) * r.width,
                         r.y + (Vector3::Dot(rel, b.up) / viewHeight + 0.5f) * r.height);
    // World z has no axis here, so this agrees with WorldToScreenPoint for points at z = 0.
    return {origin, Vector2(b.right.x * sx, b.up.x * sy), Vector2(b.right.y * sx, b.up.y * sy)};
}

bool Camera::SeesBounds(const Bounds& bounds) const {
    // An upright box around the view's four corners, so a rolled camera may accept bounds just
    // outside its view. Depth is ignored and touching edges count as seen.
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
    for (float x : {0.0f, 1.0f}) {
        for (float y : {0.0f, 1.0f}) {
            const Vector2 corner(ViewportToWorldPoint({x, y, 0}));
            lo = Vector2::Min(lo, corner);
            hi = Vector2::Max(hi, corner);
        }
    }
    const Vector3 bmin = bounds.min(), bmax = bounds.max();
    return bmin.x <= hi.x && bmax.x >= lo.x && bmin.y <= hi.y && bmax.y >= lo.y;
}

bool Camera::SeesBounds(const Renderer& renderer) const { return SeesBounds(renderer.bounds()); }

// Null without a current world or a matching enabled camera; among several, the first one listed
// wins.
Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    for (Component* component : detail::LiveOfType<Camera>()) {
        auto* camera = dynamic_cast<Camera*>(component);
        if (camera && camera->enabled() && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

}  // namespace engine
