#pragma once
// What a Graphic draws with. Positions are in the graphic's own rect space (as its RectTransform
// rect); the painter places them on the screen, applies the canvas group alpha and the clip.

#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/render/draw_target.h"

namespace engine {

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void DrawGeometry(const Texture* texture, std::vector<Vertex2D> vertices,
                              const std::vector<int>& indices) = 0;
    virtual void DrawText(const Font* font, int fontSize, std::string_view text, const Rect& area,
                          TextAnchor alignment, const Color& color) = 0;
    // A stroke filled as one shape, as the drawing screen fills it, kept inside `clip` (both in
    // the graphic's rect space; half widths in its units too). Painters without a stroke filler
    // draw its triangles, unclipped.
    virtual void DrawStroke(const StrokeGeometry& stroke, const Rect& clip) {
        (void)clip;
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        TriangulateStroke(stroke, vertices, indices);
        if (!indices.empty()) DrawGeometry(nullptr, std::move(vertices), indices);
    }
};

}  // namespace engine
