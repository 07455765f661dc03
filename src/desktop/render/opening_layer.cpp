#include "desktop/render/opening_layer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace desktop {

namespace {
using Kind = OpeningCall::Kind;

bool SameColor(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool SameRect(const std::optional<engine::Rect>& a, const std::optional<engine::Rect>& b) {
    if (!a || !b) return !a && !b;
    return *a == *b;
}
// Everything but where the call lands.
bool SameButPlace(const OpeningCall& a, const OpeningCall& b) {
    if (a.kind != b.kind || !SameRect(a.clip, b.clip)) return false;
    switch (a.kind) {
        case Kind::Clear:
            return SameColor(a.color, b.color);
        case Kind::Stroke:
            // A stroke's content whatever the view: a new stroke, an undo or an edit changes it.
            return a.shapeId != 0 && a.owner == b.owner && a.shapeId == b.shapeId;
        case Kind::Geometry:
            break;
    }
    return a.texture == b.texture && a.serial == b.serial && a.revision == b.revision &&
           a.filter == b.filter && a.wrap == b.wrap && a.positionCount == b.positionCount && a.look == b.look;
}

// Everything of a geometry but its positions, as one hash (of the values' bits, word by word).
std::uint64_t Look(const std::vector<engine::Vertex2D>& vertices, const std::vector<int>& indices) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    const auto mix = [&h](std::uint32_t word) { h = (h ^ word) * 0xff51afd7ed558ccdull; };
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (const engine::Vertex2D& v : vertices) {
        mix(bits(v.uv.x)), mix(bits(v.uv.y));
        mix(bits(v.color.r)), mix(bits(v.color.g)), mix(bits(v.color.b)), mix(bits(v.color.a));
    }
    for (const int i : indices) mix(static_cast<std::uint32_t>(i));
    return h ^ (h >> 29);
}

// Whether both land alike when they land alike, whatever else changed (a fill, another picture,
// a stroke drawn on): what moved with the view is told by where the calls land alone.
bool Comparable(const OpeningCall& a, const OpeningCall& b) {
    if (a.kind != b.kind || !SameRect(a.clip, b.clip)) return false;
    if (a.kind == Kind::Stroke) return a.owner == b.owner;
    return a.positionCount == b.positionCount;
}

struct Extent {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    void Add(engine::Vector2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    void Join(const Extent& e) { Add(engine::Vector2{e.x0, e.y0}), Add(engine::Vector2{e.x1, e.y1}); }
    bool empty() const { return x0 > x1; }
};
// A call's positions, in the opening that holds it.
struct Placed {
    const OpeningCall& call;
    const std::vector<engine::Vector2>& positions;
    engine::Vector2 at(std::size_t i) const { return positions[call.firstPosition + i]; }
};
Extent Around(const Placed& placed) {
    const OpeningCall& call = placed.call;
    Extent e;
    if (call.kind == Kind::Stroke) {
        e.Add(call.bounds.min());
        e.Add(call.bounds.max());
    }
    for (std::size_t i = 0; i < call.positionCount; ++i) e.Add(placed.at(i));
    return e;
}

// The one scale and offset that carry `kept`'s positions to `now`'s, from this call alone.
std::optional<OpeningPlacement> PlacementOf(const Placed& nowPlaced, const Placed& keptPlaced) {
    const OpeningCall &now = nowPlaced.call, &kept = keptPlaced.call;
    if (now.kind == Kind::Stroke) {
        const float before = kept.xAxis.magnitude(), after = now.xAxis.magnitude();
        if (!(before > 0) || !(after > 0)) return std::nullopt;
        const float k = after / before;
        return OpeningPlacement{k, now.origin.x - k * kept.origin.x, now.origin.y - k * kept.origin.y};
    }
    if (now.kind != Kind::Geometry) return std::nullopt;
    const Extent a = Around(nowPlaced), b = Around(keptPlaced);
    const float wide = b.x1 - b.x0, tall = b.y1 - b.y0;
    if (!(wide > 0) || !(tall > 0)) return std::nullopt;
    const float k = (a.x1 - a.x0) / wide;
    if (!(k > 0) || std::fabs((a.y1 - a.y0) / tall - k) > 1e-3f * k) return std::nullopt;
    return OpeningPlacement{k, a.x0 - k * b.x0, a.y0 - k * b.y0};
}

// Whether every position of `kept` lands on `now`'s: a picture that kept its place on the screen
// (a cursor over the page) is not the view moving.
bool Follows(const Placed& nowPlaced, const Placed& keptPlaced, const OpeningPlacement& placed) {
    const OpeningCall &now = nowPlaced.call, &kept = keptPlaced.call;
    const float k = placed.scale;
    const auto near = [&placed, k](engine::Vector2 a, engine::Vector2 b) {
        const float tolerance = 0.02f + 1e-5f * (std::fabs(a.x) + std::fabs(a.y));
        return std::fabs(a.x - (b.x * k + placed.dx)) <= tolerance &&
               std::fabs(a.y - (b.y * k + placed.dy)) <= tolerance;
    };
    switch (now.kind) {
        case Kind::Clear:
            return true;
        case Kind::Stroke: {
            const float tolerance = 1e-4f * now.xAxis.magnitude();
            return (now.xAxis - kept.xAxis * k).magnitude() <= tolerance &&
                   (now.yAxis - kept.yAxis * k).magnitude() <= tolerance && near(now.origin, kept.origin);
        }
        case Kind::Geometry:
            break;
    }
    for (std::size_t i = 0; i < now.positionCount; ++i) {
        if (!near(nowPlaced.at(i), keptPlaced.at(i))) return false;
    }
    return true;
}

// Whole pixels around `e`, one more each side for the edges' blending, inside the target.
engine::Rect PixelsAround(const Extent& e, int width, int height) {
    const float x0 = std::max(std::floor(e.x0) - 1, 0.0f), y0 = std::max(std::floor(e.y0) - 1, 0.0f);
    const float x1 = std::min(std::ceil(e.x1) + 1, static_cast<float>(width));
    const float y1 = std::min(std::ceil(e.y1) + 1, static_cast<float>(height));
    return engine::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}
// The calls that kept their place are drawn exactly, with all under and over them, in their box:
// worth it only while the box is small.
bool Small(const engine::Rect& box, int width, int height) {
    return 8 * box.width * box.height <= static_cast<float>(width) * static_cast<float>(height);
}
}  // namespace

bool Opening::Covers(const std::optional<engine::Rect>& clip, int width, int height) {
    return !clip || (clip->xMin() <= 0 && clip->yMin() <= 0 && clip->xMax() >= static_cast<float>(width) &&
                     clip->yMax() >= static_cast<float>(height));
}

bool Opening::Starts(const std::optional<engine::Rect>& clip, const engine::Color& color, int width,
                     int height) {
    return color.a >= 1.0f && Covers(clip, width, height);
}

void Opening::AddClear(const std::optional<engine::Rect>& clip, const engine::Color& color) {
    OpeningCall call;
    call.kind = Kind::Clear;
    call.clip = clip;
    call.color = color;
    calls.push_back(std::move(call));
}

void Opening::AddGeometry(const std::optional<engine::Rect>& clip, const engine::Texture* texture,
                          const std::vector<engine::Vertex2D>& vertices, const std::vector<int>& indices,
                          std::size_t drawing) {
    OpeningCall call;
    call.clip = clip;
    call.texture = texture;
    call.firstPosition = positions.size();
    call.positionCount = vertices.size();
    for (const engine::Vertex2D& v : vertices) positions.push_back(v.position);
    call.look = Look(vertices, indices);
    call.drawing = drawing;
    if (texture) {
        call.serial = texture->serial();
        call.revision = texture->revision();
        call.filter = texture->filterMode;
        call.wrap = texture->wrapMode;
    }
    calls.push_back(std::move(call));
}

void Opening::AddStroke(const std::optional<engine::Rect>& clip, const engine::StrokeGeometry& stroke,
                        std::size_t drawing) {
    OpeningCall call;
    call.kind = Kind::Stroke;
    call.clip = clip;
    call.owner = stroke.owner;
    call.shapeId = stroke.shapeId;
    call.origin = stroke.origin;
    call.xAxis = stroke.xAxis;
    call.yAxis = stroke.yAxis;
    call.bounds = stroke.bounds;
    call.drawing = drawing;
    calls.push_back(std::move(call));
}

namespace {
// The strokes' renderers among the calls.
std::unordered_set<std::uint64_t> Owners(const std::vector<OpeningCall>& calls) {
    std::unordered_set<std::uint64_t> owners;
    for (const OpeningCall& call : calls) {
        if (call.kind == Kind::Stroke) owners.insert(call.owner);
    }
    return owners;
}
// Whether `bounds` moved by `placed` lies outside `area` but for a margin: the bounds a stroke may
// touch are wider than those its renderer is culled by.
bool Outside(const engine::Rect& bounds, const OpeningPlacement& placed, const engine::Rect& area) {
    constexpr float kMargin = 16;
    const float k = placed.scale;
    return bounds.xMax() * k + placed.dx <= area.xMin() + kMargin ||
           bounds.xMin() * k + placed.dx >= area.xMax() - kMargin ||
           bounds.yMax() * k + placed.dy <= area.yMin() + kMargin ||
           bounds.yMin() * k + placed.dy >= area.yMax() - kMargin;
}
}  // namespace

// Both walk the calls of both openings in step. A stroke only one of them has is one the view
// brought in or took out of sight (its renderer culled), a new or an undone one.
std::optional<LayerPlan> Opening::PlanFrom(const Opening& before, int width, int height) const {
    LayerPlan plan;
    std::optional<OpeningPlacement> placed;
    std::vector<bool> follows;
    Extent others, othersAtEnd;
    bool pictures = false;
    const auto nowOwners = Owners(calls), keptOwners = Owners(before.calls);
    std::size_t i = 0, j = 0;
    OpeningCall none;  // past `before`'s calls: like none of this opening's
    none.kind = Kind::Clear;
    none.clip = engine::Rect(-1, -1, 0, 0);
    while (i < calls.size()) {
        const OpeningCall &now = calls[i], &kept = j < before.calls.size() ? before.calls[j] : none;
        if (!Comparable(now, kept)) {
            if (j < before.calls.size() && kept.kind == Kind::Stroke && !nowOwners.contains(kept.owner)) {
                ++j;
                continue;
            }
            // Drawn now as it is, in the layer.
            if (now.kind == Kind::Stroke && !keptOwners.contains(now.owner)) {
                follows.push_back(true);
                pictures = true;
                plan.end = ++i;
                othersAtEnd = others;
                continue;
            }
            break;
        }
        ++i, ++j;
        const Placed nowPlaced{now, positions}, keptPlaced{kept, before.positions};
        if (!placed && now.kind != Kind::Clear) placed = PlacementOf(nowPlaced, keptPlaced);
        const bool alike = now.kind == Kind::Clear || (placed && Follows(nowPlaced, keptPlaced, *placed));
        follows.push_back(alike);
        if (!alike) {
            others.Join(Around(nowPlaced));
            if (!Small(PixelsAround(others, width, height), width, height)) break;
            continue;
        }
        pictures = pictures || now.kind != Kind::Clear;
        plan.end = i;
        othersAtEnd = others;
    }
    if (!pictures) return std::nullopt;
    follows.resize(plan.end);
    plan.follows = std::move(follows);
    plan.placed = placed.value_or(OpeningPlacement{1, 0, 0});
    if (!othersAtEnd.empty()) plan.others = PixelsAround(othersAtEnd, width, height);
    return plan;
}

std::optional<LayerPlan> Opening::PlanLike(const Opening& kept, const LayerPlan& plan, int width,
                                           int height) const {
    std::optional<OpeningPlacement> placed;
    LayerPlan like;
    Extent others;
    const auto nowOwners = Owners(calls), keptOwners = Owners(kept.calls);
    const engine::Rect target(0, 0, static_cast<float>(width), static_cast<float>(height));
    // A stroke the layer's view did not show lands outside it: drawn around it.
    const auto appeared = [&](const OpeningCall& call) {
        return call.kind == Kind::Stroke && !keptOwners.contains(call.owner) &&
               Outside(call.bounds, {1, 0, 0},
                       engine::Rect(placed->dx, placed->dy, placed->scale * target.width,
                                    placed->scale * target.height));
    };
    std::size_t i = 0, j = 0;
    while (j < plan.end) {
        if (i == calls.size()) return std::nullopt;
        const OpeningCall &now = calls[i], &before = kept.calls[j];
        if (!SameButPlace(now, before)) {
            // Out of sight now, or not in the layer's sight then: else a stroke undone or added.
            if (placed && before.kind == Kind::Stroke && !nowOwners.contains(before.owner) &&
                Outside(before.bounds, *placed, target)) {
                ++j;
                continue;
            }
            if (placed && appeared(now)) {
                like.follows.push_back(false);
                ++i;
                continue;
            }
            return std::nullopt;
        }
        const bool alike = plan.follows[j];
        like.follows.push_back(alike);
        ++i, ++j;
        if (!alike) {
            others.Join(Around(Placed{now, positions}));
            continue;
        }
        if (now.kind == Kind::Clear) continue;
        const Placed nowPlaced{now, positions}, beforePlaced{before, kept.positions};
        if (!placed) placed = PlacementOf(nowPlaced, beforePlaced);
        if (!placed || !Follows(nowPlaced, beforePlaced, *placed)) return std::nullopt;
    }
    if (!placed || placed->scale > kLayerMaxMagnification) return std::nullopt;
    for (; i < calls.size() && appeared(calls[i]); ++i) like.follows.push_back(false);
    // A stroke drawn since, in the layer's sight.
    if (i < calls.size() && calls[i].kind == Kind::Stroke && !keptOwners.contains(calls[i].owner))
        return std::nullopt;
    like.end = i;
    like.placed = *placed;
    if (!others.empty()) {
        like.others = PixelsAround(others, width, height);
        if (!Small(*like.others, width, height)) return std::nullopt;
    }
    return like;
}

}  // namespace desktop
