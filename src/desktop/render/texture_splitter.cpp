/*
 * Cuts the triangles of a repeating texture along whole texture coordinates. Each triangle is
 * expanded from the index list, then clipped against the four sides of every tile its coordinate
 * range reaches. What is left in a tile is moved back by that tile's origin and emitted as
 * triangles. Two scratch polygons are passed back and forth between the clips, so the order of the
 * clip calls matters.
 */
#include "desktop/render/texture_splitter.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

float Coordinate(const SDL_Vertex& v, int axis) { return axis == 0 ? v.tex_coord.x : v.tex_coord.y; }

// The bytes promote to int before the subtraction, so a falling channel (b below a) gives a
// negative step instead of wrapping.
Uint8 Mix(Uint8 a, Uint8 b, float t) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); }

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return {{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
            {Mix(a.color.r, b.color.r, t), Mix(a.color.g, b.color.g, t), Mix(a.color.b, b.color.b, t), Mix(a.color.a, b.color.a, t)},
            {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// Keeps the part of the polygon where the coordinate on `axis` is >= k (keepAbove) or <= k.
void Clip(const std::vector<SDL_Vertex>& in, std::vector<SDL_Vertex>& out, int axis, float k, bool keepAbove) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % n];
        const float da = keepAbove ? Coordinate(a, axis) - k : k - Coordinate(a, axis);
        const float db = keepAbove ? Coordinate(b, axis) - k : k - Coordinate(b, axis);
        if (da >= 0) out.push_back(a);
        // The signs differ here, so da - db is not zero. With da = 0.25 and db = -0.75 the new
        // corner lies at t = 0.25 from a.
        if ((da >= 0) != (db >= 0)) out.push_back(Lerp(a, b, da / (da - db)));
    }
}

}  // namespace

bool RepeatSplitter::NeedsSplit(const std::vector<SDL_Vertex>& vertices) {
    return std::any_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) {
        return v.tex_coord.x < 0 || v.tex_coord.x > 1 || v.tex_coord.y < 0 || v.tex_coord.y > 1;
    });
}

// The result refers to out_, so the next call overwrites it. Indices left over after the last full
// three are ignored.
const std::vector<SDL_Vertex>& RepeatSplitter::Split(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    out_.clear();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const SDL_Vertex corners[3] = {vertices[static_cast<std::size_t>(indices[t])],
                                       vertices[static_cast<std::size_t>(indices[t + 1])],
                                       vertices[static_cast<std::size_t>(indices[t + 2])]};
        float lo[2], hi[2];
        for (int axis = 0; axis < 2; ++axis) {
            lo[axis] = std::min({Coordinate(corners[0], axis), Coordinate(corners[1], axis), Coordinate(corners[2], axis)});
            hi[axis] = std::max({Coordinate(corners[0], axis), Coordinate(corners[1], axis), Coordinate(corners[2], axis)});
        }
        // A range of 0.5..2.0 visits tiles 0 and 1. The equality keeps a triangle whose
        // coordinates all equal 2, which the first test alone would drop.
        for (float cu = std::floor(lo[0]); cu < hi[0] || cu == lo[0]; ++cu) {
            for (float cv = std::floor(lo[1]); cv < hi[1] || cv == lo[1]; ++cv) {
                polygon_.assign(corners, corners + 3);
                Clip(polygon_, clipped_, 0, cu, true);
                Clip(clipped_, polygon_, 0, cu + 1, false);
                Clip(polygon_, clipped_, 1, cv, true);
                Clip(clipped_, polygon_, 1, cv + 1, false);
                if (polygon_.size() < 3) continue;
                for (SDL_Vertex& v : polygon_) {
                    // Interpolation can land a hair outside the tile, so the clamp brings it back.
                    // A coordinate of 2 in tile 1 becomes 1, not 0.
                    v.tex_coord.x = std::clamp(v.tex_coord.x - cu, 0.0f, 1.0f);
                    v.tex_coord.y = std::clamp(v.tex_coord.y - cv, 0.0f, 1.0f);
                }
                // Clipping a triangle leaves a convex polygon, so a fan from corner 0 covers it:
                // five corners give three triangles.
                for (std::size_t i = 1; i + 1 < polygon_.size(); ++i) {
                    out_.push_back(polygon_[0]);
                    out_.push_back(polygon_[i]);
                    out_.push_back(polygon_[i + 1]);
                }
            }
        }
    }
    return out_;
}

}  // namespace desktop
