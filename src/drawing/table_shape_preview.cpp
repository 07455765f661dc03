#include "drawing/table_shape_preview.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_target.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

using namespace engine;

namespace {

// Whether the child would see the renderer if its shape were on screen: the renderer is on and
// nothing between it and `root` is switched off (undo hides strokes that way). The root itself
// is hidden while the album is open.
bool ShownUnder(const Renderer& renderer, const GameObject& root) {
    if (!renderer.enabled()) return false;
    for (const GameObject* at = renderer.gameObject(); at && at != &root; at = at->parent()) {
        if (!at->activeSelf()) return false;
    }
    return true;
}

void CollectShown(const GameObject* root, std::vector<Renderer*>& into) {
    if (!root) return;
    for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(true)) {
        if (ShownUnder(*renderer, *root)) into.push_back(renderer);
    }
}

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
class PreviewTarget : public DrawTarget {
public:
    PreviewTarget(UiPainter& painter, const Camera& camera, const Transform& shape, Rect source, Rect frame)
        : painter_(painter), screen_(camera.projection()), shape_(shape), source_(source), frame_(frame) {}

    int width() const override { return Screen::width(); }
    int height() const override { return Screen::height(); }
    void Clear(const Color&) override {}
    void DrawText(const Font*, int, std::string_view, const Rect&, TextAnchor, const Color&) override {}
    Vector2 MeasureText(const Font*, int, std::string_view) override { return {}; }
    void SetClip(std::optional<Rect>) override {}

    void DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices,
                      const std::vector<int>& indices) override {
        std::vector<Vertex2D> placed;
        placed.reserve(vertices.size());
        for (const Vertex2D& v : vertices) placed.push_back({Place(v.position), v.color, v.uv});
        std::vector<Vertex2D> out;
        std::vector<int> outIndices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto at = [&](std::size_t k) { return placed[static_cast<std::size_t>(indices[i + k])]; };
            AddClipped({at(0), at(1), at(2)}, out, outIndices);
        }
        if (!outIndices.empty()) painter_.DrawGeometry(texture, std::move(out), outIndices);
    }

private:
    Vector2 Place(Vector2 screenPoint) const {
        const Vector2 d = screenPoint - screen_.origin;
        const float det = screen_.xAxis.x * screen_.yAxis.y - screen_.xAxis.y * screen_.yAxis.x;
        if (std::fabs(det) < 1e-12f) return frame_.center();
        const Vector3 world{(d.x * screen_.yAxis.y - d.y * screen_.yAxis.x) / det,
                            (screen_.xAxis.x * d.y - screen_.xAxis.y * d.x) / det, 0};
        const Vector3 local = shape_.InverseTransformPoint(world);
        const float u = (local.x - source_.x) / source_.width;
        const float v = (local.y - source_.y) / source_.height;
        return {frame_.x + u * frame_.width, frame_.y + v * frame_.height};
    }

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
    ScreenProjection screen_;
    const Transform& shape_;
    Rect source_;
    Rect frame_;
};

// Where the shape's outline is drawn inside `area`: all of it, or the largest rect of the
// picture's proportions centred in it when the outline keeps them. Mapping the outline's area on
// the drawing screen onto its area in the thumbnail keeps parts and strokes on their lines.
Rect OutlineArea(Rect area, const Image* outline) {
    if (!outline || !outline->preserveAspect || !outline->sprite) return area;
    const Vector2 picture = outline->sprite->rect().size();
    if (picture.x <= 0 || picture.y <= 0) return area;
    const float scale = std::min(area.width / picture.x, area.height / picture.y);
    const float w = picture.x * scale;
    const float h = picture.y * scale;
    return {area.center().x - w / 2, area.center().y - h / 2, w, h};
}

}  // namespace

void TableShapePreview::Paint(UiPainter& painter) const {
    if (!shape) return;
    const RectTransform* shapeRect = shape->transform()->asRect();
    const RectTransform* ownRect = rectTransform();
    if (!shapeRect || !ownRect) return;
    const Rect source = OutlineArea(shapeRect->rect(), shape->GetComponent<Image>());
    const Rect frame = OutlineArea(ownRect->rect(), outline ? outline.get() : shape->GetComponent<Image>());
    if (source.width <= 0 || source.height <= 0 || frame.width <= 0 || frame.height <= 0) return;

    std::vector<Renderer*> renderers;
    if (Transform* parts = shape->transform()->Find("Parts")) CollectShown(parts->gameObject(), renderers);
    CollectShown(drawing.get(), renderers);
    // The drawing screen draws them in one sorting: fills can cover earlier strokes.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });

    const Camera standIn;
    PreviewTarget target(painter, standIn, *shape->transform(), source, frame);
    for (Renderer* renderer : renderers) renderer->Draw(target, standIn);
}

}  // namespace Quillon::Pictura::Logic
