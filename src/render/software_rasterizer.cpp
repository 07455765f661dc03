// SoftwareRasterizer. Contents: the fixed-point grid and texture sampling; the attribute planes and
// the solid, colour and texture shaders; exact-area polygon coverage by row bands; clearing;
// triangles and polygons; layers (drawing a group once over what is below); clipping triangles to
// a box; quads drawn as blits; coverage masks and strokes.

#include "render/software_rasterizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "render/pixel_math.h"
#include "render/span_blend.h"

namespace render {

using engine::FilterMode;
using engine::WrapMode;

namespace {

// Vertices snap to 1/256 pixel; edge functions are exact 64-bit integers over that grid.
constexpr int kSubpixelBits = 8;
constexpr std::int64_t kOne = std::int64_t{1} << kSubpixelBits;
// Past this many pixels outside the buffer a triangle is cut to the clip first, which keeps every
// edge product far inside 64 bits (coordinates stay below 2^30 in fixed point).
constexpr float kGuardBand = 1 << 21;

// 16.16 fixed point, bounded so the steep gradients of sliver triangles stay finite.
std::int64_t To16(double value) {
    constexpr double kLimit = 1099511627776.0;  // 2^40
    return static_cast<std::int64_t>(std::clamp(value * 65536.0, -kLimit, kLimit));
}

template <WrapMode W>
int WrapIndex(std::int64_t i, int size) {
    if constexpr (W == WrapMode::Repeat) {
        const std::int64_t m = i % size;
        return static_cast<int>(m < 0 ? m + size : m);
    } else {
        return static_cast<int>(std::clamp<std::int64_t>(i, 0, size - 1));
    }
}

// u and v in 16.16 texels; texel centres sit at half coordinates.
template <FilterMode F, WrapMode W, class Texels>
std::uint64_t Sample(const TextureImage& t, Texels texels, std::int64_t u, std::int64_t v) {
    if constexpr (F == FilterMode::Point) {
        return texels[WrapIndex<W>(v >> 16, t.height) * t.width + WrapIndex<W>(u >> 16, t.width)];
    } else {
        u -= 0x8000;
        v -= 0x8000;
        const int x0 = WrapIndex<W>(u >> 16, t.width), x1 = WrapIndex<W>((u >> 16) + 1, t.width);
        const std::ptrdiff_t low = static_cast<std::ptrdiff_t>(WrapIndex<W>(v >> 16, t.height)) * t.width;
        const std::ptrdiff_t high =
            static_cast<std::ptrdiff_t>(WrapIndex<W>((v >> 16) + 1, t.height)) * t.width;
        const auto wx = static_cast<std::uint32_t>((u >> 8) & 0xFF),
                   wy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
        return Lerp(Lerp(texels[low + x0], texels[high + x0], wy),
                    Lerp(texels[low + x1], texels[high + x1], wy), wx);
    }
}

// An attribute as an affine function of the pixel position.
struct Plane {
    double base = 0, dx = 0, dy = 0;
    double At(double x, double y) const { return base + dx * x + dy * y; }
};

// A plane in 16.16 fixed point, stepped from the first pixel centre of a triangle's box.
struct Stepped {
    std::int64_t row = 0, dx = 0, dy = 0;
    void Anchor(const Plane& p, double x, double y, double bias = 0) {
        row = To16(p.At(x, y) + bias);
        dx = To16(p.dx);
        dy = To16(p.dy);
    }
    std::int64_t At(int offset) const { return row + dx * offset; }
    void NextRow() { row += dy; }
};

// The premultiplied vertex colours across a triangle.
struct ColorPlanes {
    Plane channel[4];  // bytes of 0xAABBGGRR
    Stepped stepped[4];

    void Anchor(double x, double y) {
        for (int i = 0; i < 4; ++i) stepped[i].Anchor(channel[i], x, y, 0.5);  // rounds when truncated
    }
    void NextRow() {
        for (Stepped& s : stepped) s.NextRow();
    }
    struct Cursor {
        std::int64_t value[4], step[4];
        // Rounding may leave a colour channel a step above alpha; it is held at alpha.
        std::uint64_t Pixel() const {
            const std::int64_t alpha = std::clamp<std::int64_t>(value[3] >> 16, 0, 255);
            const auto channel = [this, alpha](int i) {
                return static_cast<std::uint64_t>(std::clamp<std::int64_t>(value[i] >> 16, 0, alpha));
            };
            return channel(0) | (channel(2) << 16) | (channel(1) << 32) |
                   (static_cast<std::uint64_t>(alpha) << 48);
        }
        void Next() {
            for (int i = 0; i < 4; ++i) value[i] += step[i];
        }
    };
    Cursor At(int offset) const {
        Cursor c;
        for (int i = 0; i < 4; ++i) {
            c.value[i] = stepped[i].At(offset);
            c.step[i] = stepped[i].dx;
        }
        return c;
    }
};

struct SolidShader {
    std::uint64_t color;
    void Anchor(double, double) {}
    void NextRow() {}
    void Span(std::uint32_t* row, int x0, int x1, int, const std::uint8_t* coverage) const {
        BlendSolidSpan(row + x0, coverage, x1 - x0, Compress(color));
    }
};

struct ColorShader {
    ColorPlanes colors;
    void Anchor(double x, double y) { colors.Anchor(x, y); }
    void NextRow() { colors.NextRow(); }
    void Span(std::uint32_t* row, int x0, int x1, int offset, const std::uint8_t* coverage) const {
        ColorPlanes::Cursor c = colors.At(offset);
        for (int x = x0; x < x1; ++x) {
            Put(row[x], Cover(c.Pixel(), coverage[x - x0]));
            c.Next();
        }
    }
};

enum class Tint { None, Constant, Varying };

template <FilterMode F, WrapMode W, Tint T, class Texels>
struct TextureShader {
    const TextureImage* texture;
    Texels texels;
    Plane u, v;
    std::uint32_t tint;  // premultiplied, for a constant tint
    ColorPlanes colors;  // for a varying tint
    Stepped su, sv;

