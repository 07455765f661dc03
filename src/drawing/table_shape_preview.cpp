#include "drawing/table_shape_preview.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "drawing/picture_view.h"
#include "platform/render/camera.h"
#include "platform/render/draw_target.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

using namespace engine;

namespace {

Vertex2D Between(const Vertex2D& a, const Vertex2D& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t), Color::LerpUnclamped(a.color, b.color, t),
            Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// Cuts a convex polygon to one side of an axis-aligned edge: keeps the points whose coordinate
// `axis` is at least `limit` (`keepAbove`) or at most `limit`.
std::vector<Vertex2D> CutAt(const std::vector<Vertex2D>& polygon, int axis, float limit, bool keepAbove) {
    std::vector<Vertex2D> kept;
    const auto inside = [&](const Vertex2D& v) {
        const float c = axis == 0 ? v.position.x : v.position.y;
        return keepAbove ? c >= limit : c <= limit;
    };
    const auto coordinate = [&](const Vertex2D& v) { return axis == 0 ? v.position.x : v.position.y; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex2D& from = polygon[i];
        const Vertex2D& to = polygon[(i + 1) % polygon.size()];
        const bool fromIn = inside(from);
        const bool toIn = inside(to);
        if (fromIn) kept.push_back(from);
        if (fromIn != toIn) {
            const float t = (limit - coordinate(from)) / (coordinate(to) - coordinate(from));
            kept.push_back(Between(from, to, t));
        }
    }
    return kept;
}

// Hands the renderers' triangles to the thumbnail's painter: from the screen space of a stand-in
// camera back to world space, into the shape's own rect space, then fitted into the thumbnail
// and cut to the picture's frame, so strokes past the picture's edge stay inside the thumbnail.
class PreviewTarget : public MappedTarget {
public:
    PreviewTarget(UiPainter& painter, const PictureMapping& mapping)
        : MappedTarget(mapping), painter_(painter), frame_(mapping.frame()) {}

    int width() const override { return Screen::width(); }
    int height() const override { return Screen::height(); }

    void DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices,
                      const std::vector<int>& indices) override {
        const std::vector<Vertex2D> placed = Placed(vertices);
        std::vector<Vertex2D> out;
        std::vector<int> outIndices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto at = [&](std::size_t k) { return placed[static_cast<std::size_t>(indices[i + k])]; };
            AddClipped({at(0), at(1), at(2)}, out, outIndices);
        }
        if (!outIndices.empty()) painter_.DrawGeometry(texture, std::move(out), outIndices);
    }

    // Strokes keep to one shape in the thumbnail too: their pieces must not add up where they
    // overlap.
    void DrawStroke(const StrokeGeometry& stroke) override { painter_.DrawStroke(Placed(stroke), frame_); }

private:
    void AddClipped(std::vector<Vertex2D> polygon, std::vector<Vertex2D>& out,
                    std::vector<int>& outIndices) const {
        // Most triangles lie inside the picture and need no cutting.
        const bool inside = std::all_of(polygon.begin(), polygon.end(), [this](const Vertex2D& v) {
            return v.position.x >= frame_.xMin() && v.position.x <= frame_.xMax() &&
                   v.position.y >= frame_.yMin() && v.position.y <= frame_.yMax();
        });
        if (!inside) {
            polygon = CutAt(polygon, 0, frame_.xMin(), true);
            polygon = CutAt(polygon, 0, frame_.xMax(), false);
            polygon = CutAt(polygon, 1, frame_.yMin(), true);
            polygon = CutAt(polygon, 1, frame_.yMax(), false);
        }
        if (polygon.size() < 3) return;
        const int first = static_cast<int>(out.size());
        out.insert(out.end(), polygon.begin(), polygon.end());
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) {
            outIndices.insert(outIndices.end(), {first, first + k, first + k + 1});
        }
    }

    UiPainter& painter_;
    Rect frame_;
};

}  // namespace

void TableShapePreview::Paint(UiPainter& painter) const {
    if (!shape) return;
    const RectTransform* shapeRect = shape->transform()->asRect();
    const RectTransform* ownRect = rectTransform();
    if (!shapeRect || !ownRect) return;
    const Rect source = OutlineArea(shapeRect->rect(), shape->GetComponent<Image>());
    const Rect frame = OutlineArea(ownRect->rect(), outline ? outline.get() : shape->GetComponent<Image>());
    if (source.width <= 0 || source.height <= 0 || frame.width <= 0 || frame.height <= 0) return;

    // Mapping the outline's area on the drawing screen onto its area in the thumbnail keeps
    // parts and strokes on their lines.
    const Camera standIn;
    const PictureMapping mapping(standIn, *shape->transform(), source, frame);
    PreviewTarget target(painter, mapping);
    const std::vector<Renderer*> renderers = ShownRenderers(*shape, drawing.get());
    for (Renderer* renderer : renderers) renderer->Draw(target, standIn);
}

}  // namespace Quillon::Pictura::Logic
