#pragma once
// The coverage of one stroke, as a union of simple pieces (round-ended segments, square-ended
// segments, join wedges) on a fixed grid of 8x8-pixel tiles of the buffer. A pixel's coverage is
// the exact area of a unit box behind the boundary of the piece it lies deepest in, so each pixel
// of the stroke is covered once however often the stroke crosses itself, and the coverage of a
// tile never depends on which other tiles are drawn. Tiles are evaluated when first drawn and kept.
//
//   StrokeCoverage coverage(stroke, buffer.width(), buffer.height());
//   const StrokeCoverage::Tile* tile = coverage.TileAt(tx, ty);  // null when it covers nothing

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/stroke_geometry.h"

namespace render {

class StrokeCoverage {
public:
    static constexpr int kTileSize = 8;

    struct Tile {
        const std::uint8_t* coverage;  // kTileSize rows of kTileSize, from the top
        // Where along the stroke each pixel is (point index plus fraction); only for strokes whose
        // colour changes along their length, else null.
        const float* along;
    };

    // Raster space: x right, y down from the buffer's top row.
    // Only the part over a buffer of `bufferWidth` x `bufferHeight` pixels is ever drawn.
    StrokeCoverage(const engine::StrokeGeometry& stroke, int bufferWidth, int bufferHeight);

    // Tile columns and rows (from the top) the stroke may cover, max exclusive.
    int firstTileX() const { return tileX0_; }
    int firstTileY() const { return tileY0_; }
    int endTileX() const { return tileX0_ + tilesWide_; }
    int endTileY() const { return tileY0_ + tilesHigh_; }
    // The tile at tile column tx, row ty; null coverage when the stroke covers none of it. Tiles
    // of different rows may be asked for from different threads at once.
    Tile TileAt(int tx, int ty);
    // The tile if it has been evaluated already, else null coverage; never evaluates, so any
    // thread may ask while no other evaluates.
    Tile EvaluatedTileAt(int tx, int ty) const;
    // Evaluates every tile not evaluated yet.
    void EvaluateAll();
    // Whether the tiles hold the whole stroke, none of it cut off by the buffer's edges.
    bool whole() const { return whole_; }
    // Bytes held, for the caches that keep coverage.
    std::size_t bytes() const;

    bool uniformColor() const { return uniform_; }
    // Premultiplied 0xAABBGGRR colours of the points.
    const std::vector<std::uint32_t>& colors() const { return colors_; }

    struct Capsule {
        float ax, ay, abx, aby, inverseLength2, ra, dr, inverseWidth, along;
        float x0, y0, x1, y1;  // the pixels it can touch, a pixel wider all round
    };
    struct Wedge {
        static constexpr int kEdges = 8;
        std::array<float, kEdges> nx, ny, c;  // outward unit normals; inside where c - n.p >= 0
        // Where along the stroke: along + (p - a).u, the second part held to 0..1.
        float ax, ay, ux, uy, along;
    };

private:
    void AddCapsule(float ax, float ay, float bx, float by, float ra, float rb, float along);
    // `from` and `to` (null for a join) are the segment the polygon is part of.
    void AddPolygon(const float (*corners)[2], int count, float along, const float* from = nullptr,
                    const float* to = nullptr);
    void Bin(int bufferWidth, int bufferHeight);
    using Coverage = std::array<std::uint8_t, kTileSize * kTileSize>;
    using Along = std::array<float, kTileSize * kTileSize>;
    // Fills in the tile's coverage (and along); false when it covers nothing.
    bool Evaluate(int tile, Coverage& coverage, Along* along) const;

    std::vector<Capsule> capsules_;
    std::vector<Wedge> wedges_;
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> wedgeBoxes_;
    bool uniform_ = true;
    float oneRadius_ = 0;  // the radius of every round piece, when they share one; else 0
    // One colour, one width and only round pieces: a tile's pieces are those that can reach it,
    // and a pixel's coverage needs only how far it is from the nearest.
    bool roundOnly_ = false;
    std::vector<std::uint32_t> colors_;
    int tileX0_ = 0, tileY0_ = 0, tilesWide_ = 0, tilesHigh_ = 0;
    // The pieces touching each tile: tile i's are list[start[i]] .. list[start[i + 1] - 1].
    std::vector<int> capsuleStart_, capsuleList_, wedgeStart_, wedgeList_;
    // Per tile: kEmpty when it covers nothing, else twice its place in coverage_ (and along_),
    // plus one once evaluated. Tiles no piece can reach are empty from the start.
    static constexpr int kEmpty = -1;
    std::vector<int> slot_;
    std::vector<Coverage> coverage_;
    std::vector<Along> along_;
    bool whole_ = true;
};

}  // namespace render