    void Anchor(double x, double y) {
        su.Anchor(u, x, y);
        sv.Anchor(v, x, y);
        if constexpr (T == Tint::Varying) colors.Anchor(x, y);
    }
    void NextRow() {
        su.NextRow();
        sv.NextRow();
        if constexpr (T == Tint::Varying) colors.NextRow();
    }
    void Span(std::uint32_t* row, int x0, int x1, int offset, const std::uint8_t* coverage) const {
        std::int64_t uu = su.At(offset), vv = sv.At(offset);
        ColorPlanes::Cursor c{};
        if constexpr (T == Tint::Varying) c = colors.At(offset);
        for (int x = x0; x < x1; ++x) {
            std::uint64_t p = Sample<F, W>(*texture, texels, uu, vv);
            if constexpr (T == Tint::Constant) p = Modulate(p, tint);
            if constexpr (T == Tint::Varying) {
                p = Modulate(p, Compress(c.Pixel()));
                c.Next();
            }
            Blend(row[x], Cover(p, coverage[x - x0]));
            uu += su.dx;
            vv += sv.dx;
        }
    }
};

struct FixedPoint {
    std::int64_t x, y;
};

FixedPoint Snap(double x, double y) {
    return {static_cast<std::int64_t>(std::floor(x * kOne + 0.5)),
            static_cast<std::int64_t>(std::floor(y * kOne + 0.5))};
}

// Adds a piece of an edge inside one row's band to the row's cells, as signed area: each cell
// gets the part of the piece's height times the share of the cell to the right of it, and the
// next cell the rest, so a running sum along the row gives the exact area covered. x runs from
// 0 (the first cell) to `width`; `height` is signed by the edge's direction.
void AccumulatePiece(float* cells, float xa, float xb, float height) {
    const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
    const float x0floor = std::floor(x0), x1ceil = std::ceil(x1);
    const int x0i = static_cast<int>(x0floor), x1i = static_cast<int>(x1ceil);
    if (x1i <= x0i + 1) {
        const float middle = 0.5f * (xa + xb) - x0floor;
        cells[x0i] += height - height * middle;
        cells[x0i + 1] += height * middle;
        return;
    }
    const float slope = 1 / (x1 - x0);
    const float x0f = x0 - x0floor;
    const float first = 0.5f * slope * (1 - x0f) * (1 - x0f);
    const float x1f = x1 - x1ceil + 1;
    const float last = 0.5f * slope * x1f * x1f;
    cells[x0i] += height * first;
    if (x1i == x0i + 2) {
        cells[x0i + 1] += height * (1 - first - last);
    } else {
        const float second = slope * (1.5f - x0f);
        cells[x0i + 1] += height * (second - first);
        for (int x = x0i + 2; x < x1i - 1; ++x) cells[x] += height * slope;
        const float beforeLast = second + static_cast<float>(x1i - x0i - 3) * slope;
        cells[x1i - 1] += height * (1 - beforeLast - last);
    }
    cells[x1i] += height * last;
}

// One edge's part in the band of row `y` (raster space), on cells starting at column `left` and
// `width` wide; what lies left of the cells counts at their left edge, what lies right of them not
// at all.
void AccumulateEdge(float* cells, int left, int width, int y, SoftwareRasterizer::Point from,
                    SoftwareRasterizer::Point to) {
    if (from.y == to.y) return;
    const float direction = from.y < to.y ? 1.0f : -1.0f;
    if (from.y > to.y) std::swap(from, to);
    const float top = static_cast<float>(y), bottom = top + 1;
    if (to.y <= top || from.y >= bottom) return;
    const float slope = (to.x - from.x) / (to.y - from.y);
    const float y0 = std::max(from.y, top), y1 = std::min(to.y, bottom);
    float xa = from.x + (y0 - from.y) * slope - static_cast<float>(left);
    float xb = from.x + (y1 - from.y) * slope - static_cast<float>(left);
    const float w = static_cast<float>(width);
    // Split where the piece leaves the cells sideways.
    float cuts[4] = {0, 1, 1, 1};
    int count = 1;
    for (const float edge : {0.0f, w}) {
        if ((xa < edge) != (xb < edge)) cuts[count++] = (edge - xa) / (xb - xa);
    }
    if (count == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
    cuts[count] = 1;
    for (int i = 0; i < count; ++i) {
        const float t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 <= t0) continue;
        const float pa = xa + (xb - xa) * t0, pb = xa + (xb - xa) * t1;
        if (std::min(pa, pb) >= w) continue;
        AccumulatePiece(cells, std::clamp(pa, 0.0f, w), std::clamp(pb, 0.0f, w),
                        direction * (y1 - y0) * (t1 - t0));
    }
}

// Fills a polygon (the corners in raster space, either way round) with exact area coverage per
// pixel. Every row is worked out from the polygon alone, so a pixel comes out the same whatever
// the clip.
template <class Shader>
void FillPolygon(std::span<const SoftwareRasterizer::Point> p, const SoftwareRasterizer::Box& clip,
                 PixelBuffer& target, Shader& shader, std::vector<float>& cells,
                 std::vector<std::uint8_t>& coverage) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const SoftwareRasterizer::Point& q : p) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y),
        maxY = std::max(maxY, q.y);
    }
    const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
    const int left = static_cast<int>(std::clamp(std::floor(minX), 0.0f, w));
    const int right = static_cast<int>(std::clamp(std::ceil(maxX), 0.0f, w));
    const int top = static_cast<int>(std::clamp(std::floor(minY), 0.0f, h));
    const int bottom = static_cast<int>(std::clamp(std::ceil(maxY), 0.0f, h));
    const int x0 = std::max(left, clip.x0), x1 = std::min(right, clip.x1);
    if (x0 >= x1 || top >= bottom || top >= clip.y1) return;
    const int width = right - left;
    cells.assign(static_cast<std::size_t>(width) + 2, 0.0f);
    coverage.resize(static_cast<std::size_t>(width));
    shader.Anchor(left + 0.5, top + 0.5);
    for (int y = top; y < std::min(bottom, clip.y1); ++y, shader.NextRow()) {
        if (y < clip.y0) continue;
        for (std::size_t i = 0; i < p.size(); ++i)
            AccumulateEdge(cells.data(), left, width, y, p[i], p[(i + 1) % p.size()]);
        float sum = 0;
        for (int x = left; x < x1; ++x) {
            float& cell = cells[static_cast<std::size_t>(x - left)];
            sum += cell;
            cell = 0;
            coverage[static_cast<std::size_t>(x - left)] =
                static_cast<std::uint8_t>(std::min(std::fabs(sum), 1.0f) * 255.0f + 0.5f);
        }
        std::fill(cells.begin() + (x1 - left), cells.end(), 0.0f);
        const std::uint8_t* covered = coverage.data() - left;
        int x = x0;
        while (x < x1) {
            while (x < x1 && covered[x] == 0) ++x;
            const int start = x;
            while (x < x1 && covered[x] != 0) ++x;
            if (x > start) shader.Span(target.Row(y), start, x, start - left, covered + start);
        }
    }
}

