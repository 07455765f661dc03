#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/affine2d.h"
#include "platform/console.h"
#include "platform/render/camera.h"

namespace engine {

namespace {

// Past this ratio of tip distance to half width a mitre turns into a bevel (turns over 120°).
constexpr float kMitreLimit = 2.0f;
constexpr float kCoincident = 1e-6f;

Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

class MeshBuilder {
public:
    explicit MeshBuilder(LineRenderer::Mesh& mesh) : mesh_(mesh) {
        mesh_.vertices.clear();
        mesh_.indices.clear();
    }
    int Add(Vector2 position, const Color& color, float u, float v) {
        mesh_.vertices.push_back({position, color, {u, v}});
        return static_cast<int>(mesh_.vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
    // A fan around `center` from vertex `first` to vertex `last`, sweeping `from` by `sweep`
    // radians with `steps` vertices between them.
    void Fan(int center, int first, int last, Vector2 from, float sweep, int steps, float radius) {
        const Vertex2D c = mesh_.vertices[static_cast<std::size_t>(center)];
        int previous = first;
        for (int j = 1; j <= steps; ++j) {
            const Vector2 offset = Rotate(from, sweep * static_cast<float>(j) / static_cast<float>(steps + 1));
            const int next = Add(c.position + offset * radius, c.color, c.uv.x, c.uv.y);
            Triangle(center, previous, next);
            previous = next;
        }
        Triangle(center, previous, last);
    }

private:
    LineRenderer::Mesh& mesh_;
};

struct Point {
    Vector2 position;
    float u;          // texture coordinate along the line
    float halfWidth;
    Color color;
};

void BuildDot(MeshBuilder& out, const Point& p, int caps) {
    const float r = p.halfWidth;
    if (caps <= 0) {
        const int a = out.Add(p.position + Vector2(-r, -r), p.color, 0, 0);
        const int b = out.Add(p.position + Vector2(r, -r), p.color, 1, 0);
        const int c = out.Add(p.position + Vector2(r, r), p.color, 1, 1);
        const int d = out.Add(p.position + Vector2(-r, r), p.color, 0, 1);
        out.Triangle(a, b, c);
        out.Triangle(a, c, d);
        return;
    }
    const int center = out.Add(p.position, p.color, 0.5f, 0.5f);
    const int sides = std::max(2 * (caps + 1), 8);
    const int first = out.Add(p.position + Vector2(r, 0), p.color, 1, 0.5f);
    int previous = first;
    for (int i = 1; i < sides; ++i) {
        const float angle = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        const Vector2 offset(std::cos(angle), std::sin(angle));
        const int next = out.Add(p.position + offset * r, p.color, 0.5f + 0.5f * offset.x, 0.5f + 0.5f * offset.y);
        out.Triangle(center, previous, next);
        previous = next;
    }
    out.Triangle(center, previous, first);
}

void BuildStrip(MeshBuilder& out, const std::vector<Point>& points, int caps, int corners) {
    const std::size_t segments = points.size() - 1;
    struct SegmentEnds {
        int startLeft, startRight, endLeft, endRight;
        Vector2 direction, normal;
    };
    std::vector<SegmentEnds> ends(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        const Vector2 d = (b.position - a.position).normalized();
        const Vector2 n(-d.y, d.x);
        SegmentEnds& e = ends[i];
        e.direction = d;
        e.normal = n;
        e.startLeft = out.Add(a.position + n * a.halfWidth, a.color, a.u, 1);
        e.startRight = out.Add(a.position - n * a.halfWidth, a.color, a.u, 0);
        e.endLeft = out.Add(b.position + n * b.halfWidth, b.color, b.u, 1);
        e.endRight = out.Add(b.position - n * b.halfWidth, b.color, b.u, 0);
        out.Triangle(e.startLeft, e.startRight, e.endRight);
        out.Triangle(e.startLeft, e.endRight, e.endLeft);
    }

    // Joins fill the wedge the two segment ends leave open on the outside of the turn.
    for (std::size_t k = 1; k < segments; ++k) {
        const SegmentEnds& in = ends[k - 1];
        const SegmentEnds& outgoing = ends[k];
        const float cross = in.direction.x * outgoing.direction.y - in.direction.y * outgoing.direction.x;
        const float dot = Vector2::Dot(in.direction, outgoing.direction);
        if (std::fabs(cross) < 1e-6f && dot > 0) continue;  // straight on: the ends meet exactly
        const float turn = std::atan2(cross, dot);           // left turns positive
        const bool left = turn >= 0;
        const Vector2 outer0 = left ? -in.normal : in.normal;
        const Vector2 outer1 = left ? -outgoing.normal : outgoing.normal;
        const int from = left ? in.endRight : in.endLeft;
        const int to = left ? outgoing.startRight : outgoing.startLeft;
        const Point& p = points[k];
        const int center = out.Add(p.position, p.color, p.u, 0.5f);
        if (corners > 0) {
            out.Fan(center, from, to, outer0, turn, corners, p.halfWidth);
            continue;
        }
        const Vector2 tipDirection = (outer0 + outer1).normalized();
        const float cosHalf = Vector2::Dot(tipDirection, outer1);
        if (cosHalf > 1 / kMitreLimit) {
            const int tip = out.Add(p.position + tipDirection * (p.halfWidth / cosHalf), p.color, p.u, left ? 0.0f : 1.0f);
            out.Triangle(center, from, tip);
            out.Triangle(center, tip, to);
        } else {
            out.Triangle(center, from, to);
        }
    }

    if (caps <= 0) return;
    const Point& first = points.front();
    const SegmentEnds& head = ends.front();
    const int startCenter = out.Add(first.position, first.color, first.u, 0.5f);
    out.Fan(startCenter, head.startLeft, head.startRight, head.normal, Mathf::PI, caps, first.halfWidth);
    const Point& last = points.back();
    const SegmentEnds& tail = ends.back();
    const int endCenter = out.Add(last.position, last.color, last.u, 0.5f);
    out.Fan(endCenter, tail.endRight, tail.endLeft, -tail.normal, Mathf::PI, caps, last.halfWidth);
}

bool SameKeys(const std::vector<GradientColorKey>& a, const std::vector<GradientColorKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.time == y.time && x.color == y.color; });
}
bool SameKeys(const std::vector<GradientAlphaKey>& a, const std::vector<GradientAlphaKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.time == y.time && x.alpha == y.alpha; });
}

}  // namespace

