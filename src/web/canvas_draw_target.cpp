#include "web/canvas_draw_target.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/console.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "render/pixel_buffer.h"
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
// Converted textures nobody drew for this many frames go; so do texts and strokes (as on the desktop).
constexpr std::uint64_t kTextureIdleFrames = 600;
constexpr std::uint64_t kTextIdleFrames = 120;
constexpr std::size_t kMaxTexts = 1024;
constexpr std::uint64_t kStrokeIdleFrames = 30;

struct CachedTexture {
    std::weak_ptr<const engine::Texture> owner;
    bool owned = false;
    std::uint64_t serial = 0;
    std::uint64_t revision = 0;
    TextureImage image;
    std::uint64_t lastFrame = 0;
};

struct CachedText {
    TextMask mask;
    std::uint64_t lastFrame = 0;
    std::uint64_t lastUse = 0;
};

struct CachedStroke {
    std::unique_ptr<StrokeCoverage> coverage;
    int bufferWidth = 0, bufferHeight = 0;
    std::uint64_t lastFrame = 0;
};
}  // namespace

struct CanvasDrawTarget::Impl {
    PixelBuffer buffer;
    SoftwareRasterizer rasterizer{buffer};
    std::uint64_t frame = 0;
    std::uint64_t uses = 0;
    bool inFrame = false;
    bool pixelsKept = false;
    std::unordered_map<const engine::Texture*, CachedTexture> textures;
    std::map<std::string, std::unique_ptr<GlyphFont>> fonts;
    std::set<std::string> failedFonts;
    std::unordered_map<std::string, CachedText> texts;
    std::unordered_map<std::uint64_t, CachedStroke> strokes;

    void Touch() {
        if (!inFrame) pixelsKept = false;
    }

    const TextureImage& Convert(const engine::Texture& source) {
        auto& entry = textures[&source];
        entry.lastFrame = frame;
        const bool sameObject = entry.serial == source.serial() && entry.revision != 0;
        if (sameObject && entry.revision == source.revision()) return entry.image;
        if (!sameObject) {
            entry.serial = source.serial();
            entry.owner = source.weak_from_this();
            entry.owned = !entry.owner.expired();
        }
        entry.revision = source.revision();
        entry.image.Assign(source.width(), source.height(), source.pixels());
        return entry.image;
    }

    const GlyphFont* FontFor(const engine::Font* font) {
        std::shared_ptr<engine::Font> fallback;
        if (!font) {
            fallback = engine::Font::Default();
            font = fallback.get();
        }
        if (!font) {
            if (failedFonts.insert("").second)
                LogError("Cannot draw text: no font given and no default font installed");
            return nullptr;
        }
        if (const auto found = fonts.find(font->path()); found != fonts.end()) return found->second.get();
        if (failedFonts.count(font->path())) return nullptr;
        std::string error;
        auto opened = GlyphFont::Open(font->path(), error);
        if (!opened) {
            failedFonts.insert(font->path());
            LogError("Cannot open the font " + font->path() + ": " + error);
            return nullptr;
        }
        return fonts.emplace(font->path(), std::move(opened)).first->second.get();
    }

    void EvictOldestTexts() {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        byAge.reserve(texts.size());
        for (const auto& [key, entry] : texts) byAge.emplace_back(entry.lastUse, key);
        std::sort(byAge.begin(), byAge.end());
        for (std::size_t i = 0; i < byAge.size() / 2; ++i) texts.erase(byAge[i].second);
    }

    struct PlacedText {
        const TextMask* mask = nullptr;
        int left = 0, bottom = 0;
    };
    PlacedText PlaceText(const engine::Font* font, int pixelSize, std::string_view text,
                         const engine::Rect& area, engine::TextAnchor alignment) {
        const GlyphFont* glyphs = FontFor(font);
        if (!glyphs) return {};
        const int index = static_cast<int>(alignment);
        const int column = index % 3, row = index / 3;
        const int wrap = std::max(0, static_cast<int>(std::floor(area.width)));
        const int size = std::max(pixelSize, 1);
        std::string key = (font ? font->path() : std::string("<default>")) + '\x1f' + std::to_string(size) +
                          '\x1f' + std::to_string(wrap) + '\x1f' + std::to_string(column) + '\x1f';
        key.append(text);
        auto found = texts.find(key);
        if (found == texts.end()) {
            if (texts.size() >= kMaxTexts) EvictOldestTexts();
            found = texts.emplace(std::move(key), CachedText{glyphs->Render(size, text, wrap, column)}).first;
        }
        CachedText& entry = found->second;
        entry.lastFrame = frame;
        entry.lastUse = ++uses;
        // Laid out with y running down from the area's top, then turned into the target's y-up pixels.
        const float w = static_cast<float>(entry.mask.width), h = static_cast<float>(entry.mask.height);
        const float top = static_cast<float>(buffer.height()) - (area.y + area.height);
        const float x = column == 0   ? area.x
                        : column == 1 ? area.x + (area.width - w) / 2
                                      : area.x + area.width - w;
        const float y = row == 0 ? top : row == 1 ? top + (area.height - h) / 2 : top + area.height - h;
        const int left = static_cast<int>(std::round(x));
        const int bottom = buffer.height() - (static_cast<int>(std::round(y)) + entry.mask.height);
        return {&entry.mask, left, bottom};
    }
};