// The affine function through three values at three points: the first point, the other two
// relative to it, and the inverse of their doubled signed area.
struct PlaneFit {
    double x0, y0, x1, y1, x2, y2, inverseArea;
    Plane operator()(double f0, double f1, double f2) const {
        const double df1 = f1 - f0, df2 = f2 - f0;
        Plane p;
        p.dx = (df1 * y2 - df2 * y1) * inverseArea;
        p.dy = (x1 * df2 - x2 * df1) * inverseArea;
        p.base = f0 - p.dx * x0 - p.dy * y0;
        return p;
    }
};

bool NearTheBuffer(const SoftwareRasterizer::Point& p, const PixelBuffer& target) {
    return p.x >= -kGuardBand && p.y >= -kGuardBand &&
           p.x <= static_cast<float>(target.width()) + kGuardBand &&
           p.y <= static_cast<float>(target.height()) + kGuardBand;
}

}  // namespace

SoftwareRasterizer::Box SoftwareRasterizer::ClipBox() const {
    Box box{0, 0, target_.width(), target_.height()};
    if (!clip_) return box;
    const float w = static_cast<float>(target_.width()), h = static_cast<float>(target_.height());
    const auto column = [w](float value) { return static_cast<int>(std::clamp(value, 0.0f, w)); };
    const auto row = [h](float value) { return static_cast<int>(std::clamp(value, 0.0f, h)); };
    box.x0 = column(std::floor(clip_->xMin()));
    box.x1 = column(std::ceil(clip_->xMax()));
    box.y0 = row(std::floor(h - clip_->yMax()));
    box.y1 = row(std::ceil(h - clip_->yMin()));
    return box;
}

void SoftwareRasterizer::Clear(const engine::Color& color) {
    const Box box = ClipBox();
    const std::uint32_t c = Pack(color);
    for (int y = box.y0; y < box.y1; ++y) std::fill(target_.Row(y) + box.x0, target_.Row(y) + box.x1, c);
}

bool SoftwareRasterizer::DrawTriangles(const TextureImage* texture, Sampling sampling,
                                       std::span<const engine::Vertex2D> vertices,
                                       std::span<const int> indices) {
    const auto count = static_cast<std::ptrdiff_t>(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; }))
        return false;
    const Box clip = ClipBox();
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1 || indices.size() < 3) return true;
    if (texture && (texture->width <= 0 || texture->height <= 0)) return true;

    const float h = static_cast<float>(target_.height());
    const float tw = texture ? static_cast<float>(texture->width) : 0.0f;
    const float th = texture ? static_cast<float>(texture->height) : 0.0f;
    prepared_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vertex2D& v = vertices[i];
        Prepared& p = prepared_[i];
        p.position = {v.position.x, h - v.position.y};
        p.near = NearTheBuffer(p.position, target_);
        if (p.near) {
            const FixedPoint snapped = Snap(p.position.x, p.position.y);
            p.x = snapped.x;
            p.y = snapped.y;
        }
        p.color = Premultiply(Pack(v.color));
        p.u = v.uv.x * tw;
        p.v = v.uv.y * th;
    }
    if (vertices.size() == 4 && indices.size() == 6 && DrawQuadAsBlit(texture, sampling, indices, clip))
        return true;
    const auto corner = [&](std::size_t i) { return &prepared_[static_cast<std::size_t>(indices[i])]; };
    // Two triangles sharing an edge (a stroke's segment) go as one quad when they can: half the
    // setup and rows. Null when they cannot.
    const auto quadAt = [&](std::size_t t) -> std::optional<std::array<const Prepared*, 4>> {
        if (t + 5 >= indices.size()) return std::nullopt;
        const int first[3] = {indices[t], indices[t + 1], indices[t + 2]};
        const int second[3] = {indices[t + 3], indices[t + 4], indices[t + 5]};
        const auto inFirst = [&](int i) { return i == first[0] || i == first[1] || i == first[2]; };
        const auto inSecond = [&](int i) { return i == second[0] || i == second[1] || i == second[2]; };
        int own = -1, added = -1, shared = 0;
        for (int k = 0; k < 3; ++k) {
            if (!inSecond(first[k])) own = k;
            if (!inFirst(second[k]))
                added = second[k];
            else
                ++shared;
        }
        if (shared != 2 || own < 0 || added < 0) return std::nullopt;
        // Around the quad: the first triangle from its own corner, then the second's new one.
        return std::array<const Prepared*, 4>{
            corner(t + static_cast<std::size_t>(own)), corner(t + static_cast<std::size_t>((own + 1) % 3)),
            &prepared_[static_cast<std::size_t>(added)], corner(t + static_cast<std::size_t>((own + 2) % 3))};
    };
    // One polygon draws straight into the target.
    if (indices.size() == 3) {
        DrawPolygon<3>(texture, sampling, {corner(0), corner(1), corner(2)}, clip);
        return true;
    }
    if (const auto quad = quadAt(0);
        indices.size() == 6 && quad && DrawPolygon<4>(texture, sampling, *quad, clip))
        return true;

    // Several polygons fill as one shape: each adds what it covers into a layer, so along an edge
    // two polygons share their coverages sum to the pixel's, and the layer goes over the target once.
    const Box region = BoxAround(prepared_, clip);
    if (region.x0 >= region.x1 || region.y0 >= region.y1) return true;
    BeginLayer();
    for (std::size_t t = 0; t + 2 < indices.size();) {
        const auto quad = quadAt(t);
        if (quad && DrawPolygon<4>(texture, sampling, *quad, clip)) {
            AddToLayer(BoxAround(*quad, region));
            t += 6;
            continue;
        }
        const std::array<const Prepared*, 3> triangle{corner(t), corner(t + 1), corner(t + 2)};
        DrawPolygon<3>(texture, sampling, triangle, clip);
        AddToLayer(BoxAround(triangle, region));
        t += 3;
    }
    EndLayer(region);
    return true;
}

