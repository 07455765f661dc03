#include "desktop/render/sdl_draw_target.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "desktop/render/texture_splitter.h"
#include "platform/console.h"

namespace desktop {

using engine::Color;
using engine::Debug::LogError;

namespace {

// Uploads nobody drew for this many frames go; so do texts.
constexpr std::uint64_t kTextureIdleFrames = 600;
constexpr std::uint64_t kTextIdleFrames = 120;
constexpr std::size_t kMaxTexts = 1024;

Uint8 Byte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

struct CachedTexture {
    std::weak_ptr<const engine::Texture> owner;
    bool owned = false;  // whether the engine texture lived in a shared_ptr when uploaded
    std::uint64_t serial = 0;
    std::uint64_t revision = 0;
    int width = 0, height = 0;
    engine::FilterMode filter = engine::FilterMode::Bilinear;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
};

struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
    std::uint64_t lastUse = 0;
};

}  // namespace

struct SdlDrawTarget::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen only
    SDL_Renderer* renderer = nullptr;
    bool ttfStarted = false;
    std::optional<SDL_Rect> clip;
    std::uint64_t frame = 0;
    std::uint64_t uses = 0;
    std::unordered_map<const engine::Texture*, CachedTexture> textures;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> failedFonts;
    std::unordered_map<std::string, CachedText> texts;
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Vertex> flat;
    std::vector<std::uint32_t> upload;
    RepeatSplitter splitter;

    ~Impl() {
        for (auto& [key, entry] : textures) SDL_DestroyTexture(entry.texture);
        for (auto& [key, entry] : texts) SDL_DestroyTexture(entry.texture);
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (ttfStarted) TTF_Quit();
    }

    int Height() const {
        if (surface) return surface->h;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return h;
    }

    SDL_Texture* Upload(const engine::Texture& source) {
        auto& entry = textures[&source];
        entry.lastFrame = frame;
        const bool sameObject = entry.texture && entry.serial == source.serial();
        if (sameObject && entry.revision == source.revision() && entry.filter == source.filterMode) return entry.texture;
        if (!sameObject || entry.width != source.width() || entry.height != source.height()) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, source.width(),
                                              source.height());
            if (!entry.texture) {
                LogError("Cannot upload the texture " + source.name() + ": " + SDL_GetError());
                textures.erase(&source);
                return nullptr;
            }
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.serial = source.serial();
            entry.width = source.width();
            entry.height = source.height();
            entry.owner = source.weak_from_this();
            entry.owned = !entry.owner.expired();
        }
        entry.revision = source.revision();
        entry.filter = source.filterMode;
        SDL_SetTextureScaleMode(entry.texture,
                                source.filterMode == engine::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Engine rows run bottom-up in R, G, B, A bytes; SDL wants top-down ARGB words.
        const auto w = static_cast<std::size_t>(source.width()), h = static_cast<std::size_t>(source.height());
        upload.resize(w * h);
        const std::uint32_t* from = source.pixels().data();
        for (std::size_t y = 0; y < h; ++y) {
            const std::uint32_t* row = from + (h - 1 - y) * w;
            std::uint32_t* to = upload.data() + y * w;
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint32_t p = row[x];
                to[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
        }
        SDL_UpdateTexture(entry.texture, nullptr, upload.data(), static_cast<int>(w * 4));
        return entry.texture;
    }

    TTF_Font* FontFor(const engine::Font* font, int pixelSize) {
        std::shared_ptr<engine::Font> fallback;
        if (!font) {
            fallback = engine::Font::Default();
            font = fallback.get();
        }
        if (!font) {
            if (failedFonts.insert("").second) LogError("Cannot draw text: no font given and no default font installed");
            return nullptr;
        }
        const int size = std::max(pixelSize, 1);
        const auto key = std::make_pair(font->path(), size);
        if (const auto found = fonts.find(key); found != fonts.end()) return found->second;
        if (failedFonts.count(font->path())) return nullptr;
        TTF_Font* opened = TTF_OpenFont(font->path().c_str(), size);
        if (!opened) {
            failedFonts.insert(font->path());
            LogError("Cannot open the font " + font->path() + ": " + TTF_GetError());
            return nullptr;
        }
        fonts.emplace(key, opened);
        return opened;
    }

    void EvictOldestTexts() {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        byAge.reserve(texts.size());
        for (const auto& [key, entry] : texts) byAge.emplace_back(entry.lastUse, key);
        std::sort(byAge.begin(), byAge.end());
        for (std::size_t i = 0; i < byAge.size() / 2; ++i) {
            auto found = texts.find(byAge[i].second);
            SDL_DestroyTexture(found->second.texture);
            texts.erase(found);
        }
    }

    bool ReadPixels(SDL_Surface* into) {
        if (SDL_RenderReadPixels(renderer, nullptr, into->format->format, into->pixels, into->pitch) != 0) return false;
        return true;
    }
};

// ---- Creation ---------------------------------------------------------------------------------