bool LineRenderer::Shape::operator==(const Shape& o) const {
    return startWidth == o.startWidth && endWidth == o.endWidth && caps == o.caps && corners == o.corners &&
           mode == o.mode && worldSpace == o.worldSpace && origin == o.origin && xAxis == o.xAxis &&
           yAxis == o.yAxis && gradientMode == o.gradientMode && SameKeys(colorKeys, o.colorKeys) &&
           SameKeys(alphaKeys, o.alphaKeys);
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
    ++positionsRevision_;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer::SetPosition: index " + std::to_string(index) + " is outside 0.." +
                        std::to_string(positionCount() - 1));
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
    ++positionsRevision_;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
    ++positionsRevision_;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    colorGradient.SetKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

LineRenderer::Shape LineRenderer::CurrentShape() const {
    Shape shape{startWidth * widthMultiplier, endWidth * widthMultiplier, numCapVertices, numCornerVertices,
                textureMode, useWorldSpace, {0, 0}, {1, 0}, {0, 1}, colorGradient.colorKeys(),
                colorGradient.alphaKeys(), colorGradient.mode};
    if (!useWorldSpace && transform()) {
        const Affine2D placement = Affine2D::Of(*transform());
        shape.origin = placement.origin;
        shape.xAxis = placement.xAxis;
        shape.yAxis = placement.yAxis;
    }
    return shape;
}

const LineRenderer::Mesh& LineRenderer::WorldMesh() {
    Shape shape = CurrentShape();
    if (meshRevision_ == positionsRevision_ && meshShape_ && *meshShape_ == shape) return mesh_;
    meshRevision_ = positionsRevision_;

    MeshBuilder out(mesh_);
    const Affine2D placement{shape.origin, shape.xAxis, shape.yAxis};
    const std::size_t count = positions_.size();
    // Drop repeated points, keeping each kept point's index for the per-segment texture modes.
    std::vector<Vector2> kept;
    std::vector<int> keptIndex;
    kept.reserve(count);
    keptIndex.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 p = placement.Apply(Vector2(positions_[i]));
        if (!kept.empty() && (p - kept.back()).sqrMagnitude() <= kCoincident * kCoincident) continue;
        kept.push_back(p);
        keptIndex.push_back(static_cast<int>(i));
    }
    if (!kept.empty()) {
        std::vector<float> along(kept.size(), 0.0f);
        for (std::size_t i = 1; i < kept.size(); ++i) along[i] = along[i - 1] + Vector2::Distance(kept[i - 1], kept[i]);
        const float length = along.back();
        const float tileWidth = std::fabs(shape.startWidth) > 1e-6f ? std::fabs(shape.startWidth) : 1.0f;
        const float lastIndex = static_cast<float>(std::max<std::size_t>(count - 1, 1));
        std::vector<Point> points(kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const float t = length > 0 ? along[i] / length : 0.0f;
            float u = t;
            switch (shape.mode) {
                case LineTextureMode::Stretch: break;
                case LineTextureMode::Tile: u = along[i] / tileWidth; break;
                case LineTextureMode::DistributePerSegment: u = static_cast<float>(keptIndex[i]) / lastIndex; break;
                case LineTextureMode::RepeatPerSegment: u = static_cast<float>(keptIndex[i]); break;
            }
            points[i] = {kept[i], u, 0.5f * std::fabs(Mathf::LerpUnclamped(shape.startWidth, shape.endWidth, t)),
                         colorGradient.Evaluate(t)};
        }
        if (points.size() == 1) BuildDot(out, points.front(), shape.caps);
        else BuildStrip(out, points, shape.caps, shape.corners);
    }
    meshShape_ = std::move(shape);
    return mesh_;
}

Bounds LineRenderer::bounds() const {
    const float z = transform() ? transform()->position().z : 0.0f;
    if (positions_.empty()) return {{0, 0, z}, Vector3::zero()};
    const Affine2D placement = useWorldSpace || !transform() ? Affine2D{} : Affine2D::Of(*transform());
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector3& p : positions_) {
        const Vector2 world = placement.Apply(Vector2(p));
        lo = Vector2::Min(lo, world);
        hi = Vector2::Max(hi, world);
    }
    const float pad = 0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier);
    return Bounds::FromMinMax({lo.x - pad, lo.y - pad, z}, {hi.x + pad, hi.y + pad, z});
}

void LineRenderer::Draw(DrawTarget& target, const Camera& camera) {
    const Mesh& mesh = WorldMesh();
    if (mesh.indices.empty()) return;
    const ScreenProjection screen = camera.projection();
    const Color tint = ResolveColor(Color::white());
    projected_.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex2D& v = mesh.vertices[i];
        projected_[i] = {screen.Apply(v.position), v.color * tint, v.uv};
    }
    target.DrawGeometry(ResolveTexture(nullptr), projected_, mesh.indices);
}

}  // namespace engine
