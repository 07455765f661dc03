/*
 * Draws triangles, axis-aligned quads and 8-bit coverage masks into a buffer of packed 32-bit
 * pixels, blending with premultiplied alpha. Callers' y runs up and is flipped to buffer rows,
 * which run down. DrawTriangles checks the indices, converts the vertices into prepared_ and tries
 * DrawQuadAsBlit; when that declines, DrawTriangle picks a span function and gradients, and
 * Rasterize hands it the covered run of each row. The clip is turned into a pixel box anew on each
 * call. prepared_, polygon_, clipped_ and columns_ are scratch storage overwritten between calls,
 * so one rasteriser must not draw from two threads at once.
 */
#include "desktop/render/software_rasterizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include <cstdio>
namespace desktop {
// Running totals, printed to stderr when gCount is destroyed at program exit. bbox adds up the
// clipped bounding boxes and triPix the pixels covered in them, so the two together show how well
// triangles fill their boxes; maskPix includes pixels of zero coverage.
struct Counters { long tris=0, triPix=0, bbox=0, blitPix=0, maskPix=0, spans=0; ~Counters(){ std::fprintf(stderr,"tris %ld triPix %ld bbox %ld spans %ld blit %ld mask %ld\n",tris,triPix,bbox,spans,blitPix,maskPix);} } gCount;
using engine::FilterMode;
using engine::WrapMode;

namespace {

// Vertices snap to 1/256 pixel; edge functions are exact 64-bit integers over that grid.
constexpr int kSubpixelBits = 8;
constexpr std::int64_t kOne = std::int64_t{1} << kSubpixelBits;
constexpr std::int64_t kHalf = kOne / 2;
// Past this many pixels outside the buffer a triangle is cut to the clip first, which keeps every
// edge product far inside 64 bits (coordinates stay below 2^30 in fixed point).
constexpr double kGuardBand = 1 << 21;

// Selects the low byte of each 16-bit lane, dropping what a shift brought in from the lane above.
constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
constexpr std::uint64_t kLaneHalf = 0x0080008000800080ull;

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
std::uint32_t Byte(float channel) {
    return static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Red sits in the low byte and alpha in the high one, with the colour still straight. ColorStepper
// and MakePlanes rely on this order when they take channel i from bit 8 * i.
std::uint32_t Pack(const engine::Color& c) {
    return Byte(c.r) | (Byte(c.g) << 8) | (Byte(c.b) << 16) | (Byte(c.a) << 24);
}

// One 16-bit lane per channel (R, B, G, A from the low end): room for a product with a byte.
std::uint64_t Expand(std::uint32_t p) { return (p & 0x00FF00FFu) | (static_cast<std::uint64_t>(p & 0xFF00FF00u) << 24); }
std::uint32_t Compress(std::uint64_t e) { return static_cast<std::uint32_t>((e & 0x00FF00FFu) | ((e >> 24) & 0xFF00FF00u)); }

// x / 255 rounded, for x up to 255 * 255; per lane and for one value.
std::uint64_t Div255Lanes(std::uint64_t x) {
    // The largest lane is 65025 + 128 + 254 = 65407, still under 65536, so no lane carries into
    // the next.
    x += kLaneHalf;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}
// Adding x / 256 back before the second shift turns a division by 256 into one by 255: 128 * 255 =
// 32640 becomes 32768, then (32768 + 128) >> 8 = 128.
std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A premultiplied source over the destination.
void Put(std::uint32_t& dst, std::uint32_t src) {
    // The sum below cannot carry between channels as long as src is premultiplied: each of its
    // channels is at most a, and the scaled destination at most 255 - a. Half-transparent white
    // over white gives 128 + 127 = 255. A straight colour passed here would spill into the next
    // channel.
    const std::uint32_t a = src >> 24;
    if (a == 255) dst = src;
    else if (a != 0) dst = src + Compress(Div255Lanes(Expand(dst) * (255 - a)));
}

// Scales each colour channel by alpha and keeps alpha itself: a channel of 200 at alpha 128
// becomes 25600 / 255, rounded to 100.
std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    return (a << 24) | (Div255(((p >> 16) & 0xFF) * a) << 16) | (Div255(((p >> 8) & 0xFF) * a) << 8) |
           Div255((p & 0xFF) * a);
}

// Both premultiplied, channel by channel.
std::uint32_t Modulate(std::uint32_t p, std::uint32_t k) {
    return (Div255((p >> 24) * (k >> 24)) << 24) | (Div255(((p >> 16) & 0xFF) * ((k >> 16) & 0xFF)) << 16) |
           (Div255(((p >> 8) & 0xFF) * ((k >> 8) & 0xFF)) << 8) | Div255((p & 0xFF) * (k & 0xFF));
}

// `weight` (0..255) of b.
std::uint64_t Lerp(std::uint64_t a, std::uint64_t b, std::uint32_t weight) {
    // The weights sum to 256, so a lane reaches at most 255 * 256 + 128 and stays within 16 bits.
    // From 100 to 200 at weight 64: (19200 + 12800 + 128) >> 8 = 125.
    return ((a * (256 - weight) + b * weight + kLaneHalf) >> 8) & kLanes;
}

// 16.16 fixed point, kept finite for steep gradients of sliver triangles.
std::int64_t To16(double value) { return static_cast<std::int64_t>(std::clamp(value * 65536.0, -1e15, 1e15)); }

// Brings a texel index into 0..size - 1; size must be positive, which DrawTriangles ensures by
// returning early for an empty texture.
template <WrapMode W>
int WrapIndex(std::int64_t i, int size) {
    if constexpr (W == WrapMode::Repeat) {
        // The remainder takes the sign of i, so -1 in a texture 4 wide gives -1 and needs size
        // added to become 3.
        const std::int64_t m = i % size;
        return static_cast<int>(m < 0 ? m + size : m);
    } else {
        return static_cast<int>(std::clamp<std::int64_t>(i, 0, size - 1));
    }
}

// u and v in 16.16 texels; texel centres sit at half coordinates.
template <FilterMode F, WrapMode W>
std::uint32_t Sample(const TextureImage& t, std::int64_t u, std::int64_t v) {
    const std::uint32_t* texels = t.texels.data();
    if constexpr (F == FilterMode::Point) {
        return texels[WrapIndex<W>(v >> 16, t.height) * t.width + WrapIndex<W>(u >> 16, t.width)];
    } else {
        // Shifts by half a texel so that whole numbers fall on texel centres: u = 2.75 becomes
        // 2.25, which blends texels 2 and 3 with weight 64 of 256 on texel 3.
        u -= 0x8000;
        v -= 0x8000;
        // The neighbour is wrapped on its own: past the last texel, Repeat blends with texel 0 and
        // Clamp uses the last one twice.
        const int x0 = WrapIndex<W>(u >> 16, t.width), x1 = WrapIndex<W>((u >> 16) + 1, t.width);
        const std::uint32_t* low = texels + WrapIndex<W>(v >> 16, t.height) * t.width;
        const std::uint32_t* high = texels + WrapIndex<W>((v >> 16) + 1, t.height) * t.width;
        // The top 8 of the 16 fraction bits. The shifts round down for negative coordinates too,
        // so the fraction is always measured from the lower texel.
        const auto wx = static_cast<std::uint32_t>((u >> 8) & 0xFF), wy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
        return Compress(Lerp(Lerp(Expand(low[x0]), Expand(low[x1]), wx), Lerp(Expand(high[x0]), Expand(high[x1]), wx), wy));
    }
}

// A value that varies linearly over the buffer, in pixels with y running down; base is its value
// at the buffer's top-left corner, not at a vertex.
struct Plane {
    double base = 0, dx = 0, dy = 0;
    double At(double x, double y) const { return base + dx * x + dy * y; }
};

// What a span function needs for one triangle or quad. The channel planes are filled only when the
// vertex colours differ, and u and v only for a textured triangle; otherwise they stay zero.
struct SpanContext {
    const TextureImage* texture = nullptr;
    Plane channel[4];  // straight r, g, b, a in 0..255
    Plane u, v;        // texels
    std::uint32_t constant = 0;  // premultiplied: the flat colour or the tint
};

using SpanFunction = void (*)(std::uint32_t* row, int x0, int x1, int y, const SpanContext& context);

// A straight colour stepped along a span in 16.16 fixed point.
class ColorStepper {
public:
    ColorStepper(const SpanContext& context, double x, double y) {
        for (int i = 0; i < 4; ++i) {
            value_[i] = To16(context.channel[i].At(x, y));
            step_[i] = To16(context.channel[i].dx);
        }
    }
    // The colour is interpolated straight and premultiplied at each pixel. The clamp catches steps
    // that stray slightly outside 0..255, which would otherwise spill into neighbouring channels.
    std::uint32_t Premultiplied() const {
        std::uint32_t packed = 0;
        for (int i = 0; i < 4; ++i) packed |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(value_[i] >> 16, 0, 255)) << (8 * i);
        return Premultiply(packed);
    }
    // Rounding errors in the step add up only along one span, since each row builds a new stepper
    // from the planes.
    void Next() {
        for (int i = 0; i < 4; ++i) value_[i] += step_[i];
    }

private:
    std::int64_t value_[4];
    std::int64_t step_[4];
};

// The same blend as Put, with alpha tested once for the whole run. As in the other span functions,
// x1 is one past the last pixel.
void SolidSpan(std::uint32_t* row, int x0, int x1, int, const SpanContext& context) {
    const std::uint32_t c = context.constant;
    const std::uint32_t a = c >> 24;
    if (a == 255) {
        std::fill(row + x0, row + x1, c);
        return;
    }
    for (int x = x0; x < x1; ++x) row[x] = c + Compress(Div255Lanes(Expand(row[x]) * (255 - a)));
}

void ColorSpan(std::uint32_t* row, int x0, int x1, int y, const SpanContext& context) {
    ColorStepper color(context, x0 + 0.5, y + 0.5);
    for (int x = x0; x < x1; ++x) {
        Put(row[x], color.Premultiplied());
        color.Next();
    }
}

// How the vertex colour acts on the texels: None for opaque white, where multiplying would change
// nothing, Constant for one colour on all corners, Varying for an interpolated one.
enum class Tint { None, Constant, Varying };

// Filter, wrap and tint are template arguments, so the pixel loop carries no branches on them.
// Texels are taken as premultiplied, which Modulate and Put expect.
template <FilterMode F, WrapMode W, Tint T>
void TextureSpan(std::uint32_t* row, int x0, int x1, int y, const SpanContext& context) {
    const double cx = x0 + 0.5, cy = y + 0.5;
    std::int64_t u = To16(context.u.At(cx, cy)), v = To16(context.v.At(cx, cy));
    // Both steps are taken along x: in a rotated or skewed texture v changes along a row too.
    const std::int64_t du = To16(context.u.dx), dv = To16(context.v.dx);
    ColorStepper color(context, cx, cy);
    for (int x = x0; x < x1; ++x) {
        std::uint32_t p = Sample<F, W>(*context.texture, u, v);
        if constexpr (T == Tint::Constant) p = Modulate(p, context.constant);
        if constexpr (T == Tint::Varying) {
            p = Modulate(p, color.Premultiplied());
            color.Next();
        }
        Put(row[x], p);
        u += du;
        v += dv;
    }
}

template <FilterMode F, WrapMode W>
SpanFunction TextureSpanFor(Tint tint) {
    switch (tint) {
        case Tint::None: return &TextureSpan<F, W, Tint::None>;
        case Tint::Constant: return &TextureSpan<F, W, Tint::Constant>;
        case Tint::Varying: break;
    }
    // Varying leaves the switch for this return, so every path returns a function.
    return &TextureSpan<F, W, Tint::Varying>;
}

// Chosen once per triangle. Without a texture, None and Constant both go to SolidSpan, which reads
// only the premultiplied constant.
SpanFunction SpanFor(const TextureImage* texture, Sampling sampling, Tint tint) {
    if (!texture) return tint == Tint::Varying ? &ColorSpan : &SolidSpan;
    const bool point = sampling.filter == FilterMode::Point, repeat = sampling.wrap == WrapMode::Repeat;
    if (point) return repeat ? TextureSpanFor<FilterMode::Point, WrapMode::Repeat>(tint) : TextureSpanFor<FilterMode::Point, WrapMode::Clamp>(tint);
    return repeat ? TextureSpanFor<FilterMode::Bilinear, WrapMode::Repeat>(tint)
                  : TextureSpanFor<FilterMode::Bilinear, WrapMode::Clamp>(tint);
}

struct FixedPoint {
    std::int64_t x, y;
};

// Rounds to the nearest 1/256 pixel: 1.3 becomes 333. Equal input points snap to equal results, so
// triangles sharing an edge agree on it exactly. The input must be finite.
FixedPoint Snap(double x, double y) {
    return {static_cast<std::int64_t>(std::llrint(x * kOne)), static_cast<std::int64_t>(std::llrint(y * kOne))};
}

// Smallest pixel whose centre is at or after the fixed-point coordinate, and largest at or before.
std::int64_t FirstCentreFrom(std::int64_t at) { return (at - kHalf + kOne - 1) >> kSubpixelBits; }
// Both shifts round down, negative values included. A coordinate of 384 (1.5 pixels) is the centre
// of pixel 1, so both functions give 1; for 385 this one still gives 1 and FirstCentreFrom gives
// 2.
std::int64_t LastCentreUpTo(std::int64_t at) { return (at - kHalf) >> kSubpixelBits; }

// Covers the pixels whose centres lie inside the triangle, under the top-left rule, row by row.
void Rasterize(FixedPoint a, FixedPoint b, FixedPoint c, const SoftwareRasterizer::Box& clip, PixelBuffer& target,
               SpanFunction span, const SpanContext& context) {
    // Twice the signed area. Swapping two corners when it is negative makes the inside positive
    // for all three edges, so both windings are drawn.
    const std::int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0) return;
    if (area < 0) std::swap(b, c);
    // The box limits are compared in 64 bits before narrowing to int. Here x1 and y1 are the last
    // pixel and row, inclusive, hence the 1 taken from the clip's exclusive ends.
    const int x0 = static_cast<int>(std::max<std::int64_t>(clip.x0, FirstCentreFrom(std::min({a.x, b.x, c.x}))));
    const int x1 = static_cast<int>(std::min<std::int64_t>(clip.x1 - 1, LastCentreUpTo(std::max({a.x, b.x, c.x}))));
    const int y0 = static_cast<int>(std::max<std::int64_t>(clip.y0, FirstCentreFrom(std::min({a.y, b.y, c.y}))));
    const int y1 = static_cast<int>(std::min<std::int64_t>(clip.y1 - 1, LastCentreUpTo(std::max({a.y, b.y, c.y}))));
    gCount.tris++; if (x0 > x1 || y0 > y1) return;
    gCount.bbox += (x1-x0+1)*(y1-y0+1);
    // An edge function's value at the first centre of the current row, and its change for one
    // pixel right and one row down.
    struct Edge {
        std::int64_t row, stepX, stepY;
    };
    const std::int64_t startX = x0 * kOne + kHalf, startY = y0 * kOne + kHalf;
    const auto edge = [&](FixedPoint from, FixedPoint to) {
        const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
        // Positive on the inner side of the edge, zero on it. As the values are whole numbers,
        // taking 1 away turns exactly 0 into a negative and leaves 1 and above non-negative, so a
        // centre on an edge shared by two triangles is drawn once.
        std::int64_t value = dx * (startY - from.y) - dy * (startX - from.x);
        // Centres exactly on an edge belong to the triangle only on its left or top edges (y runs down).
        if (!(dy < 0 || (dy == 0 && dx > 0))) value -= 1;
        return Edge{value, -dy * kOne, dx * kOne};
    };
    Edge e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
    for (int y = y0; y <= y1; ++y) {
        std::int64_t w0 = e0.row, w1 = e1.row, w2 = e2.row;
        int x = x0;
        // The OR of the three values is negative as soon as one of them is, so a single comparison
        // tests all three edges.
        while (x <= x1 && (w0 | w1 | w2) < 0) {
            ++x;
            w0 += e0.stepX, w1 += e1.stepX, w2 += e2.stepX;
        }
        const int start = x;
        // A triangle is convex, so each row has at most one covered run, and the scan can stop at
        // its end.
        while (x <= x1 && (w0 | w1 | w2) >= 0) {
            ++x;
            w0 += e0.stepX, w1 += e1.stepX, w2 += e2.stepX;
        }
        if (x > start) { gCount.spans++; gCount.triPix += x-start; span(target.Row(y), start, x, y, context);}
        e0.row += e0.stepY, e1.row += e1.stepY, e2.row += e2.stepY;
    }
}