template <class Corners>
SoftwareRasterizer::Box SoftwareRasterizer::BoxAround(const Corners& corners, const Box& within) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const auto& corner : corners) {
        const Prepared& p = Deref(corner);
        x0 = std::min(x0, p.position.x), y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x), y1 = std::max(y1, p.position.y);
    }
    const auto clamp = [](float v, int low, int high) {
        return static_cast<int>(std::clamp(v, static_cast<float>(low), static_cast<float>(high)));
    };
    return {clamp(std::floor(x0) - 1, within.x0, within.x1), clamp(std::floor(y0) - 1, within.y0, within.y1),
            clamp(std::ceil(x1) + 1, within.x0, within.x1), clamp(std::ceil(y1) + 1, within.y0, within.y1)};
}

void SoftwareRasterizer::PrepareLayers() {
    for (PixelBuffer* buffer : {layer_, scratch_}) {
        if (buffer->width() != target_.width() || buffer->height() != target_.height()) {
            buffer->Resize(target_.width(), target_.height());
        }
    }
}

void SoftwareRasterizer::BeginLayer() {
    PrepareLayers();
    out_ = scratch_;
}

void SoftwareRasterizer::AddToLayer(const Box& box) {
    // Premultiplied sums, each channel held at 255 where polygons overlap.
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint32_t* from = scratch_->Row(y);
        std::uint32_t* to = layer_->Row(y);
        for (int x = box.x0; x < box.x1; ++x) {
            if (!from[x]) continue;
            const std::uint64_t sum = Expand(to[x]) + Expand(from[x]);
            const std::uint64_t over = (sum >> 8) & 0x0001000100010001ull;
            to[x] = Compress((sum | (over * 0xFF)) & kLanes);
            from[x] = 0;
        }
    }
}

void SoftwareRasterizer::EndLayer(const Box& region) {
    out_ = &target_;
    for (int y = region.y0; y < region.y1; ++y) {
        std::uint32_t* from = layer_->Row(y);
        std::uint32_t* to = target_.Row(y);
        for (int x = region.x0; x < region.x1; ++x) {
            if (!from[x]) continue;
            Put(to[x], Expand(from[x]));
            from[x] = 0;
        }
    }
}

template <std::size_t N>
bool SoftwareRasterizer::DrawPolygon(const TextureImage* texture, Sampling sampling,
                                     const std::array<const Prepared*, N>& corners, const Box& clip) {
    const Prepared& a = *corners[0];
    const Prepared& b = *corners[1];
    const Prepared& c = *corners[2];
    std::uint32_t anyAlpha = 0;
    bool near = true, sameColor = true;
    for (const Prepared* p : corners) {
        anyAlpha |= p->color >> 24;
        near = near && p->near;
        sameColor = sameColor && p->color == a.color;
    }
    if constexpr (N == 4) {
        // Strictly convex, so one set of edge functions covers it.
        if (!near) return false;
        std::int64_t turns[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const Prepared& p = *corners[i];
            const Prepared& q = *corners[(i + 1) % 4];
            const Prepared& r = *corners[(i + 2) % 4];
            turns[i] = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
        }
        const bool left = turns[0] > 0 && turns[1] > 0 && turns[2] > 0 && turns[3] > 0;
        const bool right = turns[0] < 0 && turns[1] < 0 && turns[2] < 0 && turns[3] < 0;
        if (!left && !right) return false;
    }
    if (anyAlpha == 0) return true;  // fully transparent
    if (!near) {
        for (const Prepared* p : corners) {
            if (!std::isfinite(p->position.x) || !std::isfinite(p->position.y)) return true;
        }
    }
    // Gradients from the snapped corners, so every covered centre interpolates inside them.
    const auto coordinate = [near](const Prepared& p, bool vertical) {
        if (!near) return static_cast<double>(vertical ? p.position.y : p.position.x);
        return static_cast<double>(vertical ? p.y : p.x) / kOne;
    };
    PlaneFit fit{coordinate(a, false), coordinate(a, true), 0, 0, 0, 0, 0};
    fit.x1 = coordinate(b, false) - fit.x0;
    fit.y1 = coordinate(b, true) - fit.y0;
    fit.x2 = coordinate(c, false) - fit.x0;
    fit.y2 = coordinate(c, true) - fit.y0;
    const double area = fit.x1 * fit.y2 - fit.x2 * fit.y1;
    if (area == 0 || !std::isfinite(area)) return N == 3;
    fit.inverseArea = 1 / area;

    ColorPlanes colors;
    if (!sameColor) {
        for (int i = 0; i < 4; ++i) {
            const auto channel = [i](const Prepared& p) {
                return static_cast<double>((p.color >> (8 * i)) & 0xFF);
            };
            colors.channel[i] = fit(channel(a), channel(b), channel(c));
        }
    }
    const Plane u = texture ? fit(a.u, b.u, c.u) : Plane{}, v = texture ? fit(a.v, b.v, c.v) : Plane{};
    if constexpr (N == 4) {
        // Two triangles draw as one quad only where the first one's gradients also meet the fourth
        // corner, as along a stroke of even width or on a turned image: then the pixels come out the
        // same. Corners snapped to the subpixel grid bend a parallelogram's texture by a few
        // thousandths of a texel, which is allowed.
        const Prepared& d = *corners[3];
        const double x = coordinate(d, false), y = coordinate(d, true);
        const auto off = [x, y](const Plane& plane, double value, double tolerance) {
            return std::fabs(plane.At(x, y) - value) > tolerance;
        };
        for (int i = 0; i < 4 && !sameColor; ++i) {
            if (off(colors.channel[i], static_cast<double>((d.color >> (8 * i)) & 0xFF), 1.0 / 64))
                return false;
        }
        if (texture && (off(u, d.u, 1.0 / 64) || off(v, d.v, 1.0 / 64))) return false;
    }

    const auto draw = [&](auto& shader) {
        if (near) {
            std::array<Point, N> points;
            for (std::size_t i = 0; i < N; ++i) {
                points[i] = {static_cast<float>(corners[i]->x) / kOne,
                             static_cast<float>(corners[i]->y) / kOne};
            }
            FillPolygon(std::span<const Point>(points), clip, *out_, shader, cells_, coverage_);
            return;
        }
        // Cut to the buffer, not the clip, so the pixels do not depend on the clip.
        ClipToBox(a.position, b.position, c.position, Box{0, 0, target_.width(), target_.height()});
        if (polygon_.size() >= 3)
            FillPolygon(std::span<const Point>(polygon_), clip, *out_, shader, cells_, coverage_);
    };
    if (!texture) {
        if (sameColor) {
            SolidShader shader{Expand(a.color)};
            draw(shader);
        } else {
            ColorShader shader{colors};
            draw(shader);
        }
        return true;
    }
    const Tint tint = !sameColor ? Tint::Varying : a.color == 0xFFFFFFFFu ? Tint::None : Tint::Constant;
    const auto textured = [&]<FilterMode F, WrapMode W, Tint T>() {
        if (texture->oneColor()) {
            TextureShader<F, W, T, OneColorTexels> shader{
                texture, {texture->alphas.data(), texture->palette.data()}, u, v, a.color, colors, {}, {}};
            draw(shader);
            return;
        }
        TextureShader<F, W, T, WideTexels> shader{
            texture, {texture->texels.data()}, u, v, a.color, colors, {}, {}};
        draw(shader);
    };
    const auto withTint = [&]<FilterMode F, WrapMode W>() {
        switch (tint) {
            case Tint::None:
                textured.template operator()<F, W, Tint::None>();
                break;
            case Tint::Constant:
                textured.template operator()<F, W, Tint::Constant>();
                break;
            case Tint::Varying:
                textured.template operator()<F, W, Tint::Varying>();
                break;
        }
    };
    const bool repeat = sampling.wrap == WrapMode::Repeat;
    if (sampling.filter == FilterMode::Point) {
        if (repeat)
            withTint.template operator()<FilterMode::Point, WrapMode::Repeat>();
        else
            withTint.template operator()<FilterMode::Point, WrapMode::Clamp>();
    } else {
        if (repeat)
            withTint.template operator()<FilterMode::Bilinear, WrapMode::Repeat>();
        else
            withTint.template operator()<FilterMode::Bilinear, WrapMode::Clamp>();
    }
    return true;
}

