#pragma once
// A frame's opening: a clear of the whole target in one opaque colour and what is drawn over it
// (the page, its paper and region masks, the strokes of a moving view, the outline over them), up
// to the first text, non-stroke of a still view or change to a clip that does not cover the
// target. Its pixels depend on nothing drawn before it, so while the view moves one layer of what
// moved alike with it (the picture, every call scaled and moved by one scale and offset),
// composited once and drawn scaled, stands in for those calls; the few calls that kept their
// place among them (a cursor) are drawn exactly, with everything under and over them, in the
// small box they cover.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/draw_target.h"
#include "render/pixel_buffer.h"

namespace desktop {

// One call of an opening, with what its pixels depend on: where it lands, and what it looks like
// wherever it lands. The target keeps what draws it (`drawing`: a geometry's vertices and
// indices, a stroke's geometry) only while the opening is taken down.
struct OpeningCall {
    enum class Kind { Clear, Geometry, Stroke } kind = Kind::Geometry;
    std::optional<engine::Rect> clip;
    engine::Color color;  // the clear's
    const engine::Texture* texture = nullptr;
    std::uint64_t serial = 0, revision = 0;
    engine::FilterMode filter = engine::FilterMode::Bilinear;
    engine::WrapMode wrap = engine::WrapMode::Clamp;
    // A geometry's vertex positions, in the opening's `positions`, and the rest of its vertices
    // and indices as one hash.
    std::size_t firstPosition = 0, positionCount = 0;
    std::uint64_t look = 0;
    // A stroke's renderer and content, where its units land and the pixels it may touch.
    std::uint64_t owner = 0, shapeId = 0;
    engine::Vector2 origin, xAxis, yAxis;
    engine::Rect bounds;
    std::size_t drawing = 0;
};

// A layer magnified more than this blurs the strokes' edges too far: it is taken again.
inline constexpr float kLayerMaxMagnification = 1.3f;

// Where the positions of one opening land in another whose view only scaled and moved: p * scale
// + (dx, dy), in target pixels (y up).
struct OpeningPlacement {
    float scale, dx, dy;
};

// Which calls of an opening a layer holds: the first `end`, those that moved alike (`follows`)
// composited in it, the others inside `others` (target pixels, y up).
struct LayerPlan {
    std::size_t end = 0;
    std::vector<bool> follows;
    OpeningPlacement placed{1, 0, 0};
    std::optional<engine::Rect> others;
};

struct Opening {
    std::vector<OpeningCall> calls;
    std::vector<engine::Vector2> positions;

    // Whether a clear of `clip` in `color` starts an opening on a target of `width` x `height`.
    static bool Starts(const std::optional<engine::Rect>& clip, const engine::Color& color, int width,
                       int height);
    // Whether `clip` leaves every pixel of the target drawable.
    static bool Covers(const std::optional<engine::Rect>& clip, int width, int height);
    void AddClear(const std::optional<engine::Rect>& clip, const engine::Color& color);
    // A geometry or a stroke (of a moving view, or after one) whose drawing the target keeps at
    // `drawing`.
    void AddGeometry(const std::optional<engine::Rect>& clip, const engine::Texture* texture,
                     const std::vector<engine::Vertex2D>& vertices, const std::vector<int>& indices,
                     std::size_t drawing);
    void AddStroke(const std::optional<engine::Rect>& clip, const engine::StrokeGeometry& stroke,
                   std::size_t drawing);

    // The longest run of calls from the first that `before` drew too (their content may have
    // changed since), ending with one that moved alike, whose calls that did not keep to a small
    // box of a target of `width` x `height`; nullopt when none moved alike but clears.
    std::optional<LayerPlan> PlanFrom(const Opening& before, int width, int height) const;
    // The same calls the kept layer's plan holds, moved alike but for the same few; nullopt otherwise.
    std::optional<LayerPlan> PlanLike(const Opening& kept, const LayerPlan& plan, int width,
                                      int height) const;
};

// The pixels of the calls an opening's plan composites (opaque, as a clear in an opaque colour and
// blending over it leave them), taken in the first frame of a gesture. Whole: at half resolution
// the strokes' edges blur too much.
struct OpeningLayer {
    std::shared_ptr<const Opening> opening;
    LayerPlan plan;
    render::PixelBuffer pixels;
    std::uint64_t frame = 0;  // the target's frame that last drew from it
    int worldFrame = 0;       // and the world's
};

}  // namespace desktop
