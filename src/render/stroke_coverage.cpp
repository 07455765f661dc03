// StrokeCoverage. Contents: the per-processor vector helpers; the nearest piece per pixel and box
// coverage; the nearest round piece per row, two rows at a time; the position along the stroke;
// the tiles of strokes of one colour and width made only of round pieces; classifying pixels
// inside, outside and on an edge; convex hulls; how far a round piece reaches; building the pieces
// from a stroke, binning them into the tiles they can reach, and evaluating a tile on demand.

#include "render/stroke_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "render/multiversion.h"
#include "render/pixel_math.h"

// The vector helpers below are always inlined into the functions built for each processor, so
// how a vector is passed between functions built for different ones never matters.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace render {

namespace {

constexpr int kPixels = StrokeCoverage::kTileSize * StrokeCoverage::kTileSize;
constexpr float kFar = 1e30f;
constexpr float kCoincident = 1e-4f;

typedef float Lanes __attribute__((vector_size(32)));
typedef int LaneMask __attribute__((vector_size(32)));
static_assert(sizeof(Lanes) == StrokeCoverage::kTileSize * sizeof(float));

[[gnu::always_inline]] inline Lanes Splat(float v) { return Lanes{v, v, v, v, v, v, v, v}; }
[[gnu::always_inline]] inline Lanes Load(const float* p) {
    Lanes v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void Store(float* p, Lanes v) { __builtin_memcpy(p, &v, sizeof v); }
[[gnu::always_inline]] inline Lanes Min(Lanes a, Lanes b) { return a < b ? a : b; }
[[gnu::always_inline]] inline Lanes Max(Lanes a, Lanes b) { return a > b ? a : b; }
// One bit per lane, set where the mask is.
[[gnu::always_inline]] inline unsigned LaneBits(LaneMask m) {
    unsigned bits = 0;
    for (int i = 0; i < StrokeCoverage::kTileSize; ++i) bits |= (m[i] ? 1u : 0u) << i;
    return bits;
}

// The nearest boundary per pixel so far: how deep (negative inside, in pixels; for round pieces
// scaled so it compares with the square ones near their edges), and what the coverage needs.
struct Nearest {
    float key[kPixels];
    float first[kPixels];   // round: offset x from the axis; square: outward normal x
    float second[kPixels];  // round: offset y; square: normal y
    float third[kPixels];   // round: the radius there; square: the signed distance inside
    float round[kPixels];   // 1 for round pieces
    float along[kPixels];
};

// The area of a unit pixel box inside a straight edge `inside` pixels from its centre (negative
// outside), the edge's unit normal being (nx, ny).
[[gnu::always_inline]] inline float BoxCoverage(float inside, float nx, float ny) {
    const float a = std::max(std::fabs(nx), std::fabs(ny)), b = std::min(std::fabs(nx), std::fabs(ny));
    const float reach = 0.5f * (a + b);
    if (inside >= reach) return 1;
    if (inside <= -reach) return 0;
    const float flat = 0.5f * (a - b);
    if (std::fabs(inside) <= flat || b < 1e-6f) return std::clamp(0.5f + inside / a, 0.0f, 1.0f);
    const float corner = inside < 0 ? inside + reach : reach - inside;
    const float area = corner * corner / (2 * a * b);
    return inside < 0 ? area : 1 - area;
}

// The coverage of a pixel near the edge of its nearest piece: `inside` the depth of the pixel's
// centre and (nx, ny) the edge's unit normal, or for a round piece its radius and the centre's
// offset from the axis.
[[gnu::always_inline]] inline std::uint8_t EdgeArea(float inside, float nx, float ny, bool round) {
    if (round) {
        const float distance = std::sqrt(nx * nx + ny * ny);
        inside -= distance;
        if (distance > 1e-6f) {
            nx /= distance, ny /= distance;
        } else {
            nx = 1, ny = 0;
        }
    }
    return static_cast<std::uint8_t>(BoxCoverage(inside, nx, ny) * 255.0f + 0.5f);
}

// From pixel centres (px, py from the start of a round piece's axis, pxAlong = px times the axis's
// x) to the nearest point of the axis, (dx, dy); returns where along the axis that point is.
[[gnu::always_inline]] inline Lanes Offset(const StrokeCoverage::Capsule& c, Lanes px, Lanes pxAlong,
                                           float py, Lanes& dx, Lanes& dy) {
    const Lanes t = Min(Max((pxAlong + py * c.aby) * c.inverseLength2, Splat(0)), Splat(1));
    dx = px - t * c.abx;
    dy = py - t * c.aby;
    return t;
}

// The nearest round piece so far along one row of a tile.
struct RowNearest {
    Lanes key, x, y, r, along;
    bool deep;  // every pixel of the row a pixel or more inside a piece
};

// With one width for every piece (`radius` > 0), the nearest piece is the one of the nearest axis:
// the radius drops out until the row is stored.
template <bool Along, bool OneWidth>
[[gnu::always_inline]] inline void Consider(const StrokeCoverage::Capsule& c, Lanes px, Lanes pxAlong,
                                            float py, RowNearest& n) {
    Lanes dx, dy;
    const Lanes t = Offset(c, px, pxAlong, py, dx, dy);
    Lanes key = dx * dx + dy * dy, r;
    if constexpr (!OneWidth) {
        r = c.ra + t * c.dr;
        key = (key - r * r) * c.inverseWidth;
    }
    const LaneMask closer = key < n.key;
    n.key = closer ? key : n.key;
    n.x = closer ? dx : n.x;
    n.y = closer ? dy : n.y;
    if constexpr (!OneWidth) n.r = closer ? r : n.r;
    if constexpr (Along) n.along = closer ? t + c.along : n.along;
}

template <bool OneWidth>
[[gnu::always_inline]] inline bool AllDeep(const RowNearest& n, float radius) {
    const Lanes r = OneWidth ? Splat(radius) : n.r;
    const LaneMask deep = (n.x * n.x + n.y * n.y <= (r - 1) * (r - 1)) & (r > 1) & (n.key < kFar);
    for (int i = 0; i < StrokeCoverage::kTileSize; ++i) {
        if (!deep[i]) return false;
    }
    return true;
}

template <bool OneWidth>
[[gnu::always_inline]] inline void StoreRow(RowNearest row, float radius, int at, Nearest& n) {
    if constexpr (OneWidth) {
        // Back to the depth the square pieces and the coverage compare.
        const LaneMask any = row.key < kFar;
        row.r = any ? Splat(radius) : Splat(-kFar);
        row.key = any ? (row.key - radius * radius) * (0.5f / radius) : row.key;
    }
    Store(n.key + at, row.key);
    Store(n.first + at, row.x);
    Store(n.second + at, row.y);
    Store(n.third + at, row.r);
    Store(n.round + at, Splat(1));
    Store(n.along + at, row.along);
}

// Two rows at a time, so the nearest so far stays in registers across all the pieces and each
// piece is loaded once for both. Round pieces come first and fill in every pixel; square ones then
// replace it where they are nearer.
template <bool Along, bool OneWidth>
[[gnu::always_inline]] inline void NearestCapsuleRows(const StrokeCoverage::Capsule* capsules,
                                                      const int* list, int count, float x0, float y0,
                                                      float radius, Nearest& n) {
    Lanes qx;
    for (int i = 0; i < StrokeCoverage::kTileSize; ++i) qx[i] = x0 + static_cast<float>(i) + 0.5f;
    const float left = x0, right = x0 + StrokeCoverage::kTileSize;
    for (int row = 0; row < StrokeCoverage::kTileSize; row += 2) {
        const float ya = y0 + static_cast<float>(row) + 0.5f, yb = ya + 1;
        // Nothing near yet: no piece, and the coverage of none.
        RowNearest a{Splat(kFar), Splat(0), Splat(0), Splat(-kFar), Splat(0), false}, b = a;
        for (int k = 0; k < count; ++k) {
            const StrokeCoverage::Capsule& c = capsules[list[k]];
            // Rows of the tile the piece cannot touch keep what they have.
            if (yb < c.y0 || ya > c.y1 || right < c.x0 || left > c.x1) continue;
            const Lanes px = qx - c.ax, pxAlong = px * c.abx;
            if (!a.deep && ya >= c.y0 && ya <= c.y1) Consider<Along, OneWidth>(c, px, pxAlong, ya - c.ay, a);
            if (!b.deep && yb >= c.y0 && yb <= c.y1) Consider<Along, OneWidth>(c, px, pxAlong, yb - c.ay, b);
            // A pixel a pixel or more inside a piece is covered whatever the rest: once both rows
            // are, the rest need not be looked at.
            if (k % 4 == 3) {
                a.deep = a.deep || AllDeep<OneWidth>(a, radius);
                b.deep = b.deep || AllDeep<OneWidth>(b, radius);
                if (a.deep && b.deep) break;
            }
        }
        StoreRow<OneWidth>(a, radius, row * StrokeCoverage::kTileSize, n);
        StoreRow<OneWidth>(b, radius, (row + 1) * StrokeCoverage::kTileSize, n);
    }
}

// Where along the stroke each pixel is matters only to strokes whose colour changes along them;
// `radius` is the one width of all the pieces, 0 when they differ.
LEXIBO_MULTIVERSION void NearestCapsules(const StrokeCoverage::Capsule* capsules, const int* list, int count,
                                         float x0, float y0, bool along, float radius, Nearest& n) {
    if (along && radius > 0)
        NearestCapsuleRows<true, true>(capsules, list, count, x0, y0, radius, n);
    else if (along)
        NearestCapsuleRows<true, false>(capsules, list, count, x0, y0, radius, n);
    else if (radius > 0)
        NearestCapsuleRows<false, true>(capsules, list, count, x0, y0, radius, n);
    else
        NearestCapsuleRows<false, false>(capsules, list, count, x0, y0, radius, n);
}

// The nearest round piece so far along one row, for strokes of one width: how far squared, and
// the offset from its axis.
struct RoundNearest {
    Lanes distance2, x, y;
};

[[gnu::always_inline]] inline void ConsiderRound(const StrokeCoverage::Capsule& c, Lanes px, Lanes pxAlong,
                                                 float py, RoundNearest& n) {
    Lanes dx, dy;
    Offset(c, px, pxAlong, py, dx, dy);
    const Lanes distance2 = dx * dx + dy * dy;
    const LaneMask closer = distance2 < n.distance2;
    n.distance2 = closer ? distance2 : n.distance2;
    n.x = closer ? dx : n.x;
    n.y = closer ? dy : n.y;
}

// BoxCoverage lane by lane, each lane worked out as BoxCoverage would.
[[gnu::always_inline]] inline Lanes BoxCoverages(Lanes inside, Lanes nx, Lanes ny) {
    const Lanes ax = nx < 0 ? -nx : nx, ay = ny < 0 ? -ny : ny;
    const Lanes a = Max(ax, ay), b = Min(ax, ay);
    const Lanes reach = 0.5f * (a + b), flat = 0.5f * (a - b);
    const Lanes straight = Min(Max(0.5f + inside / a, Splat(0)), Splat(1));
    const Lanes corner = inside < 0 ? inside + reach : reach - inside;
    const Lanes area = corner * corner / (Splat(2) * a * b);
    const LaneMask straightOn = ((inside < 0 ? -inside : inside) <= flat) | (b < 1e-6f);
    Lanes result = straightOn ? straight : inside < 0 ? area : 1 - area;
    result = inside <= -reach ? Splat(0) : result;
    return inside >= reach ? Splat(1) : result;
}

// Marks an edge pixel's coverage until it is worked out; no pixel is covered this much otherwise
// before the end, as coverage is 0 or 255 there.
constexpr std::uint8_t kEdgePixel = 1;

// A tile of a stroke of one colour and one width `radius` whose pieces are all round: a pixel is
// covered by how far it is from its nearest piece alone, so a piece only needs looking at where it
// can reach. Each pair of rows takes the pieces whose box reaches it (`pieces` has room for four
// lists of `count`). The same coverage as Classify and EdgeArea give. False when none is covered.
LEXIBO_MULTIVERSION bool RoundTile(const StrokeCoverage::Capsule* capsules, const int* list, int count,
                                   float x0, float y0, float radius, int* pieces, std::uint8_t* coverage) {
    constexpr int kRows = StrokeCoverage::kTileSize, kPairs = kRows / 2;
    int counts[kPairs] = {};
    for (int k = 0; k < count; ++k) {
        const StrokeCoverage::Capsule& c = capsules[list[k]];
        for (int pair = 0; pair < kPairs; ++pair) {
            const float ya = y0 + static_cast<float>(2 * pair) + 0.5f, yb = ya + 1;
            pieces[pair * count + counts[pair]] = list[k];
            counts[pair] += (yb >= c.y0) & (ya <= c.y1);
        }
    }
    Lanes qx;
    for (int i = 0; i < kRows; ++i) qx[i] = x0 + static_cast<float>(i) + 0.5f;
    const float inner = radius > 1 ? (radius - 1) * (radius - 1) : -1, outer = (radius + 1) * (radius + 1);
    LaneMask any{};
    for (int pair = 0; pair < kPairs; ++pair) {
        const float ya = y0 + static_cast<float>(2 * pair) + 0.5f, yb = ya + 1;
        RoundNearest a{Splat(kFar), Splat(0), Splat(0)}, b = a;
        const int* mine = pieces + pair * count;
        for (int k = 0; k < counts[pair]; ++k) {
            const StrokeCoverage::Capsule& c = capsules[mine[k]];
            const Lanes px = qx - c.ax, pxAlong = px * c.abx;
            ConsiderRound(c, px, pxAlong, ya - c.ay, a);
            ConsiderRound(c, px, pxAlong, yb - c.ay, b);
            // A pixel a pixel or more inside a piece is covered whatever the rest: once every
            // pixel of both rows is, the rest need not be looked at.
            if (k % 4 == 3 && !LaneBits((a.distance2 > inner) | (b.distance2 > inner))) break;
        }
        for (int r = 0; r < 2; ++r) {
            const RoundNearest& row = r == 0 ? a : b;
            const LaneMask in = row.distance2 <= inner,
                           out = (row.distance2 >= outer) | (row.distance2 >= kFar);
            Lanes value = in ? Splat(255) : Splat(0);
            if (LaneBits(~(in | out))) {
                Lanes distance = row.distance2;
                for (int i = 0; i < kRows; ++i) distance[i] = std::sqrt(distance[i]);
                const LaneMask apart = distance > 1e-6f;
                const Lanes nx = apart ? row.x / distance : Splat(1),
                            ny = apart ? row.y / distance : Splat(0);
                value = (in | out) ? value : BoxCoverages(radius - distance, nx, ny) * 255.0f + 0.5f;
            }
            const LaneMask bytes = __builtin_convertvector(value, LaneMask);
            any |= bytes;
            for (int i = 0; i < kRows; ++i)
                coverage[(2 * pair + r) * kRows + i] = static_cast<std::uint8_t>(bytes[i]);
        }
    }
    return LaneBits(any != 0) != 0;
}

LEXIBO_MULTIVERSION void NearestWedges(const StrokeCoverage::Wedge* wedges, const int* list, int count,
                                       float x0, float y0, Nearest& n) {
    Lanes qx;
    for (int i = 0; i < StrokeCoverage::kTileSize; ++i) qx[i] = x0 + static_cast<float>(i) + 0.5f;
    for (int row = 0; row < StrokeCoverage::kTileSize; ++row) {
        const int at = row * StrokeCoverage::kTileSize;
        const float qy = y0 + static_cast<float>(row) + 0.5f;
        Lanes best = Load(n.key + at), bestX = Load(n.first + at), bestY = Load(n.second + at);
        Lanes bestInside = Load(n.third + at), bestRound = Load(n.round + at), bestAlong = Load(n.along + at);
        for (int k = 0; k < count; ++k) {
            const StrokeCoverage::Wedge& w = wedges[list[k]];
            Lanes inside = Splat(kFar), nx = Splat(0), ny = Splat(0);
            for (int e = 0; e < StrokeCoverage::Wedge::kEdges; ++e) {
                const Lanes h = w.c[e] - (qx * w.nx[e] + qy * w.ny[e]);
                const LaneMask nearer = h < inside;
                inside = nearer ? h : inside;
                nx = nearer ? Splat(w.nx[e]) : nx;
                ny = nearer ? Splat(w.ny[e]) : ny;
            }
            const Lanes key = -inside;
            const LaneMask closer = key < best;
            const Lanes t = Min(Max((qx - w.ax) * w.ux + (qy - w.ay) * w.uy, Splat(0)), Splat(1));
            best = closer ? key : best;
            bestX = closer ? nx : bestX;
            bestY = closer ? ny : bestY;
            bestInside = closer ? inside : bestInside;
            bestRound = closer ? Splat(0) : bestRound;
            bestAlong = closer ? t + w.along : bestAlong;
        }
        Store(n.key + at, best);
        Store(n.first + at, bestX);
        Store(n.second + at, bestY);
        Store(n.third + at, bestInside);
        Store(n.round + at, bestRound);
        Store(n.along + at, bestAlong);
    }
}

// The pixels a pixel or more inside their nearest piece are covered, those a pixel or more
// outside (or near none) are not: only the rest, marked kEdgePixel, need the area worked out.
LEXIBO_MULTIVERSION void Classify(const Nearest& n, std::uint8_t* coverage) {
    for (int at = 0; at < kPixels; at += StrokeCoverage::kTileSize) {
        const Lanes x = Load(n.first + at), y = Load(n.second + at), third = Load(n.third + at);
        const LaneMask round = Load(n.round + at) != 0, none = Load(n.key + at) >= kFar;
        const Lanes distance2 = x * x + y * y;
        const LaneMask roundIn = (third > 1) & (distance2 <= (third - 1) * (third - 1));
        const LaneMask roundOut = distance2 >= (third + 1) * (third + 1);
        // Named masks: on wasm32 a comparison's own lanes are long, which ?: does not mix with int.
        const LaneMask straightIn = third >= 1, straightOut = third <= -1;
        const LaneMask in = round ? roundIn : straightIn;
        const LaneMask out = none | (round ? roundOut : straightOut);
        for (int i = 0; i < StrokeCoverage::kTileSize; ++i) {
            coverage[at + i] = in[i] ? 255 : out[i] ? 0 : kEdgePixel;
        }
    }
}

// Leaves the convex hull of the points in place, in order round it; `count` becomes its size.
void ConvexHull(float (*points)[2], int& count) {
    std::array<std::array<float, 2>, 8> sorted{};
    for (int k = 0; k < count; ++k) sorted[static_cast<std::size_t>(k)] = {points[k][0], points[k][1]};
    std::sort(sorted.begin(), sorted.begin() + count);
    std::array<std::array<float, 2>, 16> hull{};
    int size = 0;
    const auto turn = [](const std::array<float, 2>& o, const std::array<float, 2>& a,
                         const std::array<float, 2>& b) {
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
    };
    for (int pass = 0; pass < 2; ++pass) {
        const int start = size;
        for (int k = 0; k < count; ++k) {
            const std::array<float, 2>& q = sorted[static_cast<std::size_t>(pass == 0 ? k : count - 1 - k)];
            while (size >= start + 2 && turn(hull[static_cast<std::size_t>(size - 2)],
                                             hull[static_cast<std::size_t>(size - 1)], q) <= 0) {
                --size;
            }
            hull[static_cast<std::size_t>(size++)] = q;
        }
        --size;  // its last point starts the other half
    }
    count = std::max(size, 0);
    for (int k = 0; k < count; ++k) {
        points[k][0] = hull[static_cast<std::size_t>(k)][0];
        points[k][1] = hull[static_cast<std::size_t>(k)][1];
    }
}

// How far a round piece reaches, squared, from the middle of a tile whose pixels it can cover
// (their centres lie within 3.5 * sqrt(2) of it, and no pixel further than one from a piece is
// covered by it), with a little to spare for rounding; unbounded for pieces too far out for that.
float ReachSquared(const StrokeCoverage::Capsule& c) {
    constexpr float kHalf = StrokeCoverage::kTileSize / 2.0f, kPrecise = 16384;
    constexpr float kSpare = 1 + (kHalf - 0.5f) * 1.4143f + 0.05f;
    if (std::max({std::fabs(c.ax), std::fabs(c.ay), std::fabs(c.ax + c.abx), std::fabs(c.ay + c.aby)}) >
        kPrecise)
        return std::numeric_limits<float>::infinity();
    const float r = std::max(c.ra, c.ra + c.dr) + kSpare;
    return r * r;
}

// The squared distances from the middles of the eight tiles from column tx on in row ty to a
// round piece's axis.
LEXIBO_MULTIVERSION void TileDistancesSquared(const StrokeCoverage::Capsule& c, int tx, int ty,
                                              float* distances) {
    constexpr float kTile = StrokeCoverage::kTileSize, kHalf = kTile / 2;
    constexpr Lanes kColumns = {0, kTile, 2 * kTile, 3 * kTile, 4 * kTile, 5 * kTile, 6 * kTile, 7 * kTile};
    const Lanes px = (static_cast<float>(tx) * kTile + kHalf - c.ax) + kColumns;
    const float py = static_cast<float>(ty) * kTile + kHalf - c.ay;
    const Lanes t = Min(Max((px * c.abx + py * c.aby) * c.inverseLength2, Splat(0)), Splat(1));
    const Lanes dx = px - t * c.abx, dy = py - t * c.aby;
    Store(distances, dx * dx + dy * dy);
}

}  // namespace

StrokeCoverage::StrokeCoverage(const engine::StrokeGeometry& stroke, int bufferWidth, int bufferHeight) {
    const float height = static_cast<float>(bufferHeight);
    struct Point {
        float x, y, r;
        std::uint32_t color;
    };
    thread_local std::vector<Point> points;
    points.clear();
    points.reserve(stroke.points.size());
    for (const engine::StrokePoint& p : stroke.points) {
        const Point q{p.position.x, height - p.position.y, std::fabs(p.halfWidth),
                      Premultiply(Pack(p.color))};
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.r)) continue;
        if (!points.empty() && std::fabs(q.x - points.back().x) <= kCoincident &&
            std::fabs(q.y - points.back().y) <= kCoincident) {
            continue;
        }
        points.push_back(q);
    }
    colors_.reserve(points.size());
    for (const Point& p : points) {
        colors_.push_back(p.color);
        uniform_ = uniform_ && p.color == points.front().color;
    }
    if (points.empty()) return;

    const std::size_t n = points.size();
    const bool allRound = stroke.roundCaps && stroke.roundJoins;
    const std::size_t pieces = allRound ? n : 2 * n + 2;
    capsules_.reserve(pieces);
    if (!allRound) {
        wedges_.reserve(2 * n);
        wedgeBoxes_.reserve(2 * n);
    }
    if (n == 1) {
        const Point& p = points.front();
        if (stroke.roundCaps) {
            AddCapsule(p.x, p.y, p.x, p.y, p.r, p.r, 0);
        } else {
            const float square[4][2] = {{p.x - p.r, p.y - p.r},
                                        {p.x + p.r, p.y - p.r},
                                        {p.x + p.r, p.y + p.r},
                                        {p.x - p.r, p.y + p.r}};
            AddPolygon(square, 4, 0);
        }
        Bin(bufferWidth, bufferHeight);
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        const float along = static_cast<float>(i);
        if (allRound) {
            AddCapsule(a.x, a.y, b.x, b.y, a.r, b.r, along);
            continue;
        }
        const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        const float nx = -dy / length, ny = dx / length;
        const float side[4][2] = {{a.x + nx * a.r, a.y + ny * a.r},
                                  {b.x + nx * b.r, b.y + ny * b.r},
                                  {b.x - nx * b.r, b.y - ny * b.r},
                                  {a.x - nx * a.r, a.y - ny * a.r}};
        const float from[2] = {a.x, a.y}, to[2] = {b.x, b.y};
        AddPolygon(side, 4, along, from, to);
    }
    if (!allRound && stroke.roundCaps) {
        AddCapsule(points.front().x, points.front().y, points.front().x, points.front().y, points.front().r,
                   points.front().r, 0);
        AddCapsule(points.back().x, points.back().y, points.back().x, points.back().y, points.back().r,
                   points.back().r, static_cast<float>(n - 1));
    }
    for (std::size_t i = 1; i + 1 < n && !allRound; ++i) {
        const Point& p = points[i];
        const float along = static_cast<float>(i);
        if (stroke.roundJoins) {
            AddCapsule(p.x, p.y, p.x, p.y, p.r, p.r, along);
            continue;
        }
        // The wedge the two segments' square ends leave open on the outside of the turn.
        const Point& before = points[i - 1];
        const Point& after = points[i + 1];
        float d0x = p.x - before.x, d0y = p.y - before.y, d1x = after.x - p.x, d1y = after.y - p.y;
        const float l0 = std::hypot(d0x, d0y), l1 = std::hypot(d1x, d1y);
        d0x /= l0, d0y /= l0, d1x /= l1, d1y /= l1;
        const float cross = d0x * d1y - d0y * d1x, dot = d0x * d1x + d0y * d1y;
        if (std::fabs(cross) < 1e-6f) continue;       // straight on, or straight back: nothing open
        const float turn = cross > 0 ? -1.0f : 1.0f;  // which normal faces out
        const float o0x = -d0y * turn, o0y = d0x * turn, o1x = -d1y * turn, o1y = d1x * turn;
        float mx = o0x + o1x, my = o0y + o1y;
        const float ml = std::hypot(mx, my);
        mx /= ml, my /= ml;
        const float cosHalf = mx * o1x + my * o1y;
        // The join takes in a little of both segments around the point, so where it meets them is
        // inside one piece: pieces meeting edge to edge would each cover only part of the pixels
        // along the seam.
        const float reach = std::min({2.0f, 0.5f * l0, 0.5f * l1});
        float hull[8][2];
        int corners = 0;
        const auto add = [&](float x, float y) {
            hull[corners][0] = x;
            hull[corners][1] = y;
            ++corners;
        };
        add(p.x - d0x * reach + o0x * p.r, p.y - d0y * reach + o0y * p.r);
        add(p.x + o0x * p.r, p.y + o0y * p.r);
        if (cosHalf > 1 / engine::kStrokeMitreLimit && dot > -1)
            add(p.x + mx * p.r / cosHalf, p.y + my * p.r / cosHalf);
        add(p.x + o1x * p.r, p.y + o1y * p.r);
        add(p.x + d1x * reach + o1x * p.r, p.y + d1y * reach + o1y * p.r);
        add(p.x + d1x * reach - o1x * p.r, p.y + d1y * reach - o1y * p.r);
        add(p.x - d0x * reach - o0x * p.r, p.y - d0y * reach - o0y * p.r);
        ConvexHull(hull, corners);
        AddPolygon(hull, corners, along);
    }
    Bin(bufferWidth, bufferHeight);
}

