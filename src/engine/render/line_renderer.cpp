// LineRenderer. Contents: the mesh builder and the dot and strip meshes (caps, corners); the
// positions and colours a script sets; the world-space mesh and its bounds, rebuilt only when the
// shape changed; the screen-space stroke handed to the draw target; Draw.

#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/affine2d.h"
#include "engine/render/draw_stamp.h"
#include "platform/console.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"

namespace engine {

namespace {

// The longest mitre tip in half widths; BuildStrip cuts off corners whose tip would reach farther.
constexpr float kMitreLimit = kStrokeMitreLimit;
// A distance in the placed line's units; it is squared where it is compared with squared lengths.
constexpr float kCoincident = 1e-6f;

// Turns counterclockwise when y points up, the sense in which BuildStrip counts left turns as
// positive.
Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

class MeshBuilder {
public:
    // Starting a builder throws away what the mesh held, so one builder must make the whole mesh.
    explicit MeshBuilder(LineRenderer::Mesh& mesh) : mesh_(mesh) {
        mesh_.vertices.clear();
        mesh_.indices.clear();
    }
    int Add(Vector2 position, const Color& color, float u, float v) {
        mesh_.vertices.push_back({position, color, {u, v}});
        // The new vertex's index, which Triangle and Fan take to refer to it.
        return static_cast<int>(mesh_.vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
    // A fan around `center` from vertex `first` to vertex `last`, sweeping `from` by `sweep`
    // radians with `steps` vertices between them.
    void Fan(int center, int first, int last, Vector2 from, float sweep, int steps, float radius) {
        // A copy, because Add may move the vertices to new memory while the loop runs.
        const Vertex2D c = mesh_.vertices[static_cast<std::size_t>(center)];
        int previous = first;
        for (int j = 1; j <= steps; ++j) {
            // The sweep is split into steps + 1 equal parts, and the last part ends at the given
            // vertex instead of a new one. A half turn with 3 steps puts vertices at 45, 90 and
            // 135 degrees.
            const Vector2 offset =
                Rotate(from, sweep * static_cast<float>(j) / static_cast<float>(steps + 1));
            // The rim vertices take the centre's texture coordinates, so the texture does not vary
            // between them and the centre.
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
    float u;  // texture coordinate along the line
    float halfWidth;
    Color color;
};

// A line whose points all fall together has no direction, so it becomes a square without caps, or
// a polygon close to a circle with them.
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
    // At least 8 sides, so few cap vertices still look round: 1 cap vertex would give 4 and gets
    // 8, while 5 give 12.
    const int sides = std::max(2 * (caps + 1), 8);
    const int first = out.Add(p.position + Vector2(r, 0), p.color, 1, 0.5f);
    int previous = first;
    for (int i = 1; i < sides; ++i) {
        const float angle = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        const Vector2 offset(std::cos(angle), std::sin(angle));
        const int next =
            out.Add(p.position + offset * r, p.color, 0.5f + 0.5f * offset.x, 0.5f + 0.5f * offset.y);
        out.Triangle(center, previous, next);
        previous = next;
    }
    // Closes the ring on the first rim vertex instead of adding a second one at the same place.
    out.Triangle(center, previous, first);
}

// Needs at least two points, with no two neighbours at the same place: the count of segments is
// one less than the points, and each needs a direction. WorldMesh drops repeated points and sends
// a single one to BuildDot.
void BuildStrip(MeshBuilder& out, const std::vector<Point>& points, int caps, int corners) {
    const std::size_t segments = points.size() - 1;
    struct SegmentEnds {
        int startLeft, startRight, endLeft, endRight;
        Vector2 direction, normal;
    };
    // Kept for the second pass, since a join needs the corners of the segments on both sides of
    // it.
    std::vector<SegmentEnds> ends(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        const Vector2 d = (b.position - a.position).normalized();
        // The direction turned left by a quarter: (1, 0) gives (0, 1). Left corners get the
        // texture's v of 1, right ones 0.
        const Vector2 n(-d.y, d.x);
        SegmentEnds& e = ends[i];
        e.direction = d;
        e.normal = n;
        // Each segment has four vertices of its own, so at a bend two segments overlap on the
        // inside and leave a wedge open on the outside.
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
        // The cross product gives the side of the turn and the dot product whether it goes back on
        // itself. Going right and then up gives cross 1 and dot 0, a left turn of 90 degrees.
        const float cross = in.direction.x * outgoing.direction.y - in.direction.y * outgoing.direction.x;
        const float dot = Vector2::Dot(in.direction, outgoing.direction);
        // A full reversal has no cross product either, but its negative dot keeps it from being
        // taken for a straight line.
        if (std::fabs(cross) < 1e-6f && dot > 0) continue;  // straight on: the ends meet exactly
        const float turn = std::atan2(cross, dot);          // left turns positive
        const bool left = turn >= 0;
        // The outside of a left turn is the right side, hence the negated normals. For right and
        // then up these are (0, -1) and (1, 0).
        const Vector2 outer0 = left ? -in.normal : in.normal;
        const Vector2 outer1 = left ? -outgoing.normal : outgoing.normal;
        const int from = left ? in.endRight : in.endLeft;
        const int to = left ? outgoing.startRight : outgoing.startLeft;
        const Point& p = points[k];
        const int center = out.Add(p.position, p.color, p.u, 0.5f);
        if (corners > 0) {
            // Turning outer0 by the turn angle gives outer1, so the fan ends just at the vertex
            // `to`.
            out.Fan(center, from, to, outer0, turn, corners, p.halfWidth);
            continue;
        }
        const Vector2 tipDirection = (outer0 + outer1).normalized();
        // The cosine of half the turn. The tip lies at the half width divided by it: at a right
        // angle it is about 0.707, so the tip is about 1.41 half widths out.
        const float cosHalf = Vector2::Dot(tipDirection, outer1);
        // Near a reversal the cosine approaches 0 and the tip would run off without limit; past
        // the limit the corner is cut flat by one triangle.
        if (cosHalf > 1 / kMitreLimit) {
            const int tip = out.Add(p.position + tipDirection * (p.halfWidth / cosHalf), p.color, p.u,
                                    left ? 0.0f : 1.0f);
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
    // From the left normal a positive half turn passes through the backward direction, so the cap
    // bulges away from the line. The end cap starts at the right side for the same reason and
    // passes through the forward direction.
    out.Fan(startCenter, head.startLeft, head.startRight, head.normal, Mathf::PI, caps, first.halfWidth);
    const Point& last = points.back();
    const SegmentEnds& tail = ends.back();
    const int endCenter = out.Add(last.position, last.color, last.u, 0.5f);
    out.Fan(endCenter, tail.endRight, tail.endLeft, -tail.normal, Mathf::PI, caps, last.halfWidth);
}

// With both ends given, std::equal also finds lists of different lengths unequal.
bool SameKeys(const std::vector<GradientColorKey>& a, const std::vector<GradientColorKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.time == y.time && x.color == y.color; });
}
bool SameKeys(const std::vector<GradientAlphaKey>& a, const std::vector<GradientAlphaKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.time == y.time && x.alpha == y.alpha; });
}

}  // namespace

// Compares the gradient's keys by value and leaves keysId out, so equal keys under another id are
// still the same shape. HasShape does the reverse to stay cheap.
bool LineRenderer::Shape::operator==(const Shape& o) const {
    return startWidth == o.startWidth && endWidth == o.endWidth && caps == o.caps && corners == o.corners &&
           mode == o.mode && worldSpace == o.worldSpace && origin == o.origin && xAxis == o.xAxis &&
           yAxis == o.yAxis && gradientMode == o.gradientMode && SameKeys(colorKeys, o.colorKeys) &&
           SameKeys(alphaKeys, o.alphaKeys);
}

void LineRenderer::SetPositionCount(int count) {
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    // Points below both the old and the new size survive, so the change starts at the smaller one:
    // going from 5 to 8 points or from 8 to 5 both give 5. Earlier changes not yet drawn keep
    // their lower index.
    firstChanged_ = std::min({firstChanged_, size, positions_.size()});
    positions_.resize(size);
    ++positionsRevision_;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer::SetPosition: index " + std::to_string(index) + " is outside 0.." +
                        std::to_string(positionCount() - 1));
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
    // Only ever lowered here; ScreenStroke raises it again once it has taken the changes in.
    firstChanged_ = std::min(firstChanged_, static_cast<std::size_t>(index));
    ++positionsRevision_;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a wrong index is answered with zero and without a log.
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    // Finds how far the old and new lists agree, so a caller that passes the whole line with
    // points added is seen as growing. Ten old points followed by two new ones give 10. It must
    // run before the old list is replaced.
    const auto same = std::mismatch(positions_.begin(), positions_.end(), positions.begin(), positions.end());
    firstChanged_ = std::min(firstChanged_, static_cast<std::size_t>(same.first - positions_.begin()));
    positions_ = std::move(positions);
    ++positionsRevision_;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    // Opacity has keys of its own in the gradient, so each colour's alpha is passed a second time.
    colorGradient.SetKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

// A snapshot of what the meshes depend on besides the positions. Widths are stored already
// multiplied, so width 2 times 0.5 is the same shape as 1 times 1. A world-space line, or one
// without a transform, keeps the placement that leaves points where they are.
LineRenderer::Shape LineRenderer::CurrentShape() const {
    Shape shape{startWidth * widthMultiplier,
                endWidth * widthMultiplier,
                numCapVertices,
                numCornerVertices,
                textureMode,
                useWorldSpace,
                {0, 0},
                {1, 0},
                {0, 1},
                colorGradient.colorKeys(),
                colorGradient.alphaKeys(),
                colorGradient.mode,
                colorGradient.keysId()};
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
    // The revision stands for the positions, so they need not be compared one by one. The camera
    // and tint are not part of the test because Draw applies them afterwards.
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
        // Measured from the last kept point, not the last one given, so a series of tiny steps
        // still adds a point once it has moved far enough.
        if (!kept.empty() && (p - kept.back()).sqrMagnitude() <= kCoincident * kCoincident) continue;
        kept.push_back(p);
        keptIndex.push_back(static_cast<int>(i));
    }
    if (!kept.empty()) {
        // The distance along the line up to each kept point; legs of 3 and 4 give 0, 3 and 7.
        std::vector<float> along(kept.size(), 0.0f);
        for (std::size_t i = 1; i < kept.size(); ++i)
            along[i] = along[i - 1] + Vector2::Distance(kept[i - 1], kept[i]);
        const float length = along.back();
        // A start width near zero would make the tiles endlessly small, so one unit stands in; a
        // negative width counts by its size.
        const float tileWidth = std::fabs(shape.startWidth) > 1e-6f ? std::fabs(shape.startWidth) : 1.0f;
        // Counted over all positions, dropped ones included; at least 1, so that a single position
        // does not divide by zero.
        const float lastIndex = static_cast<float>(std::max<std::size_t>(count - 1, 1));
        std::vector<Point> points(kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // The length is 0 when just one point was kept; it then takes the colour and width of
            // the start.
            const float t = length > 0 ? along[i] / length : 0.0f;
            float u = t;
            switch (shape.mode) {
                case LineTextureMode::Stretch:
                    break;
                case LineTextureMode::Tile:
                    u = along[i] / tileWidth;
                    break;
                case LineTextureMode::DistributePerSegment:
                    // Uses the index before dropping: of five positions with the third dropped,
                    // the rest get 0, 0.25, 0.75 and 1.
                    u = static_cast<float>(keptIndex[i]) / lastIndex;
                    break;
                case LineTextureMode::RepeatPerSegment:
                    u = static_cast<float>(keptIndex[i]);
                    break;
            }
            points[i] = {kept[i], u,
                         0.5f * std::fabs(Mathf::LerpUnclamped(shape.startWidth, shape.endWidth, t)),
                         colorGradient.Evaluate(t)};
        }
        if (points.size() == 1)
            BuildDot(out, points.front(), shape.caps);
        else
            BuildStrip(out, points, shape.caps, shape.corners);
    }
    // Moved only now, since the mesh above is built from it.
    meshShape_ = std::move(shape);
    return mesh_;
}

// Keeps the last result beside the values it came from. Culling asks for this without building a
// mesh, so the bounds come from the raw positions with a margin for the width.
Bounds LineRenderer::bounds() const {
    const Transform* t = transform();
    const bool local = !useWorldSpace && t;
    // A world-space line's transform gives only the depth of its bounds, which culling never
    // reads: it is taken when the points or widths change, not walked up the hierarchy each frame.
    const bool sameWorldLine =
        !local && bounds_ && bounds_->first.worldSpace && bounds_->first.revision == positionsRevision_ &&
        bounds_->first.startWidth == startWidth && bounds_->first.endWidth == endWidth &&
        bounds_->first.widthMultiplier == widthMultiplier;
    if (sameWorldLine) return bounds_->second;
    // For a local line the origin places the points; for a world-space one just its z is used, as
    // depth.
    const Vector3 origin = !t ? Vector3::zero() : local ? t->TransformPoint(Vector3::zero()) : t->position();
    // The axes are taken as differences of transformed points, so a turn or scaling anywhere up
    // the hierarchy shows in them and makes the stored bounds out of date.
    const BoundsFrom from{positionsRevision_,
                          !local,
                          origin,
                          local ? t->TransformPoint(Vector3::right()) - origin : Vector3::zero(),
                          local ? t->TransformPoint(Vector3::up()) - origin : Vector3::zero(),
                          startWidth,
                          endWidth,
                          widthMultiplier};
    if (bounds_ && bounds_->first == from) return bounds_->second;
    const float z = t ? (local ? t->position().z : origin.z) : 0.0f;
    // Without points the bounds have no size and sit at x and y 0.
    Bounds result{{0, 0, z}, Vector3::zero()};
    if (!positions_.empty()) {
        const Affine2D placement =
            local ? Affine2D{Vector2(origin), Vector2(from.xAxis), Vector2(from.yAxis)} : Affine2D{};
        Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
        for (const Vector3& p : positions_) {
            const Vector2 world = placement.Apply(Vector2(p));
            lo = Vector2::Min(lo, world);
            hi = Vector2::Max(hi, world);
        }
        // Half of the wider end, on all sides. The transform's scale is left out, as the widths do
        // not take it in the meshes either.
        const float pad =
            0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier);
        result = Bounds::FromMinMax({lo.x - pad, lo.y - pad, z}, {hi.x + pad, hi.y + pad, z});
    }
    bounds_.emplace(from, result);
    return result;
}

