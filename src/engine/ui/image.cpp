/*
 * Turns a sprite or a plain colour into one quad of two triangles and hands it to a UiPainter.
 * Paint takes the rect transform's rect, shrinks it to the sprite's proportions if asked, then
 * cuts it for a partial fill, so the fill is measured on the fitted picture and not on the whole
 * rect.
 */
#include "platform/ui/image.h"

#include "platform/engine/transform.h"

namespace engine {

namespace {
// Shrinks `area` to `aspect` (width over height), keeping the point at `pivot` in place.
Rect FitAspect(Rect area, float aspect, Vector2 pivot) {
    if (aspect <= 0 || area.width <= 0 || area.height <= 0) return area;
    // A 200 by 100 area with aspect 1 becomes 100 wide, and with pivot.x 0.5 its x moves right by
    // 50.
    if (area.width / area.height > aspect) {
        const float width = area.height * aspect;
        area.x += (area.width - width) * pivot.x;
        area.width = width;
    } else {
        const float height = area.width / aspect;
        area.y += (area.height - height) * pivot.y;
        area.height = height;
    }
    return area;
}

// Keeps the `amount` of a span that starts at the origin side.
void Fill(float& start, float& length, float& uvStart, float& uvLength, float amount, bool fromEnd) {
    // Position and uv are cut by the same share, so the picture is cropped and not squeezed. A
    // length of 200 at amount 0.25 from the end starts 150 further on and keeps 50. The starts
    // must move before the lengths shrink.
    if (fromEnd) {
        start += length * (1 - amount);
        uvStart += uvLength * (1 - amount);
    }
    length *= amount;
    uvLength *= amount;
}
}  // namespace

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!rect || !sprite) return;
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect().width);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect().height);
}

void Image::Paint(UiPainter& painter) const {
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    Rect area = rect->rect();
    Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    if (preserveAspect && sprite && sprite->rect().height > 0) {
        area = FitAspect(area, sprite->rect().width / sprite->rect().height, rect->pivot);
    }
    if (type == Type::Filled) {
        const float amount = Mathf::Clamp01(fillAmount);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            Fill(area.x, area.width, uv.x, uv.width, amount, fillOrigin == 1);
        } else {
            Fill(area.y, area.height, uv.y, uv.height, amount, fillOrigin == 1);
        }
    }
    const Color tint = paintColor();
    // Corners run min, top left, max, bottom right; both triangles in kQuad share the diagonal
    // from min to max.
    std::vector<Vertex2D> vertices{
        {area.min(), tint, uv.min()},
        {{area.xMin(), area.yMax()}, tint, {uv.xMin(), uv.yMax()}},
        {area.max(), tint, uv.max()},
        {{area.xMax(), area.yMin()}, tint, {uv.xMax(), uv.yMin()}},
    };
    static const std::vector<int> kQuad{0, 1, 2, 2, 3, 0};
    painter.DrawGeometry(sprite ? sprite->texture().get() : nullptr, std::move(vertices), kQuad);
}

}  // namespace engine
