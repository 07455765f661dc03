#pragma once
// What the renderer draws into: a window or an offscreen surface. Positions are target pixels
// with the origin at the bottom left and y up; the binding flips them for its own surface.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/render/font.h"
#include "platform/render/stroke_geometry.h"
#include "platform/render/texture.h"

namespace engine {

struct Vertex2D {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;
};

// A stroke as plain triangles: a quad per segment and a disc at every round end or join. For
// targets without a stroke filler of their own; where pieces overlap they blend twice.
void TriangulateStroke(const StrokeGeometry& stroke, std::vector<Vertex2D>& vertices,
                       std::vector<int>& indices);

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Replaces every pixel inside the clip rectangle (the whole target without one) by `color`,
    // alpha included.
    virtual void Clear(const Color& color) = 0;
    // Alpha-blended triangles; a null texture draws flat colour.
    virtual void DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices,
                              const std::vector<int>& indices) = 0;
    // Text laid out inside `area` (wrapping at its width), aligned by `alignment`.
    virtual void DrawText(const Font* font, int pixelSize, std::string_view text, const Rect& area,
                          TextAnchor alignment, const Color& color) = 0;
    // Pixel size of a text at a size, without wrapping; for layout.
    virtual Vector2 MeasureText(const Font* font, int pixelSize, std::string_view text) = 0;
    // The pixels DrawText with the same arguments may touch; the whole target when unknown.
    virtual Rect TextBounds(const Font* font, int pixelSize, std::string_view text, const Rect& area,
                            TextAnchor alignment) {
        (void)font, (void)pixelSize, (void)text, (void)area, (void)alignment;
        return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
    }
    // A stroke filled as one shape. Targets without their own stroke filler draw its triangles.
    virtual void DrawStroke(const StrokeGeometry& stroke) {
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        TriangulateStroke(stroke, vertices, indices);
        if (!indices.empty()) DrawGeometry(nullptr, vertices, indices);
    }
    // Restricts drawing to a rectangle (scroll views); nullopt for the whole target.
    virtual void SetClip(std::optional<Rect> area) = 0;
    // Brackets one frame, so the binding can drop cached uploads nobody drew for a while.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    // After BeginFrame: whether the pixels the last frame left are all still there (nothing was
    // resized or drawn between frames), so the frame may draw only what changed.
    virtual bool PixelsKept() const { return false; }
};

}  // namespace engine