// The affine functions through the vertices' colours and texture coordinates; false when the
// points are collinear.
template <class Vertex>
bool MakePlanes(const Vertex* v[3], const double x[3], const double y[3], bool color, bool uv, SpanContext& context) {
    // Solves for the plane through three points using differences from corner 0. With corners
    // (0,0), (10,0), (0,10) and values 0, 255, 0, det is 100 and dx is 255 * 10 / 100 = 25.5 per
    // pixel.
    const double x1 = x[1] - x[0], y1 = y[1] - y[0], x2 = x[2] - x[0], y2 = y[2] - y[0];
    const double det = x1 * y2 - x2 * y1;
    if (det == 0 || !std::isfinite(det)) return false;
    const auto plane = [&](double f0, double f1, double f2) {
        const double df1 = f1 - f0, df2 = f2 - f0;
        Plane p;
        p.dx = (df1 * y2 - df2 * y1) / det;
        p.dy = (x1 * df2 - x2 * df1) / det;
        p.base = f0 - p.dx * x[0] - p.dy * y[0];
        return p;
    };
    if (color) {
        for (int i = 0; i < 4; ++i) {
            const auto channel = [&](int k) { return static_cast<double>((v[k]->color >> (8 * i)) & 0xFF); };
            context.channel[i] = plane(channel(0), channel(1), channel(2));
        }
    }
    if (uv) {
        context.u = plane(v[0]->u, v[1]->u, v[2]->u);
        context.v = plane(v[0]->v, v[1]->v, v[2]->v);
    }
    return true;
}