// Must cover the same fields as CurrentShape fills in: one left out here would let ScreenStroke
// return an old stroke. The widths are multiplied just as there, so an unchanged line compares
// equal exactly.
bool LineRenderer::HasShape(const Shape& shape) const {
    if (shape.startWidth != startWidth * widthMultiplier || shape.endWidth != endWidth * widthMultiplier ||
        shape.caps != numCapVertices || shape.corners != numCornerVertices || shape.mode != textureMode ||
        shape.worldSpace != useWorldSpace || shape.gradientMode != colorGradient.mode ||
        shape.keysId != colorGradient.keysId()) {
        return false;
    }
    // For a world-space line the stored shape is world-space too, as tested above, so both have
    // the fixed placement and there is nothing more to compare.
    if (useWorldSpace || !transform()) return true;
    const Affine2D placement = Affine2D::Of(*transform());
    return shape.origin == placement.origin && shape.xAxis == placement.xAxis &&
           shape.yAxis == placement.yAxis;
}

// Returns the stored stroke while line, view and tint hold still, and rebuilds it otherwise. The
// reference is to a member, which the next rebuild overwrites. A rebuild works out how the new
// stroke relates to the old one first, since it then writes over the old points and ids.
const StrokeGeometry& LineRenderer::ScreenStroke(const ScreenProjection& projection, const Color& tint) {
    const bool sameProjection = strokeProjection_.origin == projection.origin &&
                                strokeProjection_.xAxis == projection.xAxis &&
                                strokeProjection_.yAxis == projection.yAxis;
    const bool sameView = sameProjection && strokeTint_ == tint;
    static std::uint64_t nextOwner = 0;
    // 0 means the line has no number yet; the counter is shared by all lines and the first number
    // is 1.
    if (owner_.value == 0) owner_.value = ++nextOwner;
    // A copy of a line starts with the stroke of its original, which is not its own.
    const bool own = stroke_.owner == owner_.value;
    // Checked without copying the shape: this runs for every line in every frame.
    if (own && sameView && strokeRevision_ == positionsRevision_ && strokeShape_ && HasShape(*strokeShape_)) {
        // The view held still for a frame: whatever moved has settled.
        if (strokeFrame_ != Time::frameCount() && stroke_.moving) {
            // The id stays, but the recorder's key holds the flag as well: id 7 goes from 15 to
            // 14, so the stroke is drawn once more in its settled look.
            stroke_.moving = false;
            // DrawStamp includes this count; without the step a world-space line would seem to
            // have kept still and its moving look could be repeated.
            ++strokeChanges_;
        }
        return stroke_;
    }
    ++strokeChanges_;
    Shape shape = CurrentShape();
    // Two different questions: sameLook holds the view and style fixed but lets the points change,
    // while sameContent holds points and style fixed but lets the view change.
    const bool sameLook = own && strokeShape_ && *strokeShape_ == shape && sameView;
    const bool sameContent = own && strokeShape_ && *strokeShape_ == shape && strokeTint_ == tint &&
                             strokeRevision_ == positionsRevision_ && stroke_.id != 0;
    stroke_.owner = owner_.value;
    static std::uint64_t nextShape = 0;
    // The shape id outlives a change of view alone, while the stroke's id below is new at each
    // rebuild.
    if (!sameContent) stroke_.shapeId = ++nextShape;
    // Moving: the view changed since an earlier frame. A second camera seeing the line otherwise
    // in the same frame is no motion.
    const int frame = Time::frameCount();
    // Compares with the frame of the last rebuild, so it must come before that frame is
    // overwritten on the next line.
    stroke_.moving = sameContent && !sameProjection && strokeFrame_ != frame;
    strokeFrame_ = frame;
    stroke_.origin = projection.origin;
    stroke_.xAxis = projection.xAxis;
    stroke_.yAxis = projection.yAxis;

    // A line of one colour and width whose first points stayed changes only around the rest.
    const auto& colors = shape.colorKeys;
    const auto& alphas = shape.alphaKeys;
    // Colour and width follow the fraction of the length, so adding to a line shifts them at the
    // old points too: a point 3 along is at 0.5 of a length of 6 but at 0.25 of 12. Only when
    // neither varies do the old points keep their look.
    const bool oneColor = std::all_of(colors.begin(), colors.end(),
                                      [&](const auto& k) { return k.color == colors.front().color; }) &&
                          std::all_of(alphas.begin(), alphas.end(),
                                      [&](const auto& k) { return k.alpha == alphas.front().alpha; });
    const bool tailOnly = sameLook && oneColor && shape.startWidth == shape.endWidth && stroke_.id != 0;
    // Called twice, on the old points and then on the new, adding to the same rectangle, so it
    // covers both what disappears and what appears.
    const auto tailBounds = [this](Rect& out, bool& any) {
        // From the last point before the first that changed.
        std::size_t from = 0;
        // Kept points are matched to positions through strokeIndex_. With points 0 to 4 kept and
        // position 3 the first changed, this stops at 3 and the bounds start at point 2, as the
        // segment from 2 to 3 and the join at 2 change too.
        while (from < strokeIndex_.size() && static_cast<std::size_t>(strokeIndex_[from]) < firstChanged_)
            ++from;
        for (std::size_t i = from > 0 ? from - 1 : 0; i < stroke_.points.size(); ++i) {
            const Vector2 p = stroke_.points[i].position;
            out = any ? Rect::MinMaxRect(std::fmin(out.xMin(), p.x), std::fmin(out.yMin(), p.y),
                                         std::fmax(out.xMax(), p.x), std::fmax(out.yMax(), p.y))
                      : Rect(p.x, p.y, 0, 0);
            any = true;
        }
    };
    Rect changed;
    bool anyChanged = false;
    // Must run before the points and their indices are cleared below.
    if (tailOnly) tailBounds(changed, anyChanged);
    // Read before the new id replaces it.
    const std::uint64_t previousId = stroke_.id;

    static std::uint64_t nextId = 0;
    // A new id for each rebuild, because the recorder takes an equal id for equal content and does
    // not look at the points.
    stroke_.id = ++nextId;
    stroke_.points.clear();
    strokeIndex_.clear();
    stroke_.roundCaps = shape.caps > 0;
    stroke_.roundJoins = shape.corners > 0;
    const Affine2D placement{shape.origin, shape.xAxis, shape.yAxis};
    // The square root of the area one world unit square covers on screen: axes 100 pixels long at
    // right angles give 100, so a width of 0.2 has a half width of 10 pixels. Axes of unequal
    // length give one scale between the two.
    const float scale = std::sqrt(
        std::fabs(projection.xAxis.x * projection.yAxis.y - projection.xAxis.y * projection.yAxis.x));
    std::vector<Vector2> kept;
    kept.reserve(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const Vector2 p = placement.Apply(Vector2(positions_[i]));
        // Tested before projecting, by the same rule as WorldMesh, so zooming does not change
        // which points are kept.
        if (!kept.empty() && (p - kept.back()).sqrMagnitude() <= kCoincident * kCoincident) continue;
        kept.push_back(p);
        strokeIndex_.push_back(static_cast<int>(i));
    }
    float length = 0;
    // The whole length is needed before the first point's successor can be given its fraction,
    // hence a pass of its own.
    for (std::size_t i = 1; i < kept.size(); ++i) length += Vector2::Distance(kept[i - 1], kept[i]);
    float along = 0;
    float reach = 0;
    Rect bounds;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) along += Vector2::Distance(kept[i - 1], kept[i]);
        const float t = length > 0 ? along / length : 0.0f;
        const float halfWidth =
            0.5f * std::fabs(Mathf::LerpUnclamped(shape.startWidth, shape.endWidth, t)) * scale;
        const Vector2 at = projection.Apply(kept[i]);
        // The tint is baked into the points, which is why a new tint forces a rebuild.
        stroke_.points.push_back({at, halfWidth, colorGradient.Evaluate(t) * tint});
        bounds = i == 0 ? Rect(at.x, at.y, 0, 0)
                        : Rect::MinMaxRect(std::fmin(bounds.xMin(), at.x), std::fmin(bounds.yMin(), at.y),
                                           std::fmax(bounds.xMax(), at.x), std::fmax(bounds.yMax(), at.y));
        reach = std::max(reach, halfWidth);
    }
    // Mitre tips reach past the half width; a pixel is touched from a pixel away.
    reach = reach * (stroke_.roundJoins ? 1.0f : kStrokeMitreLimit) + 1;
    // The same margin serves the whole stroke and its changed part, so joins and caps at the edge
    // of the change are covered too. With round joins a half width of 10 pixels gives 11.
    const auto grow = [reach](const Rect& r) {
        return Rect(r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach);
    };
    stroke_.bounds = grow(bounds);
    // Now over the new points, and before firstChanged_ is reset below, which would leave it
    // nothing but the last point.
    if (tailOnly) tailBounds(changed, anyChanged);
    // 0 tells the recorder that this stroke follows no other, so its whole box counts as changed.
    stroke_.previousId = tailOnly ? previousId : 0;
    stroke_.changedBounds = anyChanged ? grow(changed) : Rect{};

    // Past the last point: nothing has changed since this stroke. The setters lower it from here.
    firstChanged_ = positions_.size();
    strokeRevision_ = positionsRevision_;
    // The shape, view and tint stored here are what the next call tests against, so they must be
    // those the stroke was built from.
    strokeShape_ = std::move(shape);
    strokeProjection_ = projection;
    strokeTint_ = tint;
    return stroke_;
}

