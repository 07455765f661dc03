/*
 * Draws each frame in software into the one pixel buffer inside Impl and hands its bytes to the
 * page's script. Textures, text masks and strokes with an id go through caches stamped with the
 * current frame number, so content that repeats need not be prepared again. DrawText and
 * TextBounds share one placement routine, and BeginFrame and EndFrame pass the frame's limits on
 * to the caches. Present and EncodePng read whatever the buffer holds when they are called.
 */
#include "web/canvas_draw_target.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/render/font_failures.h"
#include "platform/console.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "render/pixel_buffer.h"
#include "render/raster_target.h"
#include "render/software_rasterizer.h"
#include "render/stroke_coverage.h"
#include "render/texture_image.h"
#include "web/glyph_text.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// A system header: its own warnings stay its own.
#include <stb/stb_image_write.h>

// clang-format off
EM_JS(void, lexibo_present, (const void* pixels, int width, int height), {
    Module.lexiboPresent(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
// clang-format on

namespace web {

using engine::Color;
using engine::Debug::LogError;
using render::PixelBuffer;
using render::Sampling;
using render::SoftwareRasterizer;
using render::StrokeCoverage;
using render::TextureImage;

namespace {
// Coverage is computed for one buffer size, so that size is kept beside it to tell when it no
// longer fits.
struct CachedStroke {
    std::unique_ptr<StrokeCoverage> coverage;
    int bufferWidth = 0, bufferHeight = 0;
    std::uint64_t lastFrame = 0;
};
}  // namespace

// The base supplies the frame number, the caches and pixelsKept. The rasterizer is constructed
// from buffer, so buffer has to stay declared before it.
struct CanvasDrawTarget::Impl : render::FrameCaches<TextMask, CachedStroke> {
    PixelBuffer buffer;
    SoftwareRasterizer rasterizer{buffer};
    std::map<std::string, std::unique_ptr<GlyphFont>> fonts;
    engine::FontFailures fontFailures;

    // Resolves a font to its opened glyphs, or null when none can be used. Opened fonts are keyed
    // by path, so two Font objects with the same path share one GlyphFont.
    const GlyphFont* FontFor(const engine::Font* font) {
        // Lives until the function returns, so a substitute font stored here stays valid while its
        // path is read.
        std::shared_ptr<engine::Font> fallback;
        font = fontFailures.Choose(font, fallback);
        if (!font) return nullptr;
        if (const auto found = fonts.find(font->path()); found != fonts.end()) return found->second.get();
        // A path already marked as failed is not opened again on later draws.
        if (fontFailures.Failed(font->path())) return nullptr;
        std::string error;
        auto opened = GlyphFont::Open(font->path(), error);
        if (!opened) {
            fontFailures.Fail(font->path(), error);
            return nullptr;
        }
        // The map keeps ownership; the returned pointer stays good as more fonts are added,
        // because each GlyphFont sits in its own allocation.
        return fonts.emplace(font->path(), std::move(opened)).first->second.get();
    }

    // A null mask means no font could be used. Otherwise it points at a mask owned by the text
    // cache, so it is for use at once and not for keeping.
    struct PlacedText {
        const TextMask* mask = nullptr;
        int left = 0, bottom = 0;
    };
    PlacedText PlaceText(const engine::Font* font, int pixelSize, std::string_view text,
                         const engine::Rect& area, engine::TextAnchor alignment) {
        const GlyphFont* glyphs = FontFor(font);
        if (!glyphs) return {};
        const render::TextLayout layout = render::LayoutText(area, alignment);
        // Clamped before the key is built, so sizes 0 and 1 share one mask.
        const int size = std::max(pixelSize, 1);
        // The key leaves out the colour because a mask holds coverage only and the colour is
        // applied while drawing; the same text in red and in blue needs one mask.
        const TextMask* mask = texts.Find(
            render::TextKey(font, size, layout, text), frame,
            [&] { return std::optional(glyphs->Render(size, text, layout.wrap, layout.column)); }, [] {});
        const auto [left, bottom] =
            render::PlaceText(area, layout, mask->width, mask->height, buffer.height());
        return {mask, left, bottom};
    }
};

void InstallDefaultFont() { engine::Font::SetDefault(std::make_shared<engine::Font>(kDefaultFontPath)); }

CanvasDrawTarget::CanvasDrawTarget(int width, int height) : impl_(std::make_unique<Impl>()) {
    // The buffer is at least 1 by 1, even for a canvas without area.
    impl_->buffer.Resize(std::max(width, 1), std::max(height, 1));
}

CanvasDrawTarget::~CanvasDrawTarget() = default;

void CanvasDrawTarget::Resize(int width, int height) {
    if (width == impl_->buffer.width() && height == impl_->buffer.height()) return;
    impl_->buffer.Resize(std::max(width, 1), std::max(height, 1));
    // After a size change the earlier picture cannot be relied on, which PixelsKept() reports to
    // the caller.
    impl_->pixelsKept = false;
}

int CanvasDrawTarget::width() const { return impl_->buffer.width(); }
int CanvasDrawTarget::height() const { return impl_->buffer.height(); }

void CanvasDrawTarget::Clear(const Color& color) {
    impl_->Touch();
    impl_->rasterizer.Clear(color);
}

void CanvasDrawTarget::DrawGeometry(const engine::Texture* texture,
                                    const std::vector<engine::Vertex2D>& vertices,
                                    const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    impl_->Touch();
    // Without a texture the image is null and the sampling stays at its defaults.
    const TextureImage* image = texture ? &impl_->textures.Convert(*texture, impl_->frame) : nullptr;
    const Sampling sampling = texture ? Sampling{texture->filterMode, texture->wrapMode} : Sampling{};
    if (impl_->rasterizer.DrawTriangles(image, sampling, vertices, indices)) return;
    // The indices are searched for a bad one only after the rasterizer has refused the draw, so
    // good geometry does not pay for the search.
    if (const auto error = render::IndexOutsideError(indices, vertices.size())) LogError(*error);
}

void CanvasDrawTarget::DrawText(const engine::Font* font, int pixelSize, std::string_view text,
                                const engine::Rect& area, engine::TextAnchor alignment, const Color& color) {
    if (text.empty() || color.a <= 0) return;
    impl_->Touch();
    const auto placed = impl_->PlaceText(font, pixelSize, text, area, alignment);
    if (!placed.mask) return;
    const TextMask& mask = *placed.mask;
    // The width is passed a second time as the row stride, since mask rows are packed without
    // padding.
    impl_->rasterizer.DrawMask(mask.coverage.data(), mask.width, mask.height, mask.width, placed.left,
                               placed.bottom, color);
}

// Uses the same placement as DrawText, so the rectangle matches the mask that would be drawn, and
// the mask made here can serve the draw that follows. It leaves out Touch() because no pixel
// changes. Empty text or an unusable font gives an empty rectangle.
engine::Rect CanvasDrawTarget::TextBounds(const engine::Font* font, int pixelSize, std::string_view text,
                                          const engine::Rect& area, engine::TextAnchor alignment) {
    if (text.empty()) return {};
    const auto placed = impl_->PlaceText(font, pixelSize, text, area, alignment);
    if (!placed.mask) return {};
    return {static_cast<float>(placed.left), static_cast<float>(placed.bottom),
            static_cast<float>(placed.mask->width), static_cast<float>(placed.mask->height)};
}

// Measures the text as a single line, with no wrapping and no mask; an unusable font gives zero by
// zero.
engine::Vector2 CanvasDrawTarget::MeasureText(const engine::Font* font, int pixelSize,
                                              std::string_view text) {
    const GlyphFont* glyphs = impl_->FontFor(font);
    if (!glyphs) return {};
    const auto [w, h] = glyphs->Measure(std::max(pixelSize, 1), text);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void CanvasDrawTarget::DrawStroke(const engine::StrokeGeometry& stroke) {
    if (stroke.points.empty()) return;
    impl_->Touch();
    // Id 0 marks a stroke without an identity: its coverage is built, drawn and dropped, as
    // caching it would mix up unrelated strokes under one key.
    if (stroke.id == 0) {
        StrokeCoverage coverage(stroke, impl_->buffer.width(), impl_->buffer.height());
        impl_->rasterizer.DrawStroke(coverage);
        return;
    }
    CachedStroke& entry = impl_->strokes[stroke.id];
    entry.lastFrame = impl_->frame;
    // A new entry has no coverage yet, and one built at 800 by 600 is rebuilt when the buffer
    // becomes 600 by 800. The points are not compared, so a stroke that changes shape needs a
    // different id to be seen while its entry lives.
    if (!entry.coverage || entry.bufferWidth != impl_->buffer.width() ||
        entry.bufferHeight != impl_->buffer.height()) {
        entry.coverage =
            std::make_unique<StrokeCoverage>(stroke, impl_->buffer.width(), impl_->buffer.height());
        entry.bufferWidth = impl_->buffer.width();
        entry.bufferHeight = impl_->buffer.height();
    }
    impl_->rasterizer.DrawStroke(*entry.coverage);
}

void CanvasDrawTarget::SetClip(std::optional<engine::Rect> area) { impl_->rasterizer.SetClip(area); }

void CanvasDrawTarget::BeginFrame() { impl_->StartFrame(); }

void CanvasDrawTarget::EndFrame() { impl_->FinishFrame(); }

bool CanvasDrawTarget::PixelsKept() const { return impl_->pixelsKept; }

// The script receives a view into the program's memory, not a copy, so later drawing shows through
// it. The view spans width * height * 4 bytes, which relies on rows without padding.
void CanvasDrawTarget::Present() {
    lexibo_present(impl_->buffer.data(), impl_->buffer.width(), impl_->buffer.height());
}

std::vector<std::uint8_t> CanvasDrawTarget::EncodePng() const {
    std::vector<std::uint8_t> png;
    // Captures nothing so that it converts to the plain function pointer stb expects; the output
    // vector travels as the context. Appending gives the right bytes whether the data arrives in
    // one piece or several.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // The buffer's rows already run top-down, as PNG files store them.
    stbi_write_png_to_func(append, &png, impl_->buffer.width(), impl_->buffer.height(), 4,
                           impl_->buffer.data(), impl_->buffer.pitch());
    return png;
}

}  // namespace web
