#pragma once
// Draws triangles, strokes, coverage masks (text) and clears into a PixelBuffer, on the CPU and
// without SDL. Positions are target pixels with the origin at the bottom left and y up, as
// DrawTarget gives them. Edges are anti-aliased: each pixel is weighed by the exact area of it a
// shape covers. What a shape puts in a pixel never depends on the clip, so drawing a frame again
// inside a clip gives the pixels of drawing it whole.
//
// Colours come with straight alpha and blend as GPUs and SDL do by default:
// rgb = src * a + dst * (1 - a), alpha = a + dst alpha * (1 - a). Inside, sources are
// premultiplied (vertex colours before they are interpolated, texels once per texture revision),
// so filtering and fades never pull in the colour of invisible pixels.
//
//   PixelBuffer frame(720, 1280);
//   SoftwareRasterizer raster(frame);
//   raster.Clear(engine::Color::white());
//   raster.DrawTriangles(nullptr, {}, vertices, indices);

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/render/draw_target.h"
#include "render/blit_samples.h"
#include "render/pixel_buffer.h"
#include "render/stroke_coverage.h"
#include "render/texture_image.h"

namespace render {

struct Sampling {
    engine::FilterMode filter = engine::FilterMode::Bilinear;
    engine::WrapMode wrap = engine::WrapMode::Clamp;
};

class SoftwareRasterizer {
public:
    explicit SoftwareRasterizer(PixelBuffer& target)
        : target_(target), out_(&target), layer_(&ownLayer_), scratch_(&ownScratch_) {}
    // Draws into the target of `sharing` with its layer buffers: for drawing the target in bands of
    // rows on several threads at once, each band with a rasterizer of its own and its own clip.
    explicit SoftwareRasterizer(SoftwareRasterizer& sharing)
        : target_(sharing.target_),
          out_(&sharing.target_),
          layer_(sharing.layer_),
          scratch_(sharing.scratch_) {}
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;
    // Sizes the layer buffers to the target; done before rasterizers that share them draw at once.
    void PrepareLayers();

    // Drawing stays inside the pixels `area` (y up) touches; nullopt for the whole buffer. Kept
    // across resizes of the buffer.
    void SetClip(std::optional<engine::Rect> area) { clip_ = area; }
    // Replaces every pixel inside the clip, alpha included.
    void Clear(const engine::Color& color);
    // Triangles from `indices` (three per triangle), textured when `texture` is set (modulated by
    // the vertex colours), flat colour otherwise. False, drawing nothing, when an index is outside
    // the vertices.
    bool DrawTriangles(const TextureImage* texture, Sampling sampling,
                       std::span<const engine::Vertex2D> vertices, std::span<const int> indices);
    // Blends `color` through a coverage mask (rows top-down, `stride` bytes apart, as fonts render
    // them) whose lower-left corner lands on pixel (left, bottom).
    void DrawMask(const std::uint8_t* mask, int width, int height, int stride, int left, int bottom,
                  const engine::Color& color);
    // A stroke through its coverage tiles (evaluated there as needed, and kept).
    void DrawStroke(StrokeCoverage& stroke);
    // A stroke's coverage kept from another view, `scale` times as large and moved by (dx, dy)
    // raster pixels, filtered: a stand-in while the view moves. Reads only tiles evaluated already.
    void DrawStrokeScaled(const StrokeCoverage& stroke, float scale, float dx, float dy);
    // The bytes of blit samples kept for drawing the same icons again.
    std::size_t keptBlitBytes() const { return samples_.bytes(); }

    // Raster space: x right, y down from the top row, in pixels.
    struct Point {
        float x, y;
    };
    struct Box {
        int x0, y0, x1, y1;  // pixel columns and rows from the top, max exclusive
    };

private:
    struct Prepared {
        Point position;
        std::int64_t x, y;  // snapped to the subpixel grid, when near enough to the buffer
        bool near;
        std::uint32_t color;  // premultiplied 0xAABBGGRR
        float u, v;           // in texels
    };

    Box ClipBox() const;
    static const Prepared& Deref(const Prepared& p) { return p; }
    static const Prepared& Deref(const Prepared* p) { return *p; }
    // The pixels a polygon's (or a mesh's) corners may touch, cut to `within`.
    template <class Corners>
    static Box BoxAround(const Corners& corners, const Box& within);
    // Fills go to a scratch buffer, and from there added into the layer, until EndLayer puts the
    // layer over the target.
    void BeginLayer();
    void AddToLayer(const Box& box);
    void EndLayer(const Box& region);
    bool DrawQuadAsBlit(const TextureImage* texture, Sampling sampling, std::span<const int> indices,
                        const Box& clip);
    // Leaves in polygon_ the part of the triangle inside the clip, one pixel wider.
    void ClipToBox(Point a, Point b, Point c, const Box& clip);
    // A triangle, or a convex quad (false, drawing nothing, when it is not one or its corners'
    // colours and texture coordinates do not lie on one plane).
    template <std::size_t N>
    bool DrawPolygon(const TextureImage* texture, Sampling sampling,
                     const std::array<const Prepared*, N>& corners, const Box& clip);

    PixelBuffer& target_;
    PixelBuffer* out_;  // where polygons fill: the target, or the scratch buffer
    // For meshes of several polygons; transparent between uses. Shared by rasterizers drawing
    // bands of one target, which touch only their own rows.
    PixelBuffer ownLayer_, ownScratch_;
    PixelBuffer* layer_;
    PixelBuffer* scratch_;
    std::optional<engine::Rect> clip_;
    std::vector<Prepared> prepared_;
    std::vector<Point> polygon_, clipped_;
    struct Column {
        int first, second;  // texel columns sampled
        int weight;         // of the second, 0..255
    };
    std::vector<Column> columns_;
    std::vector<std::uint64_t> blended_;  // a row of texels blended vertically
    // Blits' samples kept for drawing them again (never shared: rasterizers drawing bands keep
    // their own), and one row of a blit's samples not kept.
    BlitSamples samples_;
    std::vector<std::uint32_t> sampledRow_;
    std::vector<float> cells_;            // a row of signed area being summed
    std::vector<std::uint8_t> coverage_;  // a row of coverage, 0..255
    // A scaled stroke's kept coverage gathered into one image, and where along it each pixel is.
    std::vector<std::uint8_t> gathered_;
    std::vector<float> gatheredAlong_;
    std::vector<std::pair<int, int>> extents_;  // per row of it: first and end column covered
    std::vector<std::uint32_t> blendedRow_;     // two of its rows blended, per column
};

}  // namespace render