// A NaN fails every comparison and so counts as outside.
bool WithinGuardBand(const SoftwareRasterizer::Point& p, const PixelBuffer& target) {
    return p.x >= -kGuardBand && p.y >= -kGuardBand && p.x <= target.width() + kGuardBand &&
           p.y <= target.height() + kGuardBand;
}

}  // namespace

// The clip is widened to whole pixels, so a partly touched pixel is included, and x1 and y1 are
// exclusive. In a buffer 100 high, a clip with y from 10.5 to 20 gives rows 80 to 89.
SoftwareRasterizer::Box SoftwareRasterizer::ClipBox() const {
    Box box{0, 0, target_.width(), target_.height()};
    if (!clip_) return box;
    const float h = static_cast<float>(target_.height());
    // Clamped while still a float, because converting a float beyond int's range is undefined.
    const auto column = [&](float value) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(target_.width())));
    };
    const auto row = [&](float value) { return static_cast<int>(std::clamp(value, 0.0f, h)); };
    box.x0 = column(std::floor(clip_->xMin()));
    box.x1 = column(std::ceil(clip_->xMax()));
    box.y0 = row(std::floor(h - clip_->yMax()));
    box.y1 = row(std::ceil(h - clip_->yMin()));
    return box;
}

// Overwrites the pixels inside the clip, alpha included, instead of blending.
void SoftwareRasterizer::Clear(const engine::Color& color) {
    const Box box = ClipBox();
    const std::uint32_t c = Pack(color);
    for (int y = box.y0; y < box.y1; ++y) std::fill(target_.Row(y) + box.x0, target_.Row(y) + box.x1, c);
}