void StrokeCoverage::AddCapsule(float ax, float ay, float bx, float by, float ra, float rb, float along) {
    const float abx = bx - ax, aby = by - ay, length2 = abx * abx + aby * aby;
    const float width = ra + rb;
    if (width <= 0) return;
    const Box box{std::min(ax - ra, bx - rb), std::min(ay - ra, by - rb), std::max(ax + ra, bx + rb),
                  std::max(ay + ra, by + rb)};
    capsules_.push_back({ax, ay, abx, aby, length2 > 0 ? 1 / length2 : 0.0f, ra, rb - ra, 1 / width, along,
                         box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1});
}

void StrokeCoverage::AddPolygon(const float (*corners)[2], int count, float along, const float* from,
                                const float* to) {
    double area = 0;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        area += static_cast<double>(corners[i][0]) * corners[j][1] -
                static_cast<double>(corners[j][0]) * corners[i][1];
    }
    if (std::fabs(area) < 1e-9) return;
    const float orientation = area > 0 ? 1.0f : -1.0f;
    Wedge wedge{};
    wedge.along = along;
    if (from && to) {
        const float dx = to[0] - from[0], dy = to[1] - from[1], length2 = dx * dx + dy * dy;
        wedge.ax = from[0];
        wedge.ay = from[1];
        wedge.ux = length2 > 0 ? dx / length2 : 0.0f;
        wedge.uy = length2 > 0 ? dy / length2 : 0.0f;
    }
    Box box{kFar, kFar, -kFar, -kFar};
    for (int e = 0; e < Wedge::kEdges; ++e) {
        wedge.nx[static_cast<std::size_t>(e)] = 0;
        wedge.ny[static_cast<std::size_t>(e)] = 0;
        wedge.c[static_cast<std::size_t>(e)] = kFar;  // an edge that bounds nothing
    }
    for (int i = 0; i < count; ++i) {
        const float* p = corners[i];
        const float* q = corners[(i + 1) % count];
        box = {std::min(box.x0, p[0]), std::min(box.y0, p[1]), std::max(box.x1, p[0]),
               std::max(box.y1, p[1])};
        const float ex = q[0] - p[0], ey = q[1] - p[1], length = std::hypot(ex, ey);
        if (length <= 0) continue;
        // With y down, a positive-area polygon runs clockwise on screen: outward is (ey, -ex).
        const float nx = orientation * ey / length, ny = -orientation * ex / length;
        const auto e = static_cast<std::size_t>(i);
        wedge.nx[e] = nx;
        wedge.ny[e] = ny;
        wedge.c[e] = nx * p[0] + ny * p[1];
    }
    wedges_.push_back(wedge);
    wedgeBoxes_.push_back(box);
}