void SoftwareRasterizer::ClipToBox(Point a, Point b, Point c, const Box& clip) {
    // One pixel wider than the clip, so the cut edges cover nothing themselves.
    polygon_.assign({a, b, c});
    const double bounds[4] = {clip.x0 - 1.0, clip.y0 - 1.0, clip.x1 + 1.0, clip.y1 + 1.0};
    for (int side = 0; side < 4 && !polygon_.empty(); ++side) {
        const bool vertical = side % 2 == 1;
        const bool keepAbove = side < 2;
        const double limit = bounds[side];
        const auto coordinate = [vertical](const Point& p) {
            return static_cast<double>(vertical ? p.y : p.x);
        };
        const auto inside = [&](const Point& p) {
            return keepAbove ? coordinate(p) >= limit : coordinate(p) <= limit;
        };
        clipped_.clear();
        for (std::size_t i = 0; i < polygon_.size(); ++i) {
            const Point& p = polygon_[i];
            const Point& q = polygon_[(i + 1) % polygon_.size()];
            if (inside(p)) clipped_.push_back(p);
            if (inside(p) == inside(q)) continue;
            // From the lower endpoint, so both triangles of a shared edge cut it at the same point.
            const bool ordered =
                coordinate(p) < coordinate(q) || (coordinate(p) == coordinate(q) && p.x < q.x);
            const Point& from = ordered ? p : q;
            const Point& to = ordered ? q : p;
            const double t = (limit - coordinate(from)) / (coordinate(to) - coordinate(from));
            clipped_.push_back({static_cast<float>(from.x + (static_cast<double>(to.x) - from.x) * t),
                                static_cast<float>(from.y + (static_cast<double>(to.y) - from.y) * t)});
        }
        std::swap(polygon_, clipped_);
    }
}