// Returns false only for an index out of range, before any pixel is touched; an empty clip, an
// empty texture or too few indices is a success that draws nothing.
bool SoftwareRasterizer::DrawTriangles(const TextureImage* texture, Sampling sampling,
                                       std::span<const engine::Vertex2D> vertices, std::span<const int> indices) {
    const auto count = static_cast<std::ptrdiff_t>(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; })) return false;
    const Box clip = ClipBox();
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1 || indices.size() < 3) return true;
    if (texture && (texture->width <= 0 || texture->height <= 0)) return true;

    const float h = static_cast<float>(target_.height());
    const float tw = texture ? static_cast<float>(texture->width) : 0.0f;
    const float th = texture ? static_cast<float>(texture->height) : 0.0f;
    // Each vertex is converted once however many triangles share it. DrawTriangle receives
    // references into this vector, so it must not be resized while triangles are drawn.
    prepared_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vertex2D& v = vertices[i];
        prepared_[i] = {{v.position.x, h - v.position.y}, Pack(v.color), v.uv.x * tw, v.uv.y * th};
    }
    // A false result means nothing was drawn yet, so the triangles below can draw the quad from
    // the start.
    if (vertices.size() == 4 && indices.size() == 6 && DrawQuadAsBlit(texture, sampling, indices, clip)) return true;
    // One or two indices left over after the last full triple are ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        DrawTriangle(texture, sampling, prepared_[static_cast<std::size_t>(indices[t])],
                     prepared_[static_cast<std::size_t>(indices[t + 1])], prepared_[static_cast<std::size_t>(indices[t + 2])],
                     clip);
    }
    return true;
}