void InstallDefaultFont() { engine::Font::SetDefault(std::make_shared<engine::Font>(kDefaultFontPath)); }

CanvasDrawTarget::CanvasDrawTarget(int width, int height) : impl_(std::make_unique<Impl>()) {
    impl_->buffer.Resize(std::max(width, 1), std::max(height, 1));
}

CanvasDrawTarget::~CanvasDrawTarget() = default;

void CanvasDrawTarget::Resize(int width, int height) {
    if (width == impl_->buffer.width() && height == impl_->buffer.height()) return;
    impl_->buffer.Resize(std::max(width, 1), std::max(height, 1));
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
    const TextureImage* image = texture ? &impl_->Convert(*texture) : nullptr;
    const Sampling sampling = texture ? Sampling{texture->filterMode, texture->wrapMode} : Sampling{};
    if (impl_->rasterizer.DrawTriangles(image, sampling, vertices, indices)) return;
    const auto outside = std::find_if(indices.begin(), indices.end(), [&](int i) {
        return i < 0 || static_cast<std::size_t>(i) >= vertices.size();
    });
    LogError("DrawGeometry: index " + std::to_string(*outside) + " is outside the " +
             std::to_string(vertices.size()) + " vertices");
}

void CanvasDrawTarget::DrawText(const engine::Font* font, int pixelSize, std::string_view text,
                                const engine::Rect& area, engine::TextAnchor alignment, const Color& color) {
    if (text.empty() || color.a <= 0) return;
    impl_->Touch();
    const auto placed = impl_->PlaceText(font, pixelSize, text, area, alignment);
    if (!placed.mask) return;
    const TextMask& mask = *placed.mask;
    impl_->rasterizer.DrawMask(mask.coverage.data(), mask.width, mask.height, mask.width, placed.left,
                               placed.bottom, color);
}

engine::Rect CanvasDrawTarget::TextBounds(const engine::Font* font, int pixelSize, std::string_view text,
                                          const engine::Rect& area, engine::TextAnchor alignment) {
    if (text.empty()) return {};
    const auto placed = impl_->PlaceText(font, pixelSize, text, area, alignment);
    if (!placed.mask) return {};
    return {static_cast<float>(placed.left), static_cast<float>(placed.bottom),
            static_cast<float>(placed.mask->width), static_cast<float>(placed.mask->height)};
}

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
    if (stroke.id == 0) {
        StrokeCoverage coverage(stroke, impl_->buffer.width(), impl_->buffer.height());
        impl_->rasterizer.DrawStroke(coverage);
        return;
    }
    CachedStroke& entry = impl_->strokes[stroke.id];
    entry.lastFrame = impl_->frame;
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

void CanvasDrawTarget::BeginFrame() {
    const std::uint64_t frame = ++impl_->frame;
    impl_->inFrame = true;
    std::erase_if(impl_->textures, [frame](const auto& item) {
        const CachedTexture& entry = item.second;
        const bool dead = entry.owned && entry.owner.expired();
        const bool untracked = !entry.owned && entry.lastFrame + 1 < frame;
        return dead || untracked || entry.lastFrame + kTextureIdleFrames < frame;
    });
    std::erase_if(impl_->texts,
                  [frame](const auto& item) { return item.second.lastFrame + kTextIdleFrames < frame; });
    std::erase_if(impl_->strokes,
                  [frame](const auto& item) { return item.second.lastFrame + kStrokeIdleFrames < frame; });
}

void CanvasDrawTarget::EndFrame() {
    impl_->inFrame = false;
    impl_->pixelsKept = true;
}

bool CanvasDrawTarget::PixelsKept() const { return impl_->pixelsKept; }

void CanvasDrawTarget::Present() {
    lexibo_present(impl_->buffer.data(), impl_->buffer.width(), impl_->buffer.height());
}

std::vector<std::uint8_t> CanvasDrawTarget::EncodePng() const {
    std::vector<std::uint8_t> png;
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