SdlDrawTarget::SdlDrawTarget(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    if (TTF_Init() == 0) impl_->ttfStarted = true;
    else LogError(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
}

SdlDrawTarget::~SdlDrawTarget() = default;

std::unique_ptr<SdlDrawTarget> SdlDrawTarget::CreateOffscreen(int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) {
        LogError(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        LogError(std::string("Cannot make an offscreen renderer: ") + SDL_GetError());
        return nullptr;
    }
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
    return std::unique_ptr<SdlDrawTarget>(new SdlDrawTarget(std::move(impl)));
}

// ---- Drawing ----------------------------------------------------------------------------------

int SdlDrawTarget::width() const {
    if (impl_->surface) return impl_->surface->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

int SdlDrawTarget::height() const { return impl_->Height(); }

void SdlDrawTarget::Clear(const Color& color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    // SDL's clear ignores the clip rectangle, so a clipped clear is a fill that replaces.
    if (impl_->clip) {
        SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(impl_->renderer, &*impl_->clip);
        SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(impl_->renderer);
    }
}

void SdlDrawTarget::DrawGeometry(const engine::Texture* texture, const std::vector<engine::Vertex2D>& vertices,
                                 const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* sdlTexture = texture ? impl_->Upload(*texture) : nullptr;
    if (texture && !sdlTexture) return;
    const float h = static_cast<float>(impl_->Height());
    auto& out = impl_->vertices;
    out.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vertex2D& v = vertices[i];
        out[i] = {{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, 1 - v.uv.y}};
    }
    const int vertexCount = static_cast<int>(out.size());
    for (int index : indices) {
        if (index < 0 || index >= vertexCount) {
            LogError("DrawGeometry: index " + std::to_string(index) + " is outside the " + std::to_string(vertexCount) +
                     " vertices");
            return;
        }
    }
    if (sdlTexture) {
        // SDL samples only inside 0..1: clamp, or cut repeating triangles at the tile seams.
        if (texture->wrapMode == engine::WrapMode::Repeat && RepeatSplitter::NeedsSplit(out)) {
            const auto& split = impl_->splitter.Split(out, indices);
            if (!split.empty())
                SDL_RenderGeometry(impl_->renderer, sdlTexture, split.data(), static_cast<int>(split.size()), nullptr, 0);
            return;
        }
        for (SDL_Vertex& v : out) {
            v.tex_coord.x = std::clamp(v.tex_coord.x, 0.0f, 1.0f);
            v.tex_coord.y = std::clamp(v.tex_coord.y, 0.0f, 1.0f);
        }
    }
    if (!impl_->surface) {
        SDL_RenderGeometry(impl_->renderer, sdlTexture, out.data(), vertexCount, indices.data(), static_cast<int>(indices.size()));
        return;
    }
    // SDL's software path takes two consecutive triangles with a common edge for a rectangle,
    // and fills a wrong one when that edge is axis-aligned (fans of caps and joins). So shared
    // edges are kept apart: even triangles first, then odd ones, with an empty triangle far off
    // the target between any two that still touch along an edge.
    auto& flat = impl_->flat;
    flat.clear();
    const std::size_t triangles = indices.size() / 3;
    const auto at = [&](std::size_t t, int corner) -> const SDL_Vertex& {
        return out[static_cast<std::size_t>(indices[t * 3 + static_cast<std::size_t>(corner)])];
    };
    const auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y;
    };
    std::size_t previous = triangles;
    for (int parity = 0; parity < 2; ++parity) {
        for (std::size_t t = static_cast<std::size_t>(parity); t < triangles; t += 2) {
            if (previous != triangles) {
                int shared = 0;
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) {
                        if (same(at(t, i), at(previous, j))) {
                            ++shared;
                            break;
                        }
                    }
                }
                if (shared >= 2) flat.insert(flat.end(), 3, SDL_Vertex{{-1e4f, -1e4f}, {0, 0, 0, 0}, {0, 0}});
            }
            for (int corner = 0; corner < 3; ++corner) flat.push_back(at(t, corner));
            previous = t;
        }
    }
    SDL_RenderGeometry(impl_->renderer, sdlTexture, flat.data(), static_cast<int>(flat.size()), nullptr, 0);
}