bool SoftwareRasterizer::DrawQuadAsBlit(const TextureImage* texture, Sampling sampling,
                                        std::span<const int> indices, const Box& clip) {
    // Two triangles splitting an axis-aligned rectangle along a diagonal, one colour, u following x
    // and v following y: each pixel maps straight back to the texture.
    const Prepared* q = prepared_.data();
    const std::uint32_t color = q[0].color;
    const float xa = q[0].position.x, ya = q[0].position.y;
    float xb = xa, yb = ya;
    for (int i = 1; i < 4; ++i) {
        if (q[i].color != color) return false;
        if (q[i].position.x != xa) xb = q[i].position.x;
        if (q[i].position.y != ya) yb = q[i].position.y;
    }
    if (xa == xb || ya == yb) return false;
    int corner[4];  // bit 0: at xb, bit 1: at yb
    int seen = 0;
    for (int i = 0; i < 4; ++i) {
        const Point& p = q[i].position;
        if ((p.x != xa && p.x != xb) || (p.y != ya && p.y != yb) || !q[i].near) return false;
        corner[i] = (p.x == xb ? 1 : 0) | (p.y == yb ? 2 : 0);
        seen |= 1 << corner[i];
    }
    if (seen != 0xF) return false;
    float ua = 0, ub = 0, va = 0, vb = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4 && texture; ++j) {
            if (corner[j] == (corner[i] ^ 1) && q[j].v != q[i].v) return false;  // a row shares its v
            if (corner[j] == (corner[i] ^ 2) && q[j].u != q[i].u) return false;  // a column shares its u
        }
        if (corner[i] == 0) ua = q[i].u, va = q[i].v;
        if (corner[i] == 3) ub = q[i].u, vb = q[i].v;
    }
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        unsigned used = 0;
        for (int k = 0; k < 3; ++k) used |= 1u << corner[indices[static_cast<std::size_t>(t * 3 + k)]];
        if (std::popcount(used) != 3) return false;
        missing[t] = std::countr_zero(~used & 0xFu);
    }
    if ((missing[0] ^ missing[1]) != 3) return false;  // the corners left out are opposite
    if ((color >> 24) == 0) return true;

    // Each pixel is covered by its overlap with the rectangle, a column's share times a row's.
    const FixedPoint snappedA = Snap(xa, ya), snappedB = Snap(xb, yb);
    const double sxa = static_cast<double>(snappedA.x) / kOne, sxb = static_cast<double>(snappedB.x) / kOne;
    const double sya = static_cast<double>(snappedA.y) / kOne, syb = static_cast<double>(snappedB.y) / kOne;
    const double left = std::min(sxa, sxb), right = std::max(sxa, sxb), top = std::min(sya, syb),
                 bottom = std::max(sya, syb);
    const auto share = [](int pixel, double low, double high) {
        return std::clamp(std::min(pixel + 1.0, high) - std::max(static_cast<double>(pixel), low), 0.0, 1.0);
    };
    const int x0 = std::max(clip.x0, static_cast<int>(std::max(std::floor(left), -1.0)));
    const int x1 = std::min(clip.x1, static_cast<int>(std::min(std::ceil(right), 1e9)));
    const int y0 = std::max(clip.y0, static_cast<int>(std::max(std::floor(top), -1.0)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::min(std::ceil(bottom), 1e9)));
    if (x0 >= x1 || y0 >= y1) return true;
    const int n = x1 - x0;
    cells_.resize(static_cast<std::size_t>(n));
    for (int x = x0; x < x1; ++x)
        cells_[static_cast<std::size_t>(x - x0)] = static_cast<float>(share(x, left, right));
    coverage_.resize(static_cast<std::size_t>(n));
    // Rows wholly inside the rectangle share one coverage, worked out once.
    bool inside = false;
    const auto coverRow = [&](int y) {
        const float rowShare = static_cast<float>(share(y, top, bottom));
        if (rowShare == 1.0f) {
            if (inside) return coverage_.data();
            inside = true;
        } else {
            inside = false;
        }
        for (int i = 0; i < n; ++i) {
            coverage_[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(cells_[static_cast<std::size_t>(i)] * rowShare * 255.0f + 0.5f);
        }
        return coverage_.data();
    };

    if (!texture) {
        // An opaque colour replaces the pixels it wholly covers in rows wholly inside: a plain fill.
        int full0 = 0;
        while (full0 < n && cells_[static_cast<std::size_t>(full0)] < 1.0f) ++full0;
        int full1 = full0;
        while (full1 < n && cells_[static_cast<std::size_t>(full1)] >= 1.0f) ++full1;
        if ((color >> 24) != 255) full1 = full0;
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* row = target_.Row(y) + x0;
            const std::uint8_t* covered = coverRow(y);
            if (share(y, top, bottom) < 1.0) {
                BlendSolidSpan(row, covered, n, color);
                continue;
            }
            BlendSolidSpan(row, covered, full0, color);
            std::fill_n(row + full0, full1 - full0, color);
            BlendSolidSpan(row + full1, covered + full1, n - full1, color);
        }
        return true;
    }
    // What the texture gives each pixel of the box, before coverage and blending, follows from the
    // key alone: an icon drawn as before takes its samples from the last time.
    const double boxX = std::floor(left), boxY = std::floor(top);
    const bool keepable = texture->stamp != 0 && (std::ceil(right) - boxX) * (std::ceil(bottom) - boxY) <=
                                                     BlitSamples::kMaxBoxPixels;
    const auto relative = [](std::int64_t snapped, double box) {
        return snapped - static_cast<std::int64_t>(box) * kOne;
    };
    const BlitSamples::Key key{
        texture->stamp,
        color,
        static_cast<std::uint32_t>(sampling.filter) << 8 | static_cast<std::uint32_t>(sampling.wrap),
        relative(snappedA.x, boxX),
        relative(snappedA.y, boxY),
        relative(snappedB.x, boxX),
        relative(snappedB.y, boxY),
        __builtin_bit_cast(std::uint32_t, ua),
        __builtin_bit_cast(std::uint32_t, ub),
        __builtin_bit_cast(std::uint32_t, va),
        __builtin_bit_cast(std::uint32_t, vb)};
    const int bx = static_cast<int>(boxX), by = static_cast<int>(boxY);
    const BlitSamples::Area area{x0 - bx, y0 - by, x1 - bx, y1 - by};
    const auto blendKept = [&](const BlitSamples::Rows& kept) {
        for (int y = y0; y < y1; ++y)
            BlendSpan(target_.Row(y) + x0, kept.first + (y - y0) * kept.stride, coverRow(y), n);
    };
    if (const auto kept = keepable ? samples_.Find(key, area) : std::nullopt) {
        blendKept(*kept);
        return true;
    }

    // Texel coordinates at pixel centres, with the corners snapped as the triangles would be.
    const double uPerPixel = (ub - ua) / (sxb - sxa), vPerPixel = (vb - va) / (syb - sya);
    const bool point = sampling.filter == FilterMode::Point, repeat = sampling.wrap == WrapMode::Repeat;
    const auto wrap = [repeat](std::int64_t i, int size) {
        return repeat ? WrapIndex<WrapMode::Repeat>(i, size) : WrapIndex<WrapMode::Clamp>(i, size);
    };
    const auto sampleAt = [point, &wrap](std::int64_t coordinate, int size) {
        if (point) return Column{wrap(coordinate >> 16, size), 0, 0};
        coordinate -= 0x8000;
        return Column{wrap(coordinate >> 16, size), wrap((coordinate >> 16) + 1, size),
                      static_cast<int>((coordinate >> 8) & 0xFF)};
    };
    const bool tinted = color != 0xFFFFFFFFu;
    // The samples of pixels [from, to) x [firstRow, endRow), into rows `stride` apart, each handed to
    // `done(y, row)` once made.
    const auto sample = [&](int from, int to, int firstRow, int endRow, std::uint32_t* into,
                            std::ptrdiff_t stride, auto&& done) {
        const int m = to - from;
        columns_.resize(static_cast<std::size_t>(m));
        for (int x = from; x < to; ++x) {
            columns_[static_cast<std::size_t>(x - from)] =
                sampleAt(To16(ua + (x + 0.5 - sxa) * uPerPixel), texture->width);
        }
        // Texture columns the quad reads: when they are not many more than its pixels, each row
        // first blends its two texel rows once per column, leaving one blend per pixel.
        int first = texture->width, last = -1;
        for (const Column& c : columns_) {
            first = std::min({first, c.first, point ? c.first : c.second});
            last = std::max({last, c.first, point ? c.first : c.second});
        }
        const bool separable = !point && last - first + 1 <= 2 * m;
        if (separable) blended_.resize(static_cast<std::size_t>(last - first + 1));
        const auto rows = [&](auto texels) {
            for (int y = firstRow; y < endRow; ++y) {
                const Column r = sampleAt(To16(va + (y + 0.5 - sya) * vPerPixel), texture->height);
                const std::ptrdiff_t lowRow = static_cast<std::ptrdiff_t>(r.first) * texture->width;
                const std::ptrdiff_t highRow = static_cast<std::ptrdiff_t>(r.second) * texture->width;
                const auto low = [&](std::ptrdiff_t k) { return texels[lowRow + k]; };
                const auto high = [&](std::ptrdiff_t k) { return texels[highRow + k]; };
                const auto wy = static_cast<std::uint32_t>(r.weight);
                std::uint32_t* samples = into + (y - firstRow) * stride;
                const Column* c = columns_.data();
                const auto sampleRow = [&](auto at) {
                    if (tinted) {
                        // Neighbouring samples are mostly alike (a page's or an icon's flat inside):
                        // the tint is worked out again only where the sample changes.
                        std::uint64_t before = 0;
                        std::uint32_t tintedBefore = 0;
                        for (int i = 0; i < m; ++i) {
                            const std::uint64_t s = at(i);
                            if (s != before) before = s, tintedBefore = Compress(Modulate(s, color));
                            samples[i] = tintedBefore;
                        }
                    } else {
                        for (int i = 0; i < m; ++i) samples[i] = Compress(at(i));
                    }
                };
                if (point) {
                    sampleRow([&](int i) { return low(c[i].first); });
                } else if (separable) {
                    std::uint64_t* column = blended_.data();
                    for (int k = first; k <= last; ++k) column[k - first] = Lerp(low(k), high(k), wy);
                    sampleRow([&](int i) {
                        return Lerp(column[c[i].first - first], column[c[i].second - first],
                                    static_cast<std::uint32_t>(c[i].weight));
                    });
                } else {
                    sampleRow([&](int i) {
                        const int a = c[i].first, b = c[i].second;
                        return Lerp(Lerp(low(a), high(a), wy), Lerp(low(b), high(b), wy),
                                    static_cast<std::uint32_t>(c[i].weight));
                    });
                }
                done(y, samples);
            }
        };
        if (texture->oneColor())
            rows(OneColorTexels{texture->alphas.data(), texture->palette.data()});
        else
            rows(WideTexels{texture->texels.data()});
    };
    if (const auto room = keepable ? samples_.Keep(key, area) : std::nullopt) {
        const BlitSamples::Area& all = room->area;
        sample(bx + all.x0, bx + all.x1, by + all.y0, by + all.y1, room->rows.first, room->rows.stride,
               [](int, const std::uint32_t*) {});
        blendKept(room->Of(area));
        return true;
    }
    // One row at a time, blended before the next.
    sampledRow_.resize(static_cast<std::size_t>(n));
    sample(x0, x1, y0, y1, sampledRow_.data(), 0,
           [&](int y, const std::uint32_t* row) { BlendSpan(target_.Row(y) + x0, row, coverRow(y), n); });
    return true;
}

