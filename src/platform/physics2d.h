#pragma once
// 2D hit testing: collider shapes on scene objects and queries against them. Shapes follow their
// transform (position, rotation, scale); z plays no part.
//
//   if (auto hit = Physics2D::Raycast(worldPoint, Vector2::zero())) Paint(hit.collider);
//
// Queries see enabled colliders on active objects of the loaded scenes whose layer is in the mask.
// When several colliders are hit at the same distance (a point query, or a ray starting inside
// more than one), the one drawn on top comes first: the higher sortingOrder of a renderer on the
// same object, then the later in hierarchy order.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math.h"
#include "platform/render/bounds.h"
#include "platform/render/texture.h"

namespace engine {

class Transform;

class Collider2D : public Component {
public:
    Vector2 offset;  // local shift of the shape

    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    virtual Bounds bounds() const = 0;

    // Where a ray enters the shape: the distance along the unit `direction` within
    // `maxDistance`, with the point and outward normal there. A ray starting inside enters at 0.
    struct Entry {
        float distance;
        Vector2 point;
        Vector2 normal;
    };
    virtual bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, Entry& entry) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, Entry& entry) const override;
};

// Scaled by the larger of the transform's |x| and |y| scale, so it stays round.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, Entry& entry) const override;
};

// Closed outlines in local space; inside is decided by the even-odd rule over every path, so an
// inner path cuts a hole.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<std::vector<Vector2>> paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

    void SetPath(int index, std::vector<Vector2> points);  // grows the path list as needed
    void SetPoints(std::vector<Vector2> points) { paths = {std::move(points)}; }
    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, Entry& entry) const override;
};

// Alpha values 0..255, row 0 at the bottom, like textures.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    static AlphaMask FromTexture(const Texture& texture);
    std::uint8_t At(int x, int y) const {
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

// An irregular outline given by a picture's alpha: a point is inside when the alpha under it is
// above the threshold. The mask covers `rect` in local space (shifted by the offset). With a
// texture the collider reads its current pixels; otherwise the mask.
class PixelMaskCollider2D : public Collider2D {
public:
    std::shared_ptr<Texture> texture;
    AlphaMask mask;
    Rect rect{-0.5f, -0.5f, 1, 1};
    float alphaThreshold = 0.5f;

    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
    // Marches along the ray half a texel at a time, then narrows the entry down.
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, Entry& entry) const override;

private:
    bool Solid(Vector2 local) const;  // local point, offset applied
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null when nothing was hit
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance over the ray's length; 0 for an unbounded ray
    Transform* transform = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {
inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
inline constexpr int AllLayers = ~0;

// The nearest collider along the ray. A zero direction asks which colliders hold the origin.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                     int layerMask = DefaultRaycastLayers);
// Every collider along the ray, nearest first.
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                     int layerMask = DefaultRaycastLayers);
Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
}  // namespace Physics2D

}  // namespace engine
