/*
 * Turns a stroke's points into triangles, appended to the caller's vertex and index lists. Each
 * pair of neighbouring points becomes a quad, and round caps and joins are discs laid over the
 * ends and the inner points. Indices count from the current end of the vertex list, so several
 * strokes can share the same lists.
 */
#include <cmath>

#include "platform/render/draw_target.h"

namespace engine {

namespace {
void AddSegment(const StrokePoint& a, const StrokePoint& b, std::vector<Vertex2D>& vertices,
                std::vector<int>& indices) {
    const Vector2 along = b.position - a.position;
    const float length = along.magnitude();
    // Coincident points have no direction, and dividing by their length would give NaN.
    if (length <= 0) return;
    // The direction turned a quarter to the left: from (0, 0) to (3, 4) the normal is (-0.8, 0.6).
    // Each end uses its own half width and colour, so a segment can taper and blend.
    const Vector2 normal{-along.y / length, along.x / length};
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({a.position + normal * a.halfWidth, a.color, {}});
    vertices.push_back({a.position - normal * a.halfWidth, a.color, {}});
    vertices.push_back({b.position - normal * b.halfWidth, b.color, {}});
    vertices.push_back({b.position + normal * b.halfWidth, b.color, {}});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void AddDisc(const StrokePoint& p, std::vector<Vertex2D>& vertices, std::vector<int>& indices) {
    constexpr int kSides = 12;
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back({p.position, p.color, {}});
    for (int k = 0; k < kSides; ++k) {
        const float angle = 2 * Mathf::PI * static_cast<float>(k) / kSides;
        vertices.push_back(
            {p.position + Vector2{std::cos(angle), std::sin(angle)} * p.halfWidth, p.color, {}});
        // The modulo closes the fan: for k = 11 the last rim index is centre + 1 again.
        indices.insert(indices.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % kSides});
    }
}
}  // namespace

void TriangulateStroke(const StrokeGeometry& stroke, std::vector<Vertex2D>& vertices,
                       std::vector<int>& indices) {
    const auto& points = stroke.points;
    // Adding to i, not subtracting from size(), keeps an empty stroke from wrapping around. A
    // single point makes no segment but can still get a cap.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        AddSegment(points[i], points[i + 1], vertices, indices);
    if (!stroke.roundCaps && !stroke.roundJoins) return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool end = i == 0 || i + 1 == points.size();
        if (end ? stroke.roundCaps : stroke.roundJoins) AddDisc(points[i], vertices, indices);
    }
}

}  // namespace engine
