#pragma once
// Orthographic cameras. Screen points are pixels from the bottom left; viewport points are 0..1
// with z the distance in front of the camera. The camera looks along its transform's forward;
// its scale plays no part. Drawing is 2D: depth decides nothing, so the clip planes cull nothing.

#include <optional>

#include "platform/engine/component.h"
#include "platform/math.h"

namespace engine {

class Renderer;
struct Bounds;

// World x, y to screen pixels as one affine map, for projecting many points at once.
struct ScreenProjection {
    Vector2 origin, xAxis, yAxis;
    Vector2 Apply(Vector2 world) const { return origin + xAxis * world.x + yAxis * world.y; }
};

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the view height in world units
    float depth = 0;             // cameras draw from low to high depth
    int cullingMask = ~0;        // layers this camera draws
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
    bool clearColor = true;  // false: draw over what earlier cameras drew
    Rect viewportRect{0, 0, 1, 1};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // Width over height of the camera's pixel rectangle on the screen.
    float aspect() const;
    Rect pixelRect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;  // screen z: distance from the camera
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // Whether a renderer's bounds touch what the camera sees.
    bool SeesBounds(const Renderer& renderer) const;
    bool SeesBounds(const Bounds& bounds) const;
    ScreenProjection projection() const;
    // While frozen, projection() keeps what it was when frozen: the render pipeline freezes a
    // camera while its renderers draw, each asking for the projection.
    void FreezeProjection(bool frozen);

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();

private:
    std::optional<ScreenProjection> frozen_;
};

}  // namespace engine
