// SdlDrawTarget. Contents: the text and stroke entries, a moved stroke's placement and the Impl over
// the rasteriser and the shared caches; creation (offscreen or for a window); drawing (clear,
// geometry, text, strokes, frames and presenting); reading back (screenshots, capture); the image
// and font loaders.

#include "desktop/render/sdl_draw_target.h"

#include "desktop/picture/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "desktop/render/band_pool.h"
#include "desktop/render/opening_layer.h"
#include "engine/render/font_failures.h"
#include "platform/console.h"
#include "platform/engine/time.h"
#include "render/pixel_buffer.h"
#include "render/raster_target.h"
#include "render/scaled_copy.h"
#include "render/software_rasterizer.h"
#include "render/stroke_coverage.h"
#include "render/texture_image.h"

namespace desktop {

using engine::Color;
using engine::Debug::LogError;
using render::PixelBuffer;
using render::Sampling;
using render::SoftwareRasterizer;
using render::StrokeCoverage;
using render::TextureImage;

namespace {

// A rendered text as glyph coverage, rows top-down.
struct TextCoverage {
    std::vector<std::uint8_t> coverage;
    int width = 0, height = 0;
};

// The coverage one renderer's stroke was last rasterised with, and the view it was made for.
struct CachedStroke {
    std::shared_ptr<StrokeCoverage> coverage;  // shared with the frame's drawing until it is done
    std::uint64_t id = 0, shapeId = 0;
    engine::Vector2 origin, xAxis, yAxis;
    int bufferWidth = 0, bufferHeight = 0;
    std::uint64_t lastFrame = 0;
};

// Where a stroke's kept coverage lands in a view that only scaled and moved the kept one's:
// raster pixel p of the kept coverage goes to p * scale + (dx, dy).
struct Placement {
    float scale, dx, dy;
};
std::optional<Placement> PlacementFrom(const CachedStroke& kept, const engine::StrokeGeometry& now,
                                       int height) {
    const float before = kept.xAxis.magnitude(), after = now.xAxis.magnitude();
    if (!(before > 0) || !(after > 0)) return std::nullopt;
    const float k = after / before;
    const float tolerance = 1e-4f * after;
    if ((now.xAxis - kept.xAxis * k).magnitude() > tolerance ||
        (now.yAxis - kept.yAxis * k).magnitude() > tolerance)
        return std::nullopt;
    const float h = static_cast<float>(height);
    return Placement{k, now.origin.x - k * kept.origin.x, h - now.origin.y - k * (h - kept.origin.y)};
}

// Whether the kept coverage holds every part of the stroke the buffer shows once placed.
bool Holds(const StrokeCoverage& coverage, const engine::StrokeGeometry& now, const Placement& placed,
           int width, int height) {
    if (coverage.whole()) return true;
    constexpr int kTile = StrokeCoverage::kTileSize;
    const float h = static_cast<float>(height);
    const float x0 = std::max(now.bounds.xMin(), 0.0f),
                x1 = std::min(now.bounds.xMax(), static_cast<float>(width));
    const float top = std::max(h - now.bounds.yMax(), 0.0f), bottom = std::min(h - now.bounds.yMin(), h);
    if (x0 >= x1 || top >= bottom) return true;
    const auto back = [&placed](float v, float offset) { return (v - offset) / placed.scale; };
    return back(x0, placed.dx) >= static_cast<float>(coverage.firstTileX() * kTile) &&
           back(x1, placed.dx) <= static_cast<float>(coverage.endTileX() * kTile) &&
           back(top, placed.dy) >= static_cast<float>(coverage.firstTileY() * kTile) &&
           back(bottom, placed.dy) <= static_cast<float>(coverage.endTileY() * kTile);
}

// Whether every vertex lies beyond one edge of a buffer of `width` x `height` pixels.
bool OffBuffer(const std::vector<engine::Vertex2D>& vertices, int width, int height) {
    float x0 = vertices.front().position.x, x1 = x0, y0 = vertices.front().position.y, y1 = y0;
    for (const engine::Vertex2D& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(width) || y0 >= static_cast<float>(height);
}

// A drawing call kept until the frame ends, when the bands of rows are drawn on several threads.
struct Op {
    enum class Kind { Clear, Triangles, Mask, Stroke, ScaledStroke, ScaledLayer } kind;
    std::optional<engine::Rect> clip = std::nullopt;
    Color color = Color::white();
    const TextureImage* image = nullptr;
    Sampling sampling = {};
    std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    const TextCoverage* text = nullptr;
    int left = 0, bottom = 0;
    std::shared_ptr<StrokeCoverage> stroke = nullptr;
    float scale = 1, dx = 0, dy = 0;
    const PixelBuffer* layer = nullptr;
};

// The clip of one band of rows: the op's own cut to the band.
std::optional<engine::Rect> BandClip(const std::optional<engine::Rect>& clip, const engine::Rect& band) {
    if (!clip) return band;
    const float x0 = std::max(clip->xMin(), band.xMin()), y0 = std::max(clip->yMin(), band.yMin());
    const float x1 = std::min(clip->xMax(), band.xMax()), y1 = std::min(clip->yMax(), band.yMax());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

struct SdlDrawTarget::Impl : render::FrameCaches<TextCoverage, CachedStroke> {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // window only
    SDL_Texture* shown = nullptr;      // the frame on the window's renderer
    int shownWidth = 0, shownHeight = 0;
    PixelBuffer buffer;
    SoftwareRasterizer rasterizer{buffer};
    bool ttfStarted = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    engine::FontFailures fontFailures;
    std::uint64_t strokesRasterised = 0;

    // Drawing on several threads: within a frame the calls are kept, and drawn when it ends (or
    // before anything reads the pixels) in bands of whole tile rows, one per thread, each band
    // with a rasterizer of its own. What a call puts in a pixel never depends on the clip, so the
    // pixels are those of drawing on one thread.
    std::unique_ptr<BandPool> pool;
    std::vector<std::unique_ptr<SoftwareRasterizer>> bandRasterizers;
    std::optional<engine::Rect> clip;
    std::vector<Op> ops;
    std::vector<engine::Vertex2D> opVertices;
    std::vector<int> opIndices;
    bool Deferring() const { return inFrame && pool && pool->bands() > 1; }

    // The frame's opening while it is taken down, the last one's calls, to tell what moved alike
    // since, and the layer of a gesture's picture. The opening's strokes are drawn from their
    // callers' geometry: one with an id stays as it is until the frame ends (its renderer keeps
    // it, as the frame recorder does), so it is referred to; one without is copied.
    std::optional<Opening> opening;
    std::vector<const engine::StrokeGeometry*> openingStrokes;
    std::deque<engine::StrokeGeometry> openingCopies;
    // The vertices and indices of its geometry kept to be drawn when it ends (the vectors, with
    // their room, serve the next openings too).
    struct GeometryDrawing {
        std::vector<engine::Vertex2D> vertices;
        std::vector<int> indices;
    };
    std::vector<GeometryDrawing> openingGeometry;
    std::size_t openingGeometryCount = 0;
    // Only a frame whose strokes say the view moves can take or use a layer, and those strokes
    // come after the picture's page and regions. So after an opening of a still view the next
    // draws its calls at once, as a target without layers would, noting only where they land and
    // what they look like; once a stroke of a moving view comes, the rest is kept until the
    // opening ends. `openingDrawn`: the calls drawn at once.
    bool lastOpeningMoved = false;
    bool openingAtOnce = false;
    std::size_t openingDrawn = 0;
    std::shared_ptr<const Opening> previous;
    // While a layer is taken, a stroke whose coverage is not kept is drawn from coverage made for
    // that drawing only: the layer keeps its pixels, and once the view holds still it is
    // rasterised at that view's scale anyway (so a gesture keeps no more coverage than drawing).
    bool strokesForLayer = false;
    int strokesForLayerPending = 0;  // drawn so, not yet flushed
    std::optional<OpeningLayer> layer;
    bool shownScaled = false;  // this frame drew a layer scaled for its opening
    std::uint64_t openingsScaled = 0;

    void SetClipNow(std::optional<engine::Rect> area) {
        clip = area;
        rasterizer.SetClip(area);
    }
    void ClearNow(const Color& color) {
        Touch();
        if (Deferring()) {
            ops.push_back({.kind = Op::Kind::Clear, .clip = clip, .color = color});
            return;
        }
        rasterizer.Clear(color);
    }
    void DrawImageNow(const TextureImage* image, Sampling sampling,
                      const std::vector<engine::Vertex2D>& vertices, const std::vector<int>& indices) {
        if (Deferring()) {
            ops.push_back({.kind = Op::Kind::Triangles,
                           .clip = clip,
                           .image = image,
                           .sampling = sampling,
                           .firstVertex = opVertices.size(),
                           .vertexCount = vertices.size(),
                           .firstIndex = opIndices.size(),
                           .indexCount = indices.size()});
            opVertices.insert(opVertices.end(), vertices.begin(), vertices.end());
            opIndices.insert(opIndices.end(), indices.begin(), indices.end());
            return;
        }
        rasterizer.DrawTriangles(image, sampling, vertices, indices);
    }
    void DrawGeometryNow(const engine::Texture* texture, const std::vector<engine::Vertex2D>& vertices,
                         const std::vector<int>& indices) {
        Touch();
        if (const auto error = render::IndexOutsideError(indices, vertices.size())) {
            LogError(*error);
            return;
        }
        // Geometry wholly off the buffer covers no pixel: its picture need not be converted (nor
        // decoded), as for the album's pages beside the one on screen.
        if (OffBuffer(vertices, buffer.width(), buffer.height())) return;
        const TextureImage* image = texture ? &Convert(*texture) : nullptr;
        const Sampling sampling = texture ? Sampling{texture->filterMode, texture->wrapMode} : Sampling{};
        DrawImageNow(image, sampling, vertices, indices);
    }

    void StartOpening() {
        opening.emplace();
        openingAtOnce = !lastOpeningMoved;
        openingDrawn = 0;
    }
    void RecordClear(const Color& color) {
        opening->AddClear(clip, color);
        if (!openingAtOnce) return;
        ClearNow(color);
        openingDrawn = opening->calls.size();
    }
    void RecordGeometry(const engine::Texture* texture, const std::vector<engine::Vertex2D>& vertices,
                        const std::vector<int>& indices) {
        if (openingAtOnce) {
            opening->AddGeometry(clip, texture, vertices, indices, 0);
            DrawGeometryNow(texture, vertices, indices);
            openingDrawn = opening->calls.size();
            return;
        }
        if (openingGeometryCount == openingGeometry.size()) openingGeometry.emplace_back();
        GeometryDrawing& drawing = openingGeometry[openingGeometryCount];
        drawing.vertices.assign(vertices.begin(), vertices.end());
        drawing.indices.assign(indices.begin(), indices.end());
        opening->AddGeometry(clip, texture, vertices, indices, openingGeometryCount++);
    }
    void RecordStroke(const engine::StrokeGeometry& stroke) {
        openingAtOnce = false;
        opening->AddStroke(clip, stroke, openingStrokes.size());
        openingStrokes.push_back(stroke.id != 0 ? &stroke : &openingCopies.emplace_back(stroke));
    }

    // Calls [first, end) of the opening, all inside `area` when given; only those that moved
    // alike when `alike` is given.
    void Replay(const Opening& calls, std::size_t first, std::size_t end,
                const std::optional<engine::Rect>& area, const std::vector<bool>* alike = nullptr) {
        for (std::size_t i = first; i < end; ++i) {
            if (alike && !(*alike)[i]) continue;
            const OpeningCall& call = calls.calls[i];
            SetClipNow(area ? area : call.clip);
            switch (call.kind) {
                case OpeningCall::Kind::Clear:
                    ClearNow(call.color);
                    break;
                case OpeningCall::Kind::Geometry: {
                    const GeometryDrawing& drawing = openingGeometry[call.drawing];
                    DrawGeometryNow(call.texture, drawing.vertices, drawing.indices);
                    break;
                }
                case OpeningCall::Kind::Stroke:
                    // Most strokes touch none of a strip or box.
                    if (!area || call.bounds.Overlaps(*area)) DrawStrokeNow(*openingStrokes[call.drawing]);
                    break;
            }
        }
    }

    // The pixels of a box (target pixels, y up, whole pixels inside the buffer), to put back.
    struct SavedPixels {
        int x0, top, x1, bottom;  // raster columns and rows, max exclusive
        std::vector<std::uint32_t> pixels;
    };
    SavedPixels Save(const engine::Rect& box) const {
        const int h = buffer.height();
        SavedPixels saved{static_cast<int>(box.xMin()),
                          h - static_cast<int>(box.yMax()),
                          static_cast<int>(box.xMax()),
                          h - static_cast<int>(box.yMin()),
                          {}};
        for (int y = saved.top; y < saved.bottom; ++y)
            saved.pixels.insert(saved.pixels.end(), buffer.Row(y) + saved.x0, buffer.Row(y) + saved.x1);
        return saved;
    }
    void Restore(const SavedPixels& saved) {
        const auto wide = static_cast<std::ptrdiff_t>(saved.x1 - saved.x0);
        for (int y = saved.top; y < saved.bottom; ++y)
            std::copy_n(saved.pixels.begin() + (y - saved.top) * wide, wide, buffer.Row(y) + saved.x0);
    }

    // The layer scaled where it lands whole on the target, the calls it holds themselves around
    // it and in the box of those that kept their place; false, drawing nothing, when the layer
    // would cover less than half the target.
    bool DrawScaled(const Opening& now, const LayerPlan& plan) {
        const int w = buffer.width(), h = buffer.height();
        const OpeningPlacement& placed = plan.placed;
        const float k = placed.scale;
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const float x0 = std::ceil(std::max(placed.dx, 0.0f)),
                    x1 = std::floor(std::min(placed.dx + k * fw, fw));
        const float y0 = std::ceil(std::max(placed.dy, 0.0f)),
                    y1 = std::floor(std::min(placed.dy + k * fh, fh));
        if (x1 <= x0 || y1 <= y0 || 2 * (x1 - x0) * (y1 - y0) < fw * fh) return false;
        for (const engine::Rect strip :
             {engine::Rect::MinMaxRect(0, 0, fw, y0), engine::Rect::MinMaxRect(0, y1, fw, fh),
              engine::Rect::MinMaxRect(0, y0, x0, y1), engine::Rect::MinMaxRect(x1, y0, fw, y1)}) {
            if (strip.width > 0 && strip.height > 0) Replay(now, 0, plan.end, strip);
        }
        // Raster space for the copy, rows down from the top.
        const Op op{.kind = Op::Kind::ScaledLayer,
                    .clip = engine::Rect::MinMaxRect(x0, y0, x1, y1),
                    .scale = k,
                    .dx = placed.dx,
                    .dy = fh - k * fh - placed.dy,
                    .layer = &layer->pixels};
        Touch();
        if (Deferring())
            ops.push_back(op);
        else
            render::DrawScaledCopy(buffer, layer->pixels, op.scale, op.dx, op.dy, *op.clip);
        if (plan.others) Replay(now, 0, plan.end, plan.others);
        return true;
    }

    // The opening taken down so far goes to the pixels. While the view moves (its strokes say so),
    // the layer stands in for the calls it holds, scaled, when the target's frame before took or
    // used it in an earlier frame of the world and those calls only scaled and moved the layer's
    // alike; the first frame of a gesture (or one where more of the picture moved alike than the
    // layer holds) draws them call by call and takes the layer. So a target that draws every
    // frame whole stands in exactly when one that draws in part does, and views that change
    // between frames drawn in one frame of the world are never stood in for.
    void EndOpening() {
        if (!opening) return;
        Opening now = std::move(*opening);
        opening.reset();
        const std::optional<engine::Rect> kept = clip;
        const int w = buffer.width(), h = buffer.height();
        // Only a stroke of a world's line says the view moves, so there is a world to ask.
        const bool moving = !openingStrokes.empty();
        const int worldFrame = moving ? engine::Time::frameCount() : 0;
        std::optional<LayerPlan> use, take;
        bool took = false;
        const std::size_t drawn = openingDrawn;
        if (moving) {
            if (drawn == 0 && layer && layer->frame + 1 == frame && layer->worldFrame != worldFrame)
                use = now.PlanLike(*layer->opening, layer->plan, w, h);
            if (previous) take = now.PlanFrom(*previous, w, h);
            // The calls drawn at once can be in a layer only when all of them moved alike; else the
            // next frame takes it.
            if (take && drawn > 0 &&
                (take->end < drawn || !std::all_of(take->follows.begin(),
                                                   take->follows.begin() + static_cast<std::ptrdiff_t>(drawn),
                                                   [](bool alike) { return alike; })))
                take.reset();
            // A layer that took less of the picture than now moves alike (the frame it was taken in
            // followed one long before) is taken again; strokes coming into sight are drawn around it.
            if (use && take &&
                std::any_of(now.calls.begin() + static_cast<std::ptrdiff_t>(std::min(use->end, take->end)),
                            now.calls.begin() + static_cast<std::ptrdiff_t>(take->end),
                            [](const OpeningCall& call) { return call.kind == OpeningCall::Kind::Geometry; }))
                use.reset();
        }
        if (use && DrawScaled(now, *use)) {
            shownScaled = true;
            ++openingsScaled;
            layer->frame = frame;
            layer->worldFrame = worldFrame;
            Replay(now, use->end, now.calls.size(), std::nullopt);
        } else if (take) {
            // The layer holds the calls that moved alike; the frame is exact once the others are
            // drawn in their box with everything under and over them.
            took = true;
            strokesForLayer = true;
            // Those drawn at once, in the box of the others, as they are under the others.
            std::optional<SavedPixels> under;
            if (drawn > 0 && take->others) {
                Flush();
                under = Save(*take->others);
            }
            Replay(now, drawn, take->end, std::nullopt, &take->follows);
            Flush();
            if (!layer) layer.emplace();
            layer->pixels = buffer;
            if (under) {
                Restore(*under);
                Replay(now, drawn, take->end, take->others);
            } else if (take->others) {
                Replay(now, 0, take->end, take->others);
            }
            Replay(now, take->end, now.calls.size(), std::nullopt);
            strokesForLayer = false;
            layer->plan = std::move(*take);
            layer->frame = frame;
            layer->worldFrame = worldFrame;
        } else {
            // Neither this frame nor the next can draw from a layer this one did not.
            if (layer && layer->frame != frame) layer.reset();
            Replay(now, drawn, now.calls.size(), std::nullopt);
        }
        // The layer and the next frame compare with the same calls: one copy.
        previous = std::make_shared<const Opening>(std::move(now));
        if (took) layer->opening = previous;
        openingStrokes.clear();
        openingCopies.clear();
        openingGeometryCount = 0;
        lastOpeningMoved = moving;
        SetClipNow(kept);
    }

    void DrawStrokeNow(const engine::StrokeGeometry& stroke) {
        Touch();
        if (stroke.id == 0) {
            Fill(std::make_shared<StrokeCoverage>(stroke, buffer.width(), buffer.height()));
            return;
        }
        const int width = buffer.width(), height = buffer.height();
        const std::uint64_t key = stroke.owner != 0 ? stroke.owner : stroke.id;
        if (strokesForLayer && !strokes.contains(key)) {
            ++strokesRasterised;
            Fill(std::make_shared<StrokeCoverage>(stroke, width, height));
            // Drawn on several threads, the frame's calls keep theirs until drawn: a few at a time.
            constexpr int kPendingForLayer = 64;
            if (Deferring() && ++strokesForLayerPending == kPendingForLayer) Flush();
            return;
        }
        // One entry per renderer: a stroke that changed replaces what was kept for it at once.
        CachedStroke& entry = strokes[key];
        entry.lastFrame = frame;
        const bool sameBuffer = entry.coverage && entry.bufferWidth == width && entry.bufferHeight == height;
        if (sameBuffer && entry.id == stroke.id) {
            Fill(entry.coverage);
            return;
        }
        // While the view moves, the same shape drawn from what was kept, scaled; exact again once
        // the view holds still.
        if (sameBuffer && stroke.moving && entry.shapeId == stroke.shapeId) {
            const auto placed = PlacementFrom(entry, stroke, height);
            if (placed && Holds(*entry.coverage, stroke, *placed, width, height)) {
                entry.coverage->EvaluateAll();
                FillScaled(entry.coverage, *placed);
                return;
            }
        }
        entry.coverage.reset();
        entry.coverage = std::make_shared<StrokeCoverage>(stroke, width, height);
        ++strokesRasterised;
        entry.id = stroke.id;
        entry.shapeId = stroke.shapeId;
        entry.origin = stroke.origin;
        entry.xAxis = stroke.xAxis;
        entry.yAxis = stroke.yAxis;
        entry.bufferWidth = width;
        entry.bufferHeight = height;
        Fill(entry.coverage);
    }

    void Execute(SoftwareRasterizer& r, const Op& op, const engine::Rect& within) {
        switch (op.kind) {
            case Op::Kind::Clear:
                r.Clear(op.color);
                break;
            case Op::Kind::Triangles:
                r.DrawTriangles(
                    op.image, op.sampling,
                    std::span<const engine::Vertex2D>(opVertices.data() + op.firstVertex, op.vertexCount),
                    std::span<const int>(opIndices.data() + op.firstIndex, op.indexCount));
                break;
            case Op::Kind::Mask:
                r.DrawMask(op.text->coverage.data(), op.text->width, op.text->height, op.text->width, op.left,
                           op.bottom, op.color);
                break;
            case Op::Kind::Stroke:
                r.DrawStroke(*op.stroke);
                break;
            case Op::Kind::ScaledStroke:
                r.DrawStrokeScaled(*op.stroke, op.scale, op.dx, op.dy);
                break;
            case Op::Kind::ScaledLayer:
                render::DrawScaledCopy(buffer, *op.layer, op.scale, op.dx, op.dy, within);
                break;
        }
    }

    void Fill(std::shared_ptr<StrokeCoverage> coverage) {
        if (!Deferring()) {
            rasterizer.DrawStroke(*coverage);
            return;
        }
        ops.push_back({.kind = Op::Kind::Stroke, .clip = clip, .stroke = std::move(coverage)});
    }
    void FillScaled(std::shared_ptr<StrokeCoverage> coverage, const Placement& placed) {
        if (!Deferring()) {
            rasterizer.DrawStrokeScaled(*coverage, placed.scale, placed.dx, placed.dy);
            return;
        }
        ops.push_back({.kind = Op::Kind::ScaledStroke,
                       .clip = clip,
                       .stroke = std::move(coverage),
                       .scale = placed.scale,
                       .dx = placed.dx,
                       .dy = placed.dy});
    }

    void Flush() {
        if (ops.empty()) return;
        const int bands = pool->bands();
        rasterizer.PrepareLayers();
        while (static_cast<int>(bandRasterizers.size()) < bands)
            bandRasterizers.push_back(std::make_unique<SoftwareRasterizer>(rasterizer));
        constexpr int kTile = StrokeCoverage::kTileSize;
        const int w = buffer.width(), h = buffer.height();
        // Whole tile rows per band, so no two threads evaluate tiles of one row.
        const int rows = (h + bands * kTile - 1) / (bands * kTile) * kTile;
        pool->Run([&](int band) {
            const int top = band * rows, end = std::min(h, top + rows);
            if (top >= end) return;
            const engine::Rect area(0, static_cast<float>(h - end), static_cast<float>(w),
                                    static_cast<float>(end - top));
            SoftwareRasterizer& r = *bandRasterizers[static_cast<std::size_t>(band)];
            for (const Op& op : ops) {
                const auto within = BandClip(op.clip, area);
                if (!within) continue;
                r.SetClip(within);
                Execute(r, op, *within);
            }
        });
        ops.clear();
        opVertices.clear();
        opIndices.clear();
        strokesForLayerPending = 0;
    }

    ~Impl() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (shown) SDL_DestroyTexture(shown);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (ttfStarted) TTF_Quit();
    }

    // The window's drawable size, in pixels.
    std::pair<int, int> OutputSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return {w, h};
    }

    const TextureImage& Convert(const engine::Texture& source) {
        // The frame's kept calls must draw the texture as it was when they were made.
        return textures.Convert(source, frame, [this] { Flush(); });
    }

    TTF_Font* FontFor(const engine::Font* font, int pixelSize) {
        std::shared_ptr<engine::Font> fallback;
        font = fontFailures.Choose(font, fallback);
        if (!font) return nullptr;
        const int size = std::max(pixelSize, 1);
        const auto key = std::make_pair(font->path(), size);
        if (const auto found = fonts.find(key); found != fonts.end()) return found->second;
        if (fontFailures.Failed(font->path())) return nullptr;
        TTF_Font* opened = TTF_OpenFont(font->path().c_str(), size);
        if (!opened) {
            fontFailures.Fail(font->path(), TTF_GetError());
            return nullptr;
        }
        fonts.emplace(key, opened);
        return opened;
    }

    struct PlacedText {
        const TextCoverage* text = nullptr;
        int left = 0, bottom = 0;  // target pixels of the mask's lower-left corner
    };
    // The text's glyph coverage, rendered once and kept, and where it lands in the area.
    PlacedText PlaceText(const engine::Font* font, int pixelSize, std::string_view text,
                         const engine::Rect& area, engine::TextAnchor alignment) {
        TTF_Font* ttf = FontFor(font, pixelSize);
        if (!ttf) return {};
        const render::TextLayout layout = render::LayoutText(area, alignment);
        const TextCoverage* entry = texts.Find(
            render::TextKey(font, pixelSize, layout, text), frame,
            [&] { return Render(ttf, text, layout.wrap, layout.column); },
            [this] { Flush(); });  // the frame's kept calls may point at any of them
        if (!entry) return {};
        const auto [left, bottom] =
            render::PlaceText(area, layout, entry->width, entry->height, buffer.height());
        return {entry, left, bottom};
    }

    std::optional<TextCoverage> Render(TTF_Font* ttf, std::string_view text, int wrap, int column) {
        static const int kWrapAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                          TTF_WRAPPED_ALIGN_RIGHT};
        TTF_SetFontWrappedAlign(ttf, kWrapAlign[column]);
        const std::string utf8(text);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
            ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
        if (!rendered) {
            LogError("Cannot render the text \"" + utf8 + "\": " + TTF_GetError());
            return std::nullopt;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) {
            LogError("Cannot read the text \"" + utf8 + "\": " + SDL_GetError());
            return std::nullopt;
        }
        // White glyphs: the alpha channel is all there is to keep.
        TextCoverage entry;
        entry.width = argb->w;
        entry.height = argb->h;
        entry.coverage.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* from =
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
            std::uint8_t* to = entry.coverage.data() + static_cast<std::ptrdiff_t>(y) * argb->w;
            for (int x = 0; x < argb->w; ++x) {
                Uint32 pixel;
                std::memcpy(&pixel, from + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
                to[x] = static_cast<std::uint8_t>(pixel >> 24);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return entry;
    }

    // The frame as an SDL surface over the buffer's memory; null with SDL's error.
    SDL_Surface* WrapBuffer() {
        return SDL_CreateRGBSurfaceWithFormatFrom(buffer.data(), buffer.width(), buffer.height(), 32,
                                                  buffer.pitch(), SDL_PIXELFORMAT_RGBA32);
    }
};

// ---- Creation ---------------------------------------------------------------------------------

SdlDrawTarget::SdlDrawTarget(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    if (TTF_Init() == 0)
        impl_->ttfStarted = true;
    else
        LogError(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
}

SdlDrawTarget::~SdlDrawTarget() = default;

std::unique_ptr<SdlDrawTarget> SdlDrawTarget::CreateOffscreen(int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->buffer.Resize(std::max(width, 1), std::max(height, 1));
    return std::unique_ptr<SdlDrawTarget>(new SdlDrawTarget(std::move(impl)));
}

std::unique_ptr<SdlDrawTarget> SdlDrawTarget::CreateForWindow(SDL_Window* window) {
    if (!window) {
        LogError("Cannot make a window renderer without a window");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        LogError(std::string("Cannot make a window renderer: ") + SDL_GetError());
        return nullptr;
    }
    const auto [w, h] = impl->OutputSize();
    impl->buffer.Resize(std::max(w, 1), std::max(h, 1));
    return std::unique_ptr<SdlDrawTarget>(new SdlDrawTarget(std::move(impl)));
}

// ---- Drawing ----------------------------------------------------------------------------------

int SdlDrawTarget::width() const { return impl_->window ? impl_->OutputSize().first : impl_->buffer.width(); }
int SdlDrawTarget::height() const {
    return impl_->window ? impl_->OutputSize().second : impl_->buffer.height();
}

void SdlDrawTarget::Clear(const Color& color) {
    Impl& impl = *impl_;
    if (!impl.opening && impl.inFrame &&
        Opening::Starts(impl.clip, color, impl.buffer.width(), impl.buffer.height()))
        impl.StartOpening();
    if (impl.opening) {
        impl.RecordClear(color);
        return;
    }
    impl.ClearNow(color);
}

void SdlDrawTarget::DrawGeometry(const engine::Texture* texture,
                                 const std::vector<engine::Vertex2D>& vertices,
                                 const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    if (impl_->opening) {
        impl_->RecordGeometry(texture, vertices, indices);
        return;
    }
    impl_->DrawGeometryNow(texture, vertices, indices);
}

void SdlDrawTarget::DrawText(const engine::Font* font, int pixelSize, std::string_view text,
                             const engine::Rect& area, engine::TextAnchor alignment, const Color& color) {
    if (text.empty() || color.a <= 0) return;
    impl_->EndOpening();
    impl_->Touch();
    const Impl::PlacedText placed = impl_->PlaceText(font, pixelSize, text, area, alignment);
    if (!placed.text) return;
    const TextCoverage& entry = *placed.text;
    if (impl_->Deferring()) {
        impl_->ops.push_back({.kind = Op::Kind::Mask,
                              .clip = impl_->clip,
                              .color = color,
                              .text = &entry,
                              .left = placed.left,
                              .bottom = placed.bottom});
        return;
    }
    impl_->rasterizer.DrawMask(entry.coverage.data(), entry.width, entry.height, entry.width, placed.left,
                               placed.bottom, color);
}

engine::Rect SdlDrawTarget::TextBounds(const engine::Font* font, int pixelSize, std::string_view text,
                                       const engine::Rect& area, engine::TextAnchor alignment) {
    if (text.empty()) return {};
    const Impl::PlacedText placed = impl_->PlaceText(font, pixelSize, text, area, alignment);
    if (!placed.text) return {};
    return {static_cast<float>(placed.left), static_cast<float>(placed.bottom),
            static_cast<float>(placed.text->width), static_cast<float>(placed.text->height)};
}

void SdlDrawTarget::DrawStroke(const engine::StrokeGeometry& stroke) {
    if (stroke.points.empty()) return;
    // A moving view's strokes belong to its picture, which a layer may stand in for; so do those
    // after them that the view has just brought into sight.
    if (impl_->opening && (stroke.moving || !impl_->openingStrokes.empty())) {
        impl_->RecordStroke(stroke);
        return;
    }
    impl_->EndOpening();
    impl_->DrawStrokeNow(stroke);
}

engine::Vector2 SdlDrawTarget::MeasureText(const engine::Font* font, int pixelSize, std::string_view text) {
    TTF_Font* ttf = impl_->FontFor(font, pixelSize);
    if (!ttf) return {};
    int w = 0, h = 0;
    const std::string utf8(text);
    if (TTF_SizeUTF8(ttf, utf8.c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlDrawTarget::SetClip(std::optional<engine::Rect> area) {
    const int w = impl_->buffer.width(), h = impl_->buffer.height();
    // A clip over the whole target, or none, leaves the same pixels drawable.
    const bool sameClip = impl_->clip ? area && *area == *impl_->clip : !area;
    if (!sameClip && !(Opening::Covers(area, w, h) && Opening::Covers(impl_->clip, w, h)))
        impl_->EndOpening();
    impl_->SetClipNow(area);
}

void SdlDrawTarget::SetDrawingThreads(int threads) {
    impl_->EndOpening();
    impl_->Flush();
    impl_->bandRasterizers.clear();
    impl_->pool = threads > 1 ? std::make_unique<BandPool>(threads) : nullptr;
}

void SdlDrawTarget::BeginFrame() {
    impl_->EndOpening();
    impl_->Flush();  // a frame that never ended
    if (impl_->window) {
        const auto [w, h] = impl_->OutputSize();
        if (w > 0 && h > 0 && (w != impl_->buffer.width() || h != impl_->buffer.height())) {
            impl_->buffer.Resize(w, h);
            impl_->pixelsKept = false;
        }
    }
    impl_->StartFrame();
    impl_->shownScaled = false;
    // Only the frame after it can draw from a layer: one a frame left unused goes.
    if (impl_->layer && impl_->layer->frame + 1 < impl_->frame) impl_->layer.reset();
}

void SdlDrawTarget::EndFrame() {
    impl_->EndOpening();
    impl_->Flush();
    impl_->FinishFrame();
    // A layer drawn scaled stood in for what the frame draws: the next frame draws every pixel.
    impl_->pixelsKept = !impl_->shownScaled;
}

bool SdlDrawTarget::PixelsKept() const { return impl_->pixelsKept; }

void SdlDrawTarget::Present() {
    Impl& impl = *impl_;
    impl.EndOpening();
    impl.Flush();
    if (!impl.window) return;
    const int w = impl.buffer.width(), h = impl.buffer.height();
    if (!impl.shown || impl.shownWidth != w || impl.shownHeight != h) {
        if (impl.shown) SDL_DestroyTexture(impl.shown);
        impl.shown =
            SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        impl.shownWidth = w;
        impl.shownHeight = h;
        if (!impl.shown) {
            LogError(std::string("Cannot show the frame: ") + SDL_GetError());
            return;
        }
        // The frame replaces the window's pixels; its alpha is not a see-through.
        SDL_SetTextureBlendMode(impl.shown, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(impl.shown, nullptr, impl.buffer.data(), impl.buffer.pitch());
    SDL_RenderCopy(impl.renderer, impl.shown, nullptr, nullptr);
    SDL_RenderPresent(impl.renderer);
}

// ---- Reading back -----------------------------------------------------------------------------

bool SdlDrawTarget::SaveScreenshot(const std::string& path) {
    impl_->EndOpening();
    impl_->Flush();
    const std::filesystem::path file(path);
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        LogError("Cannot save the screenshot " + path + ": " + error.message());
        return false;
    }
    // The buffer's rows already run top-down, as PNG files store them.
    SDL_Surface* shot = impl_->WrapBuffer();
    if (!shot) {
        LogError("Cannot save the screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved) LogError("Cannot save the screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(shot);
    return saved;
}

std::shared_ptr<engine::Texture> SdlDrawTarget::Capture() {
    impl_->EndOpening();
    impl_->Flush();
    const PixelBuffer& buffer = impl_->buffer;
    const int w = buffer.width(), h = buffer.height();
    auto texture = std::make_shared<engine::Texture>(w, h, "capture");
    auto& pixels = texture->mutablePixels();
    for (int y = 0; y < h; ++y) {
        std::copy_n(buffer.Row(h - 1 - y), w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    texture->Apply();
    return texture;
}

std::size_t SdlDrawTarget::cachedTextureCount() const { return impl_->textures.size(); }
std::size_t SdlDrawTarget::cachedTextCount() const { return impl_->texts.size(); }
std::size_t SdlDrawTarget::cachedStrokeCount() const { return impl_->strokes.size(); }
std::uint64_t SdlDrawTarget::strokesRasterised() const { return impl_->strokesRasterised; }
std::uint64_t SdlDrawTarget::openingsScaled() const { return impl_->openingsScaled; }
std::size_t SdlDrawTarget::cachedStrokeBytes() const {
    std::size_t total = 0;
    for (const auto& [key, entry] : impl_->strokes) total += entry.coverage ? entry.coverage->bytes() : 0;
    return total;
}

// ---- Loaders ----------------------------------------------------------------------------------

namespace {
std::shared_ptr<engine::Texture> LoadPictureTexture(const std::string& path, std::uint64_t maxPixels) {
    Picture picture;
    try {
        picture = LoadPictureFile(path, PictureLimits{engine::Texture::kMaxSide, maxPixels});
    } catch (const PictureError& error) {
        LogError(std::string("Cannot load the image ") + error.what());
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(picture.width, picture.height,
                                                     std::filesystem::path(path).stem().string());
    auto& pixels = texture->mutablePixels();
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    // Texture rows run from the bottom, picture rows from the top.
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(picture.height - 1 - y) * picture.width,
                    picture.rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    texture->Apply();
    return texture;
}
}  // namespace

void InstallImageLoader() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    engine::Texture::SetLoader(&LoadPictureTexture);
}

bool InstallDefaultFont(const std::string& path) {
    engine::Font::SetDefault(std::make_shared<engine::Font>(path));
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return true;
    LogError("The default font " + path + " is missing (install fonts-dejavu-core)");
    return false;
}

}  // namespace desktop