void StrokeCoverage::Bin(int bufferWidth, int bufferHeight) {
    oneRadius_ = capsules_.empty() ? 0.0f : capsules_.front().ra;
    for (const Capsule& c : capsules_) {
        if (c.dr != 0 || c.ra != oneRadius_) oneRadius_ = 0;
    }
    roundOnly_ = uniform_ && oneRadius_ > 0 && wedges_.empty();
    // The pixels each piece can touch: a pixel further than one from a piece is not covered by it.
    const auto reach = [this](std::size_t i, bool wedge) {
        if (!wedge) {
            const Capsule& c = capsules_[i];
            return Box{c.x0, c.y0, c.x1, c.y1};
        }
        const Box& b = wedgeBoxes_[i];
        return Box{b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1};
    };
    Box all{kFar, kFar, -kFar, -kFar};
    for (std::size_t i = 0; i < capsules_.size() + wedges_.size(); ++i) {
        const bool wedge = i >= capsules_.size();
        const Box b = reach(wedge ? i - capsules_.size() : i, wedge);
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
               std::max(all.y1, b.y1)};
    }
    if (all.x0 > all.x1) return;
    // Tiles only where the buffer is: none of the pixels outside it are drawn.
    const auto tile = [](float v, int limit) {
        return static_cast<int>(std::floor(std::clamp(v, -1.0f, static_cast<float>(limit)) / kTileSize));
    };
    whole_ = all.x0 >= 0 && all.y0 >= 0 && all.x1 < static_cast<float>(bufferWidth) &&
             all.y1 < static_cast<float>(bufferHeight);
    tileX0_ = tile(all.x0, bufferWidth);
    tileY0_ = tile(all.y0, bufferHeight);
    tilesWide_ = tile(all.x1, bufferWidth) - tileX0_ + 1;
    tilesHigh_ = tile(all.y1, bufferHeight) - tileY0_ + 1;
    const std::size_t tiles = static_cast<std::size_t>(tilesWide_) * static_cast<std::size_t>(tilesHigh_);
    // Scratch kept per thread, so binning a stroke allocates only what the stroke keeps.
    thread_local std::vector<std::pair<int, int>> pairs;  // tile, piece
    thread_local std::vector<int> fill;
    thread_local std::vector<std::uint8_t> reached;  // per tile: whether any piece can cover a pixel
    reached.assign(tiles, 0);
    // Each piece goes to the tiles its box touches, in the pieces' order; a round one only to
    // those whose pixels it can cover when every tile has only round ones, as then a piece out of
    // reach of a pixel never decides its coverage.
    const int keepAll = roundOnly_ ? 0 : 1;
    const auto bin = [&]<bool wedge>(std::size_t count, std::vector<int>& start, std::vector<int>& list) {
        start.assign(tiles + 1, 0);
        int* const starts = start.data();
        std::uint8_t* const reachedTiles = reached.data();
        std::size_t used = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Box b = reach(i, wedge);
            const int tx0 = tile(b.x0, bufferWidth) - tileX0_, tx1 = tile(b.x1, bufferWidth) - tileX0_;
            const int ty0 = tile(b.y0, bufferHeight) - tileY0_, ty1 = tile(b.y1, bufferHeight) - tileY0_;
            const auto span = static_cast<std::size_t>((tx1 - tx0 + 1) * (ty1 - ty0 + 1));
            if (pairs.size() < used + span) pairs.resize(std::max(2 * pairs.size(), used + span));
            std::pair<int, int>* const out = pairs.data();
            const Capsule* const c = wedge ? nullptr : capsules_.data() + i;
            const float limit = wedge ? 0.0f : ReachSquared(*c);
            for (int ty = ty0; ty <= ty1; ++ty) {
                for (int from = tx0; from <= tx1; from += kTileSize) {
                    float distances[kTileSize] = {};
                    if (!wedge) TileDistancesSquared(*c, tileX0_ + from, tileY0_ + ty, distances);
                    for (int k = 0; k < kTileSize && from + k <= tx1; ++k) {
                        const int t = ty * tilesWide_ + from + k;
                        const int reaches = distances[k] <= limit;
                        reachedTiles[t] |= static_cast<std::uint8_t>(reaches);
                        out[used] = {t, static_cast<int>(i)};
                        const int kept = reaches | keepAll;
                        starts[t + 1] += kept;
                        used += static_cast<std::size_t>(kept);
                    }
                }
            }
        }
        for (std::size_t t = 0; t < tiles; ++t) start[t + 1] += start[t];
        list.resize(used);
        fill.assign(start.begin(), start.end() - 1);
        for (std::size_t k = 0; k < used; ++k) {
            const auto [t, i] = pairs[k];
            list[static_cast<std::size_t>(fill[static_cast<std::size_t>(t)]++)] = i;
        }
    };
    bin.operator()<false>(capsules_.size(), capsuleStart_, capsuleList_);
    if (!roundOnly_) bin.operator()<true>(wedges_.size(), wedgeStart_, wedgeList_);
    slot_.resize(tiles);
    std::size_t held = 0;
    for (std::size_t t = 0; t < tiles; ++t) slot_[t] = reached[t] ? 2 * static_cast<int>(held++) : kEmpty;
    coverage_.resize(held);
    if (!uniform_) along_.resize(held);
}