void SoftwareRasterizer::DrawMask(const std::uint8_t* mask, int width, int height, int stride, int left,
                                  int bottom, const engine::Color& color) {
    const std::uint32_t straight = Pack(color);
    const std::uint32_t alpha = straight >> 24;
    if (alpha == 0 || !mask) return;
    // The premultiplied source for every coverage value.
    std::array<std::uint64_t, 256> source;
    for (std::uint32_t m = 0; m < 256; ++m) {
        source[m] = Expand(Premultiply((straight & 0x00FFFFFFu) | (Div255(m * alpha) << 24)));
    }
    const Box clip = ClipBox();
    const int top = target_.height() - (bottom + height);  // buffer row of mask row 0
    const int r0 = std::max(0, clip.y0 - top), r1 = std::min(height, clip.y1 - top);
    const int c0 = std::max(0, clip.x0 - left), c1 = std::min(width, clip.x1 - left);
    for (int r = r0; r < r1; ++r) {
        const std::uint8_t* coverage = mask + static_cast<std::ptrdiff_t>(r) * stride;
        std::uint32_t* out = target_.Row(top + r) + left;
        for (int c = c0; c < c1; ++c) {
            if (coverage[c]) Put(out[c], source[coverage[c]]);
        }
    }
}

void SoftwareRasterizer::DrawStroke(StrokeCoverage& stroke) {
    const Box clip = ClipBox();
    constexpr int kTile = StrokeCoverage::kTileSize;
    const auto tileOf = [](int pixel) { return pixel >= 0 ? pixel / kTile : -((kTile - 1 - pixel) / kTile); };
    const int tx0 = std::max(stroke.firstTileX(), tileOf(clip.x0)),
              tx1 = std::min(stroke.endTileX(), tileOf(clip.x1 - 1) + 1);
    const int ty0 = std::max(stroke.firstTileY(), tileOf(clip.y0)),
              ty1 = std::min(stroke.endTileY(), tileOf(clip.y1 - 1) + 1);
    const std::vector<std::uint32_t>& colors = stroke.colors();
    if (colors.empty()) return;
    const std::uint32_t solid = colors.front();
    for (int ty = ty0; ty < ty1; ++ty) {
        const int y0 = std::max(clip.y0, ty * kTile), y1 = std::min(clip.y1, ty * kTile + kTile);
        for (int tx = tx0; tx < tx1; ++tx) {
            const StrokeCoverage::Tile tile = stroke.TileAt(tx, ty);
            if (!tile.coverage) continue;
            const int x0 = std::max(clip.x0, tx * kTile), x1 = std::min(clip.x1, tx * kTile + kTile);
            for (int y = y0; y < y1; ++y) {
                const int at = (y - ty * kTile) * kTile + (x0 - tx * kTile);
                std::uint32_t* row = target_.Row(y);
                if (stroke.uniformColor()) {
                    BlendSolidSpan(row + x0, tile.coverage + at, x1 - x0, solid);
                    continue;
                }
                for (int x = x0; x < x1; ++x) {
                    const auto i = static_cast<std::size_t>(at + (x - x0));
                    if (!tile.coverage[i]) continue;
                    // The colour where the pixel lies along the stroke, between its two points.
                    const float along =
                        std::clamp(tile.along[i], 0.0f, static_cast<float>(colors.size() - 1));
                    const auto point = std::min(static_cast<std::size_t>(along), colors.size() - 1);
                    const std::size_t next = std::min(point + 1, colors.size() - 1);
                    const auto weight =
                        static_cast<std::uint32_t>((along - static_cast<float>(point)) * 256.0f);
                    const std::uint64_t color =
                        Lerp(Expand(colors[point]), Expand(colors[next]), std::min(weight, 256u));
                    Put(row[x], Cover(color, tile.coverage[i]));
                }
            }
        }
    }
}

