/*
 * Collects what a shape's picture consists of and works out where it lands in another rect.
 * ShownRenderers gathers and orders the renderers, OutlineArea fits the frame, and PictureMapping
 * carries a point from the camera's screen to the world, into the shape's own space and on to the
 * frame. MappedTarget sends vertices and strokes through that mapping, so positions and widths
 * change together.
 */
#include "drawing/picture_view.h"

#include <algorithm>
#include <cmath>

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
    // Inactive renderers are asked for too, because the root may itself be hidden; ShownUnder then
    // drops those switched off below it.
    for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(true)) {
        if (ShownUnder(*renderer, *root)) into.push_back(renderer);
    }
}

}  // namespace

std::vector<Renderer*> ShownRenderers(const GameObject& shape, const GameObject* drawing) {
    std::vector<Renderer*> renderers;
    if (Transform* parts = shape.transform()->Find("Parts")) CollectShown(parts->gameObject(), renderers);
    CollectShown(drawing, renderers);
    // The sort is stable and the parts were collected first, so at an equal sorting order a part
    // stays beneath a stroke.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    return renderers;
}

Rect OutlineArea(Rect area, const Image* outline) {
    if (!outline || !outline->preserveAspect || !outline->sprite) return area;
    const Vector2 picture = outline->sprite->rect().size();
    if (picture.x <= 0 || picture.y <= 0) return area;
    // The smaller ratio makes both sides fit: a 50 by 50 picture in a 200 by 100 area gets scale
    // 2, so it is 100 by 100 and starts 50 from the left edge.
    const float scale = std::min(area.width / picture.x, area.height / picture.y);
    const float w = picture.x * scale;
    const float h = picture.y * scale;
    return {area.center().x - w / 2, area.center().y - h / 2, w, h};
}

Vector2 PictureMapping::Place(Vector2 screenPoint) const {
    const Vector2 d = screenPoint - screen_.origin;
    // Solves d = x * xAxis + y * yAxis for the world point. With axes (2, 0) and (0, 2), det is 4
    // and d = (10, 6) gives (5, 3).
    const float det = screen_.xAxis.x * screen_.yAxis.y - screen_.xAxis.y * screen_.yAxis.x;
    // Parallel or zero axes have no inverse, and dividing by det would blow up.
    if (std::fabs(det) < 1e-12f) return frame_.center();
    const Vector3 world{(d.x * screen_.yAxis.y - d.y * screen_.yAxis.x) / det,
                        (screen_.xAxis.x * d.y - screen_.xAxis.y * d.x) / det, 0};
    const Vector3 local = shape_.InverseTransformPoint(world);
    const float u = (local.x - source_.x) / source_.width;
    const float v = (local.y - source_.y) / source_.height;
    return {frame_.x + u * frame_.width, frame_.y + v * frame_.height};
}

float PictureMapping::scale() const { return (Place(Vector2(1, 0)) - Place(Vector2::zero())).magnitude(); }

std::vector<Vertex2D> MappedTarget::Placed(const std::vector<Vertex2D>& vertices) const {
    std::vector<Vertex2D> placed;
    placed.reserve(vertices.size());
    for (const Vertex2D& v : vertices) placed.push_back({mapping_.Place(v.position), v.color, v.uv});
    return placed;
}

StrokeGeometry MappedTarget::Placed(const StrokeGeometry& stroke) const {
    StrokeGeometry placed = stroke;
    // The mapping is affine, so one factor, measured along the screen's x, serves for every point.
    const float scale = mapping_.scale();
    for (StrokePoint& point : placed.points) {
        point.position = mapping_.Place(point.position);
        point.halfWidth *= scale;
    }
    return placed;
}

}  // namespace Quillon::Pictura::Logic