StrokeCoverage::Tile StrokeCoverage::TileAt(int tx, int ty) {
    if (tx < tileX0_ || ty < tileY0_ || tx >= endTileX() || ty >= endTileY()) return {nullptr, nullptr};
    const int index = (ty - tileY0_) * tilesWide_ + (tx - tileX0_);
    int& slot = slot_[static_cast<std::size_t>(index)];
    if (slot >= 0 && slot % 2 == 0) {
        const auto at = static_cast<std::size_t>(slot / 2);
        slot = Evaluate(index, coverage_[at], uniform_ ? nullptr : &along_[at]) ? slot + 1 : kEmpty;
    }
    return EvaluatedTileAt(tx, ty);
}

StrokeCoverage::Tile StrokeCoverage::EvaluatedTileAt(int tx, int ty) const {
    if (tx < tileX0_ || ty < tileY0_ || tx >= endTileX() || ty >= endTileY()) return {nullptr, nullptr};
    const int slot = slot_[static_cast<std::size_t>((ty - tileY0_) * tilesWide_ + (tx - tileX0_))];
    if (slot < 0 || slot % 2 == 0) return {nullptr, nullptr};
    const auto at = static_cast<std::size_t>(slot / 2);
    return {coverage_[at].data(), uniform_ ? nullptr : along_[at].data()};
}

