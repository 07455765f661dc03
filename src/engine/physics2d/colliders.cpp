/*
 * Answers point, bounds and ray queries for box, circle, polygon and pixel-mask colliders. Boxes
 * and polygons become outlines in world space and share one inside test, one edge ray cast and one
 * bounds routine; the circle is solved directly; the pixel mask brings the query into its local
 * space and samples alpha there. The shapes are rebuilt from the transform on each call, so moving
 * a collider needs no update step. Ray directions must have unit length for the reported distances
 * to be world distances. A ray that starts inside a shape hits at distance 0 with a normal
 * opposite to its direction.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/affine2d.h"
#include "platform/physics2d.h"

namespace engine {

namespace {

using Paths = std::vector<std::vector<Vector2>>;

Affine2D PlacementOf(const Component& c) { return c.transform() ? Affine2D::Of(*c.transform()) : Affine2D{}; }
float DepthOf(const Component& c) { return c.transform() ? c.transform()->position().z : 0.0f; }

// Even-odd over every path: a point inside an odd number of outlines is inside.
bool InsidePaths(const Paths& paths, Vector2 p) {
    bool inside = false;
    for (const auto& path : paths) {
        const std::size_t n = path.size();
        // Fewer than three points enclose no area.
        if (n < 3) continue;
        // j trails i by one and starts at the last point, so the closing edge is covered too.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a = path[i], b = path[j];
            // Counts edges crossed to the right of p. An endpoint level with p counts as below, so
            // a vertex is not counted twice, and horizontal edges drop out before the division by
            // b.y - a.y. For a square from (0, 0) to (1, 1) and p = (0.5, 0.5), only the edge at x
            // = 1 toggles: inside. A second outline around the same point toggles again and so
            // makes a hole.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

bool RaycastPaths(const Paths& paths, Vector2 origin, Vector2 direction, float maxDistance,
                  Collider2D::Entry& entry) {
    if (InsidePaths(paths, origin)) {
        entry = {0, origin, -direction};
        return true;
    }
    bool found = false;
    // Shrinks with each hit, so the nearest edge remains whatever the order of the paths.
    float best = maxDistance;
    for (const auto& path : paths) {
        const std::size_t n = path.size();
        if (n < 3) continue;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a = path[j], edge = path[i] - path[j];
            // Solves origin + direction * t = a + edge * s with 2D cross products. From (0, 0)
            // along (1, 0) against the edge (2, -1) to (2, 1): the denominator is 2, t = 4 / 2 = 2
            // and s = 1 / 2, a hit halfway along the edge.
            const float denominator = direction.x * edge.y - direction.y * edge.x;
            if (std::fabs(denominator) < 1e-12f) continue;  // parallel
            const Vector2 toA = a - origin;
            const float t = (toA.x * edge.y - toA.y * edge.x) / denominator;
            const float s = (toA.x * direction.y - toA.y * direction.x) / denominator;
            if (t < 0 || t > best || s < 0 || s > 1) continue;
            Vector2 normal = Vector2(-edge.y, edge.x).normalized();
            // Outlines may wind either way, so the normal is turned to face the ray's origin.
            if (Vector2::Dot(normal, direction) > 0) normal = -normal;
            best = t;
            entry = {t, origin + direction * t, normal};
            found = true;
        }
    }
    return found;
}

Bounds BoundsOf(const Paths& paths, float z) {
    // Starts inverted so that the first point sets both corners; if there is no point, lo stays
    // above hi and the default bounds are returned.
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
    for (const auto& path : paths) {
        for (Vector2 p : path) {
            lo = Vector2::Min(lo, p);
            hi = Vector2::Max(hi, p);
        }
    }
    if (lo.x > hi.x) return {};
    return Bounds::FromMinMax({lo.x, lo.y, z}, {hi.x, hi.y, z});
}

Paths BoxPath(const BoxCollider2D& box) {
    const Affine2D placement = PlacementOf(box);
    const Vector2 half = box.size * 0.5f;
    // The corners go around the box in order; swapping two would make the outline cross itself.
    // The offset is added before the placement, so it turns and scales with the object.
    return {{placement.Apply(box.offset + Vector2(-half.x, -half.y)),
             placement.Apply(box.offset + Vector2(half.x, -half.y)),
             placement.Apply(box.offset + Vector2(half.x, half.y)),
             placement.Apply(box.offset + Vector2(-half.x, half.y))}};
}

Paths WorldPaths(const PolygonCollider2D& polygon) {
    const Affine2D placement = PlacementOf(polygon);
    // A copy, so the collider's own local points stay untouched.
    Paths world = polygon.paths;
    for (auto& path : world) {
        for (Vector2& p : path) p = placement.Apply(p + polygon.offset);
    }
    return world;
}

struct Circle {
    Vector2 center;
    float radius;
};
// The shape stays a circle under uneven scale by taking the larger factor: radius 0.5 at scale (2,
// -3) becomes 1.5.
Circle WorldCircle(const CircleCollider2D& circle) {
    const Vector3 scale = circle.transform() ? circle.transform()->lossyScale() : Vector3::one();
    return {PlacementOf(circle).Apply(circle.offset),
            circle.radius * std::max(std::fabs(scale.x), std::fabs(scale.y))};
}

}  // namespace

// ---- Box -------------------------------------------------------------------------------------

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const { return InsidePaths(BoxPath(*this), worldPoint); }
Bounds BoxCollider2D::bounds() const { return BoundsOf(BoxPath(*this), DepthOf(*this)); }
bool BoxCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, Entry& entry) const {
    return RaycastPaths(BoxPath(*this), origin, direction, maxDistance, entry);
}

// ---- Circle ----------------------------------------------------------------------------------

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Circle c = WorldCircle(*this);
    // A point exactly on the rim counts as inside.
    return (worldPoint - c.center).sqrMagnitude() <= c.radius * c.radius;
}

Bounds CircleCollider2D::bounds() const {
    const Circle c = WorldCircle(*this);
    return {{c.center.x, c.center.y, DepthOf(*this)}, {2 * c.radius, 2 * c.radius, 0}};
}

bool CircleCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, Entry& entry) const {
    const Circle c = WorldCircle(*this);
    const Vector2 toOrigin = origin - c.center;
    const float startOutside = toOrigin.sqrMagnitude() - c.radius * c.radius;
    if (startOutside <= 0) {
        entry = {0, origin, -direction};
        return true;
    }
    // With a unit direction, the distance t to the rim solves t * t + 2 * b * t + startOutside =
    // 0.
    const float b = Vector2::Dot(toOrigin, direction);
    const float discriminant = b * b - startOutside;
    // Starting outside, b > 0 means the ray is moving away from the center, and a negative
    // discriminant means its line misses the circle.
    if (b > 0 || discriminant < 0) return false;
    // The smaller root is the entry point. From (0, 0) along (1, 0) to a circle at (5, 0) with
    // radius 1: b = -5, startOutside = 24, the discriminant is 1 and t = 4.
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return false;
    const Vector2 point = origin + direction * t;
    entry = {t, point, (point - c.center).normalized()};
    return true;
}

// ---- Polygon ---------------------------------------------------------------------------------

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // An index past the end leaves empty outlines in the gap, which the inside test and the ray
    // cast skip.
    if (static_cast<std::size_t>(index) >= paths.size()) paths.resize(static_cast<std::size_t>(index) + 1);
    paths[static_cast<std::size_t>(index)] = std::move(points);
}

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    return InsidePaths(WorldPaths(*this), worldPoint);
}
Bounds PolygonCollider2D::bounds() const { return BoundsOf(WorldPaths(*this), DepthOf(*this)); }
bool PolygonCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, Entry& entry) const {
    return RaycastPaths(WorldPaths(*this), origin, direction, maxDistance, entry);
}

// ---- Pixel mask ------------------------------------------------------------------------------

AlphaMask AlphaMask::FromTexture(const Texture& texture) {
    AlphaMask mask{texture.width(), texture.height(), {}};
    mask.alpha.reserve(texture.pixels().size());
    // Keeps just the top byte of each pixel; the mask is a copy and does not follow later changes
    // to the texture.
    for (std::uint32_t p : texture.pixels()) mask.alpha.push_back(static_cast<std::uint8_t>(p >> 24));
    return mask;
}

namespace {
// Borrows its data from the collider or its texture, so it must not outlive the query. A valid
// view has either `pixels` or `mask` set, and Alpha() must not be called on an invalid one.
struct MaskView {
    int width = 0, height = 0;
    const std::uint32_t* pixels = nullptr;  // from a texture, alpha in the top byte
    const AlphaMask* mask = nullptr;

    bool valid() const { return width > 0 && height > 0; }
    int Alpha(int x, int y) const {
        // Clamping lets the normal calculation ask for neighbours beyond the border, and it
        // catches a coordinate that rounds up to the full width or height.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return pixels ? static_cast<int>(pixels[at] >> 24) : mask->alpha[at];
    }
};

MaskView ViewOf(const PixelMaskCollider2D& c) {
    // A texture takes precedence over the mask.
    if (c.texture) return {c.texture->width(), c.texture->height(), c.texture->pixels().data(), nullptr};
    // A mask with fewer alpha values than its size claims is rejected, since Alpha() would read
    // past its end.
    if (c.mask.width > 0 && c.mask.height > 0 &&
        c.mask.alpha.size() >=
            static_cast<std::size_t>(c.mask.width) * static_cast<std::size_t>(c.mask.height))
        return {c.mask.width, c.mask.height, nullptr, &c.mask};
    return {};
}
}  // namespace

bool PixelMaskCollider2D::Solid(Vector2 local) const {
    const MaskView view = ViewOf(*this);
    if (!view.valid() || rect.width == 0 || rect.height == 0) return false;
    // Maps the point to 0..1 across the rect, whose zero sizes were ruled out above because of
    // these divisions.
    const float u = (local.x - offset.x - rect.x) / rect.width;
    const float v = (local.y - offset.y - rect.y) / rect.height;
    if (u < 0 || v < 0 || u >= 1 || v >= 1) return false;
    const int x = static_cast<int>(u * static_cast<float>(view.width));
    const int y = static_cast<int>(v * static_cast<float>(view.height));
    // Strictly above the threshold: at 0.5, alpha 128 (0.502) is solid and 127 (0.498) is not; at
    // 0, fully transparent texels still do not count.
    return static_cast<float>(view.Alpha(x, y)) / 255.0f > alphaThreshold;
}

bool PixelMaskCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector2 local;
    // Without an inverse placement there is no local point to test, so nothing overlaps.
    return PlacementOf(*this).Invert(worldPoint, local) && Solid(local);
}

Bounds PixelMaskCollider2D::bounds() const {
    const Affine2D placement = PlacementOf(*this);
    // Covers the whole rect, transparent texels included, so these bounds can be larger than the
    // solid part.
    const Rect r(rect.x + offset.x, rect.y + offset.y, rect.width, rect.height);
    return BoundsOf({{placement.Apply({r.xMin(), r.yMin()}), placement.Apply({r.xMax(), r.yMin()}),
                      placement.Apply({r.xMax(), r.yMax()}), placement.Apply({r.xMin(), r.yMax()})}},
                    DepthOf(*this));
}

bool PixelMaskCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, Entry& entry) const {
    const MaskView view = ViewOf(*this);
    const Affine2D placement = PlacementOf(*this);
    Vector2 o, d;
    if (!view.valid() || !placement.Invert(origin, o) || !placement.InvertVector(direction, d)) return false;
    if (Solid(o)) {
        entry = {0, origin, -direction};
        return true;
    }
    // Local parameters equal world distances, since d is the world unit direction brought local.
    const Rect r(rect.x + offset.x, rect.y + offset.y, rect.width, rect.height);
    // Narrows [enter, leave] to the stretch of the ray inside the rect, one axis at a time. From
    // (-1, 0.5) along (1, 0) through a rect from (0, 0) to (2, 1), x leaves 1 to 3 and y changes
    // nothing.
    float enter = 0, leave = maxDistance;
    const float lo[2] = {r.xMin(), r.yMin()}, hi[2] = {r.xMax(), r.yMax()}, from[2] = {o.x, o.y},
                step[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this axis's edges: the ray is between them all the way or never, and
        // dividing by the step would fail.
        if (std::fabs(step[axis]) < 1e-12f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - from[axis]) / step[axis], t1 = (hi[axis] - from[axis]) / step[axis];
        // A ray running towards smaller coordinates meets the high edge first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave) return false;

    const float texel = std::min(std::fabs(r.width) / static_cast<float>(view.width),
                                 std::fabs(r.height) / static_cast<float>(view.height));
    // Half the smaller texel side, turned into world distance by the length of d. With texels of
    // 0.1 and an object scaled by 2, d has length 0.5 and dt is 0.05 / 0.5 = 0.1.
    const float dt = 0.5f * texel / std::max(d.magnitude(), 1e-12f);
    float outside = enter;
    // The half step of slack brings the last sample to within half a step of the far edge, and the
    // min below keeps it from going past.
    for (float t = enter; t <= leave + dt * 0.5f; t += dt) {
        const float at = std::min(t, leave);
        if (!Solid(o + d * at)) {
            outside = at;
            continue;
        }
        float inside = at;
        // Bisects between the last empty and the first solid sample; twelve halvings cut the gap
        // to 1/4096 of a step. `inside` stays on a solid point throughout.
        for (int i = 0; i < 12; ++i) {
            const float mid = 0.5f * (outside + inside);
            (Solid(o + d * mid) ? inside : outside) = mid;
        }
        // Outward normal from the alpha slope around the entry texel, brought to world space.
        const Vector2 hit = o + d * inside;
        const int x = static_cast<int>((hit.x - r.x) / r.width * static_cast<float>(view.width));
        const int y = static_cast<int>((hit.y - r.y) / r.height * static_cast<float>(view.height));
        const Vector2 slope(static_cast<float>(view.Alpha(x + 1, y) - view.Alpha(x - 1, y)) / r.width,
                            static_cast<float>(view.Alpha(x, y + 1) - view.Alpha(x, y - 1)) / r.height);
        const float det = placement.determinant();
        // Alpha rises inwards, so the negated slope points out. Normals need the inverse transpose
        // of the placement, or uneven scale would tilt them; the size of the determinant is
        // dropped because the result is normalized, but its sign matters for mirrored objects.
        Vector2 normal = Vector2(placement.yAxis.y * -slope.x - placement.xAxis.y * -slope.y,
                                 -placement.yAxis.x * -slope.x + placement.xAxis.x * -slope.y) *
                         (det < 0 ? -1.0f : 1.0f);
        normal = normal.normalized();
        // Even alpha around the texel gives no slope, and a slope can also point along the ray;
        // both fall back to facing the ray.
        if (normal == Vector2::zero() || Vector2::Dot(normal, direction) > 0) normal = -direction;
        entry = {inside, origin + direction * inside, normal};
        return true;
    }
    return false;
}

}  // namespace engine