void SoftwareRasterizer::DrawTriangle(const TextureImage* texture, Sampling sampling, const Prepared& a,
                                      const Prepared& b, const Prepared& c, const Box& clip) {
    const bool sameColor = a.color == b.color && b.color == c.color;
    if (((a.color | b.color | c.color) >> 24) == 0) return;  // fully transparent
    const Tint tint = !sameColor ? Tint::Varying : a.color == 0xFFFFFFFFu ? Tint::None : Tint::Constant;
    SpanContext context;
    context.texture = texture;
    context.constant = Premultiply(a.color);
    const SpanFunction span = SpanFor(texture, sampling, tint);
    // A flat triangle without a texture needs no gradients, so MakePlanes is skipped.
    const bool planes = texture || !sameColor;
    const Prepared* corners[3] = {&a, &b, &c};

    // Dropped before any rounding or cutting, since Snap cannot convert an infinity or a NaN.
    for (const Prepared* p : corners) {
        if (!std::isfinite(p->position.x) || !std::isfinite(p->position.y)) return;
    }
    if (WithinGuardBand(a.position, target_) && WithinGuardBand(b.position, target_) &&
        WithinGuardBand(c.position, target_)) {
        FixedPoint fixed[3];
        double x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            fixed[i] = Snap(corners[i]->position.x, corners[i]->position.y);
            // Gradients from the snapped corners, so every covered centre interpolates inside them.
            x[i] = static_cast<double>(fixed[i].x) / kOne;
            y[i] = static_cast<double>(fixed[i].y) / kOne;
        }
        if (planes && !MakePlanes(corners, x, y, !sameColor, texture != nullptr, context)) return;
        Rasterize(fixed[0], fixed[1], fixed[2], clip, target_, span, context);
        return;
    }

    // Far outside the buffer: cut the triangle to the clip (one pixel wider, so the cut edges
    // cover nothing themselves) and draw the pieces as a fan with the whole triangle's gradients.
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = corners[i]->position.x;
        y[i] = corners[i]->position.y;
    }
    // The planes come from the uncut corners and are evaluated at buffer positions, so every piece
    // of the fan continues the same gradient.
    if (planes && !MakePlanes(corners, x, y, !sameColor, texture != nullptr, context)) return;
    polygon_.assign({a.position, b.position, c.position});
    // Left, top, right, bottom: the loop depends on this order, taking the axis from side % 2 and
    // keeping the larger coordinates for the first two sides.
    const double bounds[4] = {clip.x0 - 1.0, clip.y0 - 1.0, clip.x1 + 1.0, clip.y1 + 1.0};
    for (int side = 0; side < 4 && !polygon_.empty(); ++side) {
        const int axis = side % 2;
        const bool keepAbove = side < 2;
        const double limit = bounds[side];
        const auto coordinate = [axis](const Point& p) { return static_cast<double>(axis == 0 ? p.x : p.y); };
        const auto inside = [&](const Point& p) { return keepAbove ? coordinate(p) >= limit : coordinate(p) <= limit; };
        clipped_.clear();
        for (std::size_t i = 0; i < polygon_.size(); ++i) {
            const Point& p = polygon_[i];
            const Point& q = polygon_[(i + 1) % polygon_.size()];
            if (inside(p)) clipped_.push_back(p);
            // An edge adds a new point only when it crosses the limit; a point exactly on the
            // limit counts as inside.
            if (inside(p) == inside(q)) continue;
            // From the lower endpoint, so both triangles of a shared edge cut it at the same point.
            const bool ordered = coordinate(p) < coordinate(q) || (coordinate(p) == coordinate(q) && p.x < q.x);
            const Point& from = ordered ? p : q;
            const Point& to = ordered ? q : p;
            // The endpoints lie on different sides of the limit, so their coordinates differ and
            // the divisor is not zero. From -5 to 3 with the limit at -1, t is 4 / 8 = 0.5.
            const double t = (limit - coordinate(from)) / (coordinate(to) - coordinate(from));
            clipped_.push_back({static_cast<float>(from.x + (to.x - from.x) * t), static_cast<float>(from.y + (to.y - from.y) * t)});
        }
        std::swap(polygon_, clipped_);
    }
    // The cut polygon is still convex, so a fan from corner 0 covers it: five corners give three
    // triangles, fewer than three give none. Writing i + 1 < size avoids an unsigned underflow
    // when it is empty.
    for (std::size_t i = 1; i + 1 < polygon_.size(); ++i) {
        Rasterize(Snap(polygon_[0].x, polygon_[0].y), Snap(polygon_[i].x, polygon_[i].y),
                  Snap(polygon_[i + 1].x, polygon_[i + 1].y), clip, target_, span, context);
    }
}