void SoftwareRasterizer::DrawStrokeScaled(const StrokeCoverage& stroke, float scale, float dx, float dy) {
    const std::vector<std::uint32_t>& colors = stroke.colors();
    if (colors.empty() || !(scale > 0) || !std::isfinite(dx) || !std::isfinite(dy)) return;
    constexpr int kTile = StrokeCoverage::kTileSize;
    // The source pixels the tiles hold, and where they land.
    const int sx0 = stroke.firstTileX() * kTile, sy0 = stroke.firstTileY() * kTile;
    const int sw = (stroke.endTileX() - stroke.firstTileX()) * kTile,
              sh = (stroke.endTileY() - stroke.firstTileY()) * kTile;
    if (sw <= 0 || sh <= 0) return;
    const Box clip = ClipBox();
    const auto land = [scale](float source, float offset) { return source * scale + offset; };
    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(land(static_cast<float>(sx0 - 1), dx)))),
              x1 = std::min(clip.x1, static_cast<int>(std::ceil(land(static_cast<float>(sx0 + sw + 1), dx))));
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(land(static_cast<float>(sy0 - 1), dy)))),
              y1 = std::min(clip.y1, static_cast<int>(std::ceil(land(static_cast<float>(sy0 + sh + 1), dy))));
    if (x0 >= x1 || y0 >= y1) return;

    // One image of the kept tiles, with a border of nothing round it so filtering needs no checks.
    const int gw = sw + 2, gh = sh + 2;
    const bool uniform = stroke.uniformColor();
    gathered_.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
    if (!uniform) gatheredAlong_.assign(gathered_.size(), 0.0f);
    // The columns of the image each of its rows covers any of, so the rows below skip the rest.
    extents_.assign(static_cast<std::size_t>(gh), {gw, 0});
    for (int ty = stroke.firstTileY(); ty < stroke.endTileY(); ++ty) {
        for (int tx = stroke.firstTileX(); tx < stroke.endTileX(); ++tx) {
            const StrokeCoverage::Tile tile = stroke.EvaluatedTileAt(tx, ty);
            if (!tile.coverage) continue;
            for (int row = 0; row < kTile; ++row) {
                const int gy = ty * kTile - sy0 + row + 1, gx = tx * kTile - sx0 + 1;
                const auto at = static_cast<std::size_t>(gy * gw + gx);
                const std::uint8_t* from = tile.coverage + row * kTile;
                std::copy_n(from, kTile, gathered_.begin() + static_cast<std::ptrdiff_t>(at));
                auto& extent = extents_[static_cast<std::size_t>(gy)];
                for (int i = 0; i < kTile; ++i) {
                    if (!from[i]) continue;
                    extent.first = std::min(extent.first, gx + i);
                    extent.second = std::max(extent.second, gx + i + 1);
                }
                if (!uniform)
                    std::copy_n(tile.along + row * kTile, kTile,
                                gatheredAlong_.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
    }

    // Each target pixel centre mapped back into the image, in 1/256 of its pixels.
    const auto sourceOf = [scale](int pixel, float offset, int origin) {
        return static_cast<int>(std::floor(
            ((static_cast<float>(pixel) + 0.5f - offset) / scale - 0.5f - static_cast<float>(origin) + 1) *
            256.0f));
    };
    columns_.resize(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        const int s = std::clamp(sourceOf(x, dx, sx0), 0, (gw - 1) * 256 - 1);
        columns_[static_cast<std::size_t>(x - x0)] = {s >> 8, (s >> 8) + 1, s & 0xFF};
    }
    coverage_.resize(static_cast<std::size_t>(x1 - x0));
    // Columns outside a row's covered ones are nothing in both its image rows.
    blendedRow_.assign(static_cast<std::size_t>(gw), 0);
    const std::uint32_t solid = colors.front();
    for (int y = y0; y < y1; ++y) {
        const int s = std::clamp(sourceOf(y, dy, sy0), 0, (gh - 1) * 256 - 1);
        const std::uint8_t* low = gathered_.data() + static_cast<std::ptrdiff_t>(s >> 8) * gw;
        const std::uint8_t* high = low + gw;
        const auto wy = static_cast<std::uint32_t>(s & 0xFF);
        // The target columns whose samples may touch a covered column of either row.
        const auto& a = extents_[static_cast<std::size_t>(s >> 8)];
        const auto& b = extents_[static_cast<std::size_t>((s >> 8) + 1)];
        const int first = std::min(a.first, b.first), last = std::max(a.second, b.second);
        if (first >= last) continue;
        const int from = std::max(
                      x0, static_cast<int>(std::floor(land(static_cast<float>(sx0 + first - 2), dx)))),
                  to =
                      std::min(x1, static_cast<int>(std::ceil(land(static_cast<float>(sx0 + last), dx))) + 1);
        // The two image rows blended once per column, then each pixel between two columns.
        if (from >= to) continue;
        const int c0 = columns_[static_cast<std::size_t>(from - x0)].first,
                  c1 = columns_[static_cast<std::size_t>(to - 1 - x0)].second + 1;
        for (int k = c0; k < c1; ++k)
            blendedRow_[static_cast<std::size_t>(k)] = low[k] * (256 - wy) + high[k] * wy;
        const std::uint32_t* blended = blendedRow_.data();
        bool any = false;
        for (int x = from; x < to; ++x) {
            const Column& c = columns_[static_cast<std::size_t>(x - x0)];
            const auto wx = static_cast<std::uint32_t>(c.weight);
            const std::uint32_t value =
                (blended[c.first] * (256 - wx) + blended[c.second] * wx + (1u << 15)) >> 16;
            coverage_[static_cast<std::size_t>(x - x0)] = static_cast<std::uint8_t>(value);
            any = any || value != 0;
        }
        if (!any) continue;
        std::uint32_t* row = target_.Row(y);
        if (uniform) {
            BlendSolidSpan(row + from, coverage_.data() + (from - x0), to - from, solid);
            continue;
        }
        const float* alongRow = gatheredAlong_.data() + static_cast<std::ptrdiff_t>((s + 128) >> 8) * gw;
        for (int x = from; x < to; ++x) {
            const std::uint8_t cover = coverage_[static_cast<std::size_t>(x - x0)];
            if (!cover) continue;
            const Column& c = columns_[static_cast<std::size_t>(x - x0)];
            const float along = std::clamp(alongRow[c.weight < 128 ? c.first : c.second], 0.0f,
                                           static_cast<float>(colors.size() - 1));
            const auto point = std::min(static_cast<std::size_t>(along), colors.size() - 1);
            const std::size_t next = std::min(point + 1, colors.size() - 1);
            const auto weight = static_cast<std::uint32_t>((along - static_cast<float>(point)) * 256.0f);
            Put(row[x],
                Cover(Lerp(Expand(colors[point]), Expand(colors[next]), std::min(weight, 256u)), cover));
        }
    }
}

}  // namespace render
