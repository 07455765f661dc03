#pragma once
// A frame's opening: a clear of the whole target in one opaque colour and the pictures drawn over
// it (the page, its paper and region masks), up to the first stroke, text or change of clip. Its
// pixels depend on nothing drawn before it, so while the view moves (the same pictures, every one
// scaled and moved alike) one layer of them, composited once, drawn scaled stands in for it.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/draw_target.h"
#include "render/pixel_buffer.h"

namespace desktop {

// One call of an opening, with what its pixels depend on.
struct OpeningCall {
    bool clear = false;
    std::optional<engine::Rect> clip;
    engine::Color color;  // the clear's
    const engine::Texture* texture = nullptr;
    std::uint64_t serial = 0, revision = 0;
    engine::FilterMode filter = engine::FilterMode::Bilinear;
    engine::WrapMode wrap = engine::WrapMode::Clamp;
    std::vector<engine::Vertex2D> vertices;
    std::vector<int> indices;
};

// Where the positions of one opening land in another whose view only scaled and moved: p * scale
// + (dx, dy), in target pixels (y up).
struct OpeningPlacement {
    float scale, dx, dy;
};

struct Opening {
    std::vector<OpeningCall> calls;

    // Whether a clear of `clip` in `color` starts an opening on a target of `width` x `height`.
    static bool Starts(const std::optional<engine::Rect>& clip, const engine::Color& color, int width,
                       int height);
    void AddClear(const std::optional<engine::Rect>& clip, const engine::Color& color);
    void AddGeometry(const std::optional<engine::Rect>& clip, const engine::Texture* texture,
                     const std::vector<engine::Vertex2D>& vertices, const std::vector<int>& indices);

    // How `kept`'s positions map onto this one's when everything else is the same and one scale
    // and offset carry every position; nullopt otherwise.
    std::optional<OpeningPlacement> PlacementFrom(const Opening& kept) const;
};

// The pixels an opening left, at half their resolution (opaque, as a clear in an opaque colour
// and blending over it leave them), taken in the first frame of a gesture.
struct OpeningLayer {
    Opening opening;
    render::PixelBuffer pixels;
    std::uint64_t frame = 0;  // the target's frame that last drew from it
    int worldFrame = 0;       // and the world's
};

}  // namespace desktop