void SdlDrawTarget::DrawText(const engine::Font* font, int pixelSize, std::string_view text, const engine::Rect& area,
                             engine::TextAnchor alignment, const Color& color) {
    if (text.empty() || color.a <= 0) return;
    TTF_Font* ttf = impl_->FontFor(font, pixelSize);
    if (!ttf) return;
    const int index = static_cast<int>(alignment);
    const int column = index % 3, row = index / 3;
    const int wrap = std::max(0, static_cast<int>(std::floor(area.width)));
    std::string key = (font ? font->path() : std::string("<default>")) + '\x1f' + std::to_string(pixelSize) + '\x1f' +
                      std::to_string(wrap) + '\x1f' + std::to_string(column) + '\x1f';
    key.append(text);
    auto found = impl_->texts.find(key);
    if (found == impl_->texts.end()) {
        if (impl_->texts.size() >= kMaxTexts) impl_->EvictOldestTexts();
        static const int kWrapAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
        TTF_SetFontWrappedAlign(ttf, kWrapAlign[column]);
        const std::string utf8(text);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
        if (!rendered) {
            LogError("Cannot render the text \"" + utf8 + "\": " + TTF_GetError());
            return;
        }
        CachedText entry;
        entry.texture = SDL_CreateTextureFromSurface(impl_->renderer, rendered);
        entry.width = rendered->w;
        entry.height = rendered->h;
        SDL_FreeSurface(rendered);
        if (!entry.texture) {
            LogError("Cannot upload the text \"" + utf8 + "\": " + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        found = impl_->texts.emplace(std::move(key), entry).first;
    }
    CachedText& entry = found->second;
    entry.lastFrame = impl_->frame;
    entry.lastUse = ++impl_->uses;

    const float w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
    const float top = static_cast<float>(impl_->Height()) - (area.y + area.height);  // SDL y runs down
    const float x = column == 0 ? area.x : column == 1 ? area.x + (area.width - w) / 2 : area.x + area.width - w;
    const float y = row == 0 ? top : row == 1 ? top + (area.height - h) / 2 : top + area.height - h;
    const SDL_FRect destination{std::round(x), std::round(y), w, h};
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(entry.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry.texture, c.a);
    SDL_RenderCopyF(impl_->renderer, entry.texture, nullptr, &destination);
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
    if (!area) {
        impl_->clip.reset();
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
        return;
    }
    const float h = static_cast<float>(impl_->Height());
    const int x0 = static_cast<int>(std::floor(area->xMin())), x1 = static_cast<int>(std::ceil(area->xMax()));
    const int y0 = static_cast<int>(std::floor(h - area->yMax())), y1 = static_cast<int>(std::ceil(h - area->yMin()));
    impl_->clip = SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    SDL_RenderSetClipRect(impl_->renderer, &*impl_->clip);
}

void SdlDrawTarget::BeginFrame() {
    ++impl_->frame;
    const std::uint64_t frame = impl_->frame;
    std::erase_if(impl_->textures, [frame](auto& item) {
        const CachedTexture& entry = item.second;
        const bool dead = entry.owned && entry.owner.expired();
        // A texture outside any shared_ptr cannot say when it dies; its address may be reused.
        const bool untracked = !entry.owned && entry.lastFrame + 1 < frame;
        if (!dead && !untracked && entry.lastFrame + kTextureIdleFrames >= frame) return false;
        SDL_DestroyTexture(entry.texture);
        return true;
    });
    std::erase_if(impl_->texts, [frame](auto& item) {
        if (item.second.lastFrame + kTextIdleFrames >= frame) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

void SdlDrawTarget::EndFrame() { SDL_RenderFlush(impl_->renderer); }

void SdlDrawTarget::Present() {
    if (impl_->window) SDL_RenderPresent(impl_->renderer);
}

// ---- Reading back -----------------------------------------------------------------------------

bool SdlDrawTarget::SaveScreenshot(const std::string& path) {
    const std::filesystem::path file(path);
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        LogError("Cannot save the screenshot " + path + ": " + error.message());
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        LogError("Cannot save the screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    bool saved = impl_->ReadPixels(shot);
    if (!saved) LogError("Cannot save the screenshot " + path + ": " + SDL_GetError());
    else if (IMG_SavePNG(shot, path.c_str()) != 0) {
        LogError("Cannot save the screenshot " + path + ": " + IMG_GetError());
        saved = false;
    }
    SDL_FreeSurface(shot);
    return saved;
}

std::shared_ptr<engine::Texture> SdlDrawTarget::Capture() {
    const int w = width(), h = height();
    auto texture = std::make_shared<engine::Texture>(w, h, "capture");
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4) != 0) {
        LogError(std::string("Cannot read the drawn pixels back: ") + SDL_GetError());
        return texture;
    }
    auto& pixels = texture->mutablePixels();
    for (int y = 0; y < h; ++y) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                    pixels.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
    }
    texture->Apply();
    return texture;
}

std::size_t SdlDrawTarget::cachedTextureCount() const { return impl_->textures.size(); }
std::size_t SdlDrawTarget::cachedTextCount() const { return impl_->texts.size(); }

// ---- Loaders ----------------------------------------------------------------------------------

namespace {
std::shared_ptr<engine::Texture> LoadWithSdlImage(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        LogError("Cannot load the image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        LogError("Cannot convert the image " + path + ": " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(rgba->w, rgba->h, std::filesystem::path(path).stem().string());
    SDL_LockSurface(rgba);
    auto& pixels = texture->mutablePixels();
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(rgba->h - 1 - y) * rgba->w, row,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->Apply();
    return texture;
}
}  // namespace

void InstallImageLoader() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    engine::Texture::SetLoader(&LoadWithSdlImage);
}

bool InstallDefaultFont(const std::string& path) {
    engine::Font::SetDefault(std::make_shared<engine::Font>(path));
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return true;
    LogError("The default font " + path + " is missing (install fonts-dejavu-core)");
    return false;
}

}  // namespace desktop