// Needs the four vertices in prepared_ and six indices already checked by DrawTriangles. False
// means the shape does not qualify and no pixel was written; true means it is dealt with, even if
// it covers nothing.
bool SoftwareRasterizer::DrawQuadAsBlit(const TextureImage* texture, Sampling sampling, std::span<const int> indices,
                                        const Box& clip) {
    // Two triangles splitting an axis-aligned rectangle along a diagonal, one colour, u following x
    // and v following y: each pixel maps straight back to the texture.
    const Prepared* q = prepared_.data();
    const std::uint32_t color = q[0].color;
    const float xa = q[0].position.x, ya = q[0].position.y;
    float xb = xa, yb = ya;
    // Any x other than the first corner's becomes xb, and likewise for y. If there are three
    // different values, the last wins and the loop after next rejects the corner that matches
    // neither.
    for (int i = 1; i < 4; ++i) {
        if (q[i].color != color) return false;
        if (q[i].position.x != xa) xb = q[i].position.x;
        if (q[i].position.y != ya) yb = q[i].position.y;
    }
    if (xa == xb || ya == yb) return false;
    int corner[4];
    int seen = 0;
    for (int i = 0; i < 4; ++i) {
        const Point& p = q[i].position;
        if ((p.x != xa && p.x != xb) || (p.y != ya && p.y != yb) || !WithinGuardBand(p, target_)) return false;
        // Bit 0 marks the xb side and bit 1 the yb side, so corners along a row differ by 1, along
        // a column by 2 and across a diagonal by 3.
        corner[i] = (p.x == xb ? 1 : 0) | (p.y == yb ? 2 : 0);
        seen |= 1 << corner[i];
    }
    // Each corner must occur exactly once; two vertices on the same corner leave a bit unset.
    if (seen != 0xF) return false;
    float ua = 0, ub = 0, va = 0, vb = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (!texture) break;
            if (corner[j] == (corner[i] ^ 1) && q[j].v != q[i].v) return false;  // a row shares its v
            if (corner[j] == (corner[i] ^ 2) && q[j].u != q[i].u) return false;  // a column shares its u
        }
        // Corners 0 and 3 are opposite, so together they fix the whole mapping once rows share v
        // and columns share u.
        if (corner[i] == 0) ua = q[i].u, va = q[i].v;
        if (corner[i] == 3) ub = q[i].u, vb = q[i].v;
    }
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (int k = 0; k < 3; ++k) used |= 1 << corner[indices[static_cast<std::size_t>(t * 3 + k)]];
        // A triangle that repeats a corner has fewer than three bits set and is refused.
        if (std::popcount(static_cast<unsigned>(used)) != 3) return false;
        missing[t] = std::countr_zero(static_cast<unsigned>(~used & 0xF));
    }
    // The corners left out must be diagonal opposites, 0 and 3 or 1 and 2. Leaving out 0 and 1
    // would mean two overlapping triangles with a gap, which a filled rectangle would not
    // reproduce.
    if ((missing[0] ^ missing[1]) != 3) return false;
    if ((color >> 24) == 0) return true;

    // Left and top edges own the centres on them, as in Rasterize.
    const FixedPoint first = Snap(std::min(xa, xb), std::min(ya, yb)), last = Snap(std::max(xa, xb), std::max(ya, yb));
    // Both ends use FirstCentreFrom, which leaves out a centre lying on the right or bottom edge:
    // from 1.5 to 4.5 the pixels are 1, 2 and 3. The ends are exclusive here, so the clip's are
    // used unchanged.
    const int x0 = static_cast<int>(std::max<std::int64_t>(clip.x0, FirstCentreFrom(first.x)));
    const int x1 = static_cast<int>(std::min<std::int64_t>(clip.x1, FirstCentreFrom(last.x)));
    const int y0 = static_cast<int>(std::max<std::int64_t>(clip.y0, FirstCentreFrom(first.y)));
    const int y1 = static_cast<int>(std::min<std::int64_t>(clip.y1, FirstCentreFrom(last.y)));
    if (x0 >= x1 || y0 >= y1) return true;

    SpanContext context;
    context.constant = Premultiply(color);
    if (!texture) {
        for (int y = y0; y < y1; ++y) SolidSpan(target_.Row(y), x0, x1, y, context);
        return true;
    }
    // Texel coordinates at pixel centres, with the corners snapped as the triangles would be.
    const FixedPoint snappedA = Snap(xa, ya), snappedB = Snap(xb, yb);
    const double sxa = static_cast<double>(snappedA.x) / kOne, sxb = static_cast<double>(snappedB.x) / kOne;
    const double sya = static_cast<double>(snappedA.y) / kOne, syb = static_cast<double>(snappedB.y) / kOne;
    // Neither divisor is zero: corners that snap together give an empty pixel range, and that has
    // already returned. When xb is left of xa the step still comes out right, as both differences
    // keep their signs.
    const double uPerPixel = (ub - ua) / (sxb - sxa), vPerPixel = (vb - va) / (syb - sya);
    const bool point = sampling.filter == FilterMode::Point, repeat = sampling.wrap == WrapMode::Repeat;
    const auto wrap = [repeat](std::int64_t i, int size) {
        return repeat ? WrapIndex<WrapMode::Repeat>(i, size) : WrapIndex<WrapMode::Clamp>(i, size);
    };
    const auto sampleAt = [point, &wrap](std::int64_t coordinate, int size) {
        if (point) return Column{wrap(coordinate >> 16, size), 0, 0};
        coordinate -= 0x8000;
        return Column{wrap(coordinate >> 16, size), wrap((coordinate >> 16) + 1, size), static_cast<int>((coordinate >> 8) & 0xFF)};
    };
    gCount.blitPix += (x1-x0)*(y1-y0);
    // u depends only on x, so texel indices and weights are worked out once per column and reused
    // on every row. Each is computed directly, not stepped, so no error builds up across a wide
    // quad.
    columns_.resize(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        columns_[static_cast<std::size_t>(x - x0)] = sampleAt(To16(ua + (x + 0.5 - sxa) * uPerPixel), texture->width);
    }
    const Tint tint = color == 0xFFFFFFFFu ? Tint::None : Tint::Constant;
    const std::uint32_t* texels = texture->texels.data();
    for (int y = y0; y < y1; ++y) {
        const Column r = sampleAt(To16(va + (y + 0.5 - sya) * vPerPixel), texture->height);
        const std::uint32_t* low = texels + static_cast<std::ptrdiff_t>(r.first) * texture->width;
        // For point sampling r.second is 0, so this is just the first row, and it is not read.
        const std::uint32_t* high = texels + static_cast<std::ptrdiff_t>(r.second) * texture->width;
        const auto wy = static_cast<std::uint32_t>(r.weight);
        std::uint32_t* out = target_.Row(y);
        for (int x = x0; x < x1; ++x) {
            const Column& c = columns_[static_cast<std::size_t>(x - x0)];
            std::uint32_t p;
            if (point) {
                p = low[c.first];
            } else {
                const auto wx = static_cast<std::uint32_t>(c.weight);
                p = Compress(Lerp(Lerp(Expand(low[c.first]), Expand(low[c.second]), wx),
                                  Lerp(Expand(high[c.first]), Expand(high[c.second]), wx), wy));
            }
            if (tint == Tint::Constant) p = Modulate(p, context.constant);
            Put(out[x], p);
        }
    }
    return true;
}