// Equal stamps from one frame to the next mean drawing again would give the same, and 0 means it
// cannot tell. A setting that affects the drawing must go in here or its change would be missed.
std::uint64_t LineRenderer::DrawStamp() const {
    // A transform moves with its parents, which no field here shows.
    if (!useWorldSpace) return 0;
    // A material that cannot tell makes the line unable to tell either.
    const std::uint64_t material = MaterialStamp();
    if (material == 0) return 0;
    StampHasher stamp;
    // The line's own address keeps two lines with equal settings apart.
    stamp.Pointer(this)
        .Word(material)
        .Word(positionsRevision_)
        .Float(startWidth)
        .Float(endWidth)
        .Float(widthMultiplier);
    stamp.Word(static_cast<std::uint64_t>(numCapVertices))
        .Word(static_cast<std::uint64_t>(numCornerVertices));
    stamp.Word(static_cast<std::uint64_t>(textureMode)).Word(static_cast<std::uint64_t>(colorGradient.mode));
    // The stroke last drawn, which the pipeline may record again, changes only with strokeChanges_.
    return stamp.Word(colorGradient.keysId()).Word(strokeChanges_).value();
}

// Draws a textured line as triangles and a plain one as a stroke that the target shapes itself.
// The line must live until a recorded frame is replayed, since a recorder keeps the stroke by
// reference.
void LineRenderer::Draw(DrawTarget& target, const Camera& camera) {
    const Color tint = ResolveColor(Color::white());
    if (const Texture* texture = ResolveTexture(nullptr)) {
        // A textured line keeps its mesh: the texture runs along it and across it.
        const Mesh& mesh = WorldMesh();
        // A line without positions has no triangles.
        if (mesh.indices.empty()) return;
        const ScreenProjection screen = camera.projection();
        // The mesh stays in world space and is projected into a buffer of its own, so a moving
        // camera costs a pass over the vertices but no rebuild. The tint goes in here for the same
        // reason.
        projected_.resize(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vertex2D& v = mesh.vertices[i];
            projected_[i] = {screen.Apply(v.position), v.color * tint, v.uv};
        }
        target.DrawGeometry(texture, projected_, mesh.indices);
        return;
    }
    const StrokeGeometry& stroke = ScreenStroke(camera.projection(), tint);
    // A line without positions gives an empty stroke, which is not passed on.
    if (!stroke.points.empty()) target.DrawStroke(stroke);
}

}  // namespace engine