void StrokeCoverage::EvaluateAll() {
    for (int ty = firstTileY(); ty < endTileY(); ++ty) {
        for (int tx = firstTileX(); tx < endTileX(); ++tx) TileAt(tx, ty);
    }
}

std::size_t StrokeCoverage::bytes() const {
    return capsules_.capacity() * sizeof(Capsule) + wedges_.capacity() * sizeof(Wedge) +
           wedgeBoxes_.capacity() * sizeof(Box) + colors_.capacity() * sizeof(std::uint32_t) +
           (capsuleStart_.capacity() + capsuleList_.capacity() + wedgeStart_.capacity() +
            wedgeList_.capacity() + slot_.capacity()) *
               sizeof(int) +
           coverage_.capacity() * sizeof(Coverage) + along_.capacity() * sizeof(Along);
}

bool StrokeCoverage::Evaluate(int index, Coverage& coverage, Along* along) const {
    const auto i = static_cast<std::size_t>(index);
    const float x0 = static_cast<float>((tileX0_ + index % tilesWide_) * kTileSize);
    const float y0 = static_cast<float>((tileY0_ + index / tilesWide_) * kTileSize);
    const int* capsules = capsuleList_.data() + capsuleStart_[i];
    const int count = capsuleStart_[i + 1] - capsuleStart_[i];
    if (roundOnly_) {
        thread_local std::vector<int> pieces;
        pieces.resize(std::max(pieces.size(), static_cast<std::size_t>(4 * count)));
        return RoundTile(capsules_.data(), capsules, count, x0, y0, oneRadius_, pieces.data(),
                         coverage.data());
    }
    Nearest nearest;  // filled in by the nearest pieces
    NearestCapsules(capsules_.data(), capsules, count, x0, y0, !uniform_, oneRadius_, nearest);
    NearestWedges(wedges_.data(), wedgeList_.data() + wedgeStart_[i], wedgeStart_[i + 1] - wedgeStart_[i], x0,
                  y0, nearest);
    if (along) std::memcpy(along->data(), nearest.along, sizeof nearest.along);
    Classify(nearest, coverage.data());
    bool covered = false;
    for (int p = 0; p < kPixels; ++p) {
        std::uint8_t& pixel = coverage[static_cast<std::size_t>(p)];
        if (pixel == kEdgePixel)
            pixel = EdgeArea(nearest.third[p], nearest.first[p], nearest.second[p], nearest.round[p] != 0);
        covered = covered || pixel != 0;
    }
    return covered;
}

}  // namespace render