// The mask holds one coverage byte per pixel, top row first, with rows stride bytes apart; left
// and bottom place it in coordinates with y running up.
void SoftwareRasterizer::DrawMask(const std::uint8_t* mask, int width, int height, int stride, int left, int bottom,
                                  const engine::Color& color) {
    const std::uint32_t straight = Pack(color);
    const std::uint32_t alpha = straight >> 24;
    if (alpha == 0 || !mask) return;
    // The premultiplied source for every coverage value.
    std::array<std::uint32_t, 256> source;
    // Coverage scales the alpha before premultiplying: alpha 128 at coverage 128 gives 64. The
    // table leaves a single lookup per pixel.
    for (std::uint32_t m = 0; m < 256; ++m) source[m] = Premultiply((straight & 0x00FFFFFFu) | (Div255(m * alpha) << 24));
    const Box clip = ClipBox();
    const int top = target_.height() - (bottom + height);  // buffer row of mask row 0
    // Rows and columns are counted within the mask, so parts outside the clip are skipped and a
    // mask wholly outside it gives empty loops.
    const int r0 = std::max(0, clip.y0 - top), r1 = std::min(height, clip.y1 - top);
    const int c0 = std::max(0, clip.x0 - left), c1 = std::min(width, clip.x1 - left);
    for (int r = r0; r < r1; ++r) {
        const std::uint8_t* coverage = mask + static_cast<std::ptrdiff_t>(r) * stride;
        std::uint32_t* out = target_.Row(top + r) + left;
        for (int c = c0; c < c1; ++c) {
            gCount.maskPix++; if (coverage[c]) Put(out[c], source[coverage[c]]);
        }
    }
}

}  // namespace desktop
