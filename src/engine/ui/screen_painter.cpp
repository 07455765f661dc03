/*
 * Forwards drawing to a DrawTarget after mapping local positions to target pixels and shading
 * colours by the current Style. The caller sets style and clip before a graphic paints, and both
 * hold until they are set again. clip_ mirrors the clip last given to the target, which lets
 * repeated clips be skipped.
 */
#include "engine/ui/screen_painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenPainter::~ScreenPainter() {
    // The target outlives the painter, so a clip left on it would also cut whatever is drawn next.
    if (clip_) target_.SetClip(std::nullopt);
}

void ScreenPainter::SetClip(const std::optional<Rect>& clip) {
    if (clip == clip_) return;
    clip_ = clip;
    target_.SetClip(clip);
}

Color ScreenPainter::Shade(const Color& color) const {
    // With colour alpha 0.5, replacing alpha 0.8 and style alpha 0.5 the result is 0.2; without
    // keepAlpha it is 0.4.
    Color shaded = color;
    if (style_.replace) {
        shaded = *style_.replace;
        if (style_.keepAlpha) shaded.a *= color.a;
    }
    shaded.a *= style_.alpha;
    return shaded;
}

void ScreenPainter::DrawGeometry(const Texture* texture, std::vector<Vertex2D> vertices,
                                 const std::vector<int>& indices) {
    for (Vertex2D& vertex : vertices) {
        // The offset is added before the mapping, so it is in local units and grows with the
        // canvas scale.
        vertex.position = style_.toScreen.Apply(vertex.position + style_.offset);
        vertex.color = Shade(vertex.color);
    }
    target_.DrawGeometry(texture, vertices, indices);
}

void ScreenPainter::DrawText(const Font* font, int fontSize, std::string_view text, const Rect& area,
                             TextAnchor alignment, const Color& color) {
    const Affine2D& map = style_.toScreen;
    // All four corners are mapped because a rotation can make any of them the outermost; the text
    // gets the upright box around them.
    const Vector2 corners[4] = {
        map.Apply(area.min() + style_.offset), map.Apply(Vector2(area.xMin(), area.yMax()) + style_.offset),
        map.Apply(area.max() + style_.offset), map.Apply(Vector2(area.xMax(), area.yMin()) + style_.offset)};
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& c : corners) {
        low = Vector2::Min(low, c);
        high = Vector2::Max(high, c);
    }
    // Text is laid out upright; a scaled canvas scales its size by the vertical stretch.
    const int pixelSize =
        std::max(1, Mathf::RoundToInt(static_cast<float>(fontSize) * map.yAxis.magnitude()));
    target_.DrawText(font, pixelSize, text, Rect::MinMaxRect(low.x, low.y, high.x, high.y), alignment,
                     Shade(color));
}

void ScreenPainter::DrawStroke(const StrokeGeometry& stroke, const Rect& clip) {
    const Affine2D& map = style_.toScreen;
    // The root of the area change gives one width factor for uneven scaling: 2 by 8 gives 4. The
    // absolute value keeps a mirrored mapping valid.
    const float scale = std::sqrt(std::fabs(map.determinant()));
    StrokeGeometry placed = stroke;
    // Placed anew, so it shares no rasterised content with the stroke it was made from.
    placed.id = 0;
    placed.previousId = 0;
    Vector2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (StrokePoint& point : placed.points) {
        point.position = map.Apply(point.position + style_.offset);
        point.halfWidth *= scale;
        point.color = Shade(point.color);
        // A mitred corner reaches past the half width.
        const float reach = point.halfWidth * kStrokeMitreLimit;
        low = Vector2::Min(low, point.position - Vector2(reach, reach));
        high = Vector2::Max(high, point.position + Vector2(reach, reach));
    }
    // Without points low and high are still infinite and would give no usable bounds.
    if (placed.points.empty()) return;
    // One pixel more for the edge's coverage.
    placed.bounds = Rect::MinMaxRect(std::floor(low.x) - 1, std::floor(low.y) - 1, std::ceil(high.x) + 1,
                                     std::ceil(high.y) + 1);
    placed.changedBounds = placed.bounds;

    // Min and max put the corners back in order when the mapping flips an axis.
    const Vector2 a = map.Apply(clip.min() + style_.offset), b = map.Apply(clip.max() + style_.offset);
    Rect area =
        Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    if (clip_) {
        const float x0 = std::max(area.xMin(), clip_->xMin()), y0 = std::max(area.yMin(), clip_->yMin());
        const float x1 = std::min(area.xMax(), clip_->xMax()), y1 = std::min(area.yMax(), clip_->yMax());
        if (x1 <= x0 || y1 <= y0) return;
        area = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    // This goes straight to the target, leaving clip_ with the outer clip to restore after the
    // stroke.
    target_.SetClip(area);
    target_.DrawStroke(placed);
    target_.SetClip(clip_);
}

}  // namespace engine
