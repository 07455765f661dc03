#include "engine/ui/screen_painter.h"

#include <algorithm>

namespace engine {

ScreenPainter::~ScreenPainter() {
    if (clip_) target_.SetClip(std::nullopt);
}

void ScreenPainter::SetClip(const std::optional<Rect>& clip) {
    if (clip == clip_) return;
    clip_ = clip;
    target_.SetClip(clip);
}

Color ScreenPainter::Shade(const Color& color) const {
    Color shaded = color;
    if (style_.replace) {
        shaded = *style_.replace;
        if (style_.keepAlpha) shaded.a *= color.a;
    }
    shaded.a *= style_.alpha;
    return shaded;
}

void ScreenPainter::DrawGeometry(const Texture* texture, std::vector<Vertex2D> vertices, const std::vector<int>& indices) {
    for (Vertex2D& vertex : vertices) {
        vertex.position = style_.toScreen.Apply(vertex.position + style_.offset);
        vertex.color = Shade(vertex.color);
    }
    target_.DrawGeometry(texture, vertices, indices);
}

void ScreenPainter::DrawText(const Font* font, int fontSize, std::string_view text, const Rect& area, TextAnchor alignment,
                             const Color& color) {
    const Affine2D& map = style_.toScreen;
    const Vector2 corners[4] = {map.Apply(area.min() + style_.offset), map.Apply(Vector2(area.xMin(), area.yMax()) + style_.offset),
                                map.Apply(area.max() + style_.offset), map.Apply(Vector2(area.xMax(), area.yMin()) + style_.offset)};
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& c : corners) {
        low = Vector2::Min(low, c);
        high = Vector2::Max(high, c);
    }
    // Text is laid out upright; a scaled canvas scales its size by the vertical stretch.
    const int pixelSize = std::max(1, Mathf::RoundToInt(static_cast<float>(fontSize) * map.yAxis.magnitude()));
    target_.DrawText(font, pixelSize, text, Rect::MinMaxRect(low.x, low.y, high.x, high.y), alignment, Shade(color));
}

}  // namespace engine
