#include "desktop/render/opening_layer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace desktop {

namespace {
bool SameColor(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool SameRect(const std::optional<engine::Rect>& a, const std::optional<engine::Rect>& b) {
    if (!a || !b) return !a && !b;
    return *a == *b;
}
// Everything but the vertex positions.
bool SameButPlace(const OpeningCall& a, const OpeningCall& b) {
    if (a.clear != b.clear || !SameRect(a.clip, b.clip)) return false;
    if (a.clear) return SameColor(a.color, b.color);
    if (a.texture != b.texture || a.serial != b.serial || a.revision != b.revision || a.filter != b.filter ||
        a.wrap != b.wrap || a.indices != b.indices || a.vertices.size() != b.vertices.size())
        return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        const engine::Vertex2D &p = a.vertices[i], &q = b.vertices[i];
        if (!SameColor(p.color, q.color) || p.uv.x != q.uv.x || p.uv.y != q.uv.y) return false;
    }
    return true;
}

struct Extent {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    void Add(engine::Vector2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
};
Extent Around(const Opening& opening) {
    Extent e;
    for (const OpeningCall& call : opening.calls) {
        for (const engine::Vertex2D& v : call.vertices) e.Add(v.position);
    }
    return e;
}
}  // namespace

bool Opening::Starts(const std::optional<engine::Rect>& clip, const engine::Color& color, int width,
                     int height) {
    if (color.a < 1.0f) return false;
    if (!clip) return true;
    return clip->xMin() <= 0 && clip->yMin() <= 0 && clip->xMax() >= static_cast<float>(width) &&
           clip->yMax() >= static_cast<float>(height);
}

void Opening::AddClear(const std::optional<engine::Rect>& clip, const engine::Color& color) {
    OpeningCall call;
    call.clear = true;
    call.clip = clip;
    call.color = color;
    calls.push_back(std::move(call));
}

void Opening::AddGeometry(const std::optional<engine::Rect>& clip, const engine::Texture* texture,
                          const std::vector<engine::Vertex2D>& vertices, const std::vector<int>& indices) {
    OpeningCall call;
    call.clip = clip;
    call.texture = texture;
    call.vertices = vertices;
    call.indices = indices;
    if (texture) {
        call.serial = texture->serial();
        call.revision = texture->revision();
        call.filter = texture->filterMode;
        call.wrap = texture->wrapMode;
    }
    calls.push_back(std::move(call));
}

std::optional<OpeningPlacement> Opening::PlacementFrom(const Opening& kept) const {
    if (calls.size() != kept.calls.size()) return std::nullopt;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!SameButPlace(calls[i], kept.calls[i])) return std::nullopt;
    }
    const Extent now = Around(*this), before = Around(kept);
    const float wide = before.x1 - before.x0, tall = before.y1 - before.y0;
    if (!(wide > 0) || !(tall > 0)) return std::nullopt;
    const float scale = (now.x1 - now.x0) / wide;
    if (!(scale > 0) || std::fabs((now.y1 - now.y0) / tall - scale) > 1e-3f * scale) return std::nullopt;
    const OpeningPlacement placed{scale, now.x0 - scale * before.x0, now.y0 - scale * before.y0};
    // Every position carried alike: a picture that kept its place on the screen (a bar over the
    // page) is not the view moving.
    constexpr float kTolerance = 0.02f;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const auto& a = calls[i].vertices;
        const auto& b = kept.calls[i].vertices;
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (std::fabs(a[k].position.x - (b[k].position.x * scale + placed.dx)) > kTolerance ||
                std::fabs(a[k].position.y - (b[k].position.y * scale + placed.dy)) > kTolerance)
                return std::nullopt;
        }
    }
    return placed;
}

}  // namespace desktop
