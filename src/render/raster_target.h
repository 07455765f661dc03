#pragma once
// What every binding's software-rasterised draw target shares: what it keeps between frames (the
// engine textures converted for the rasteriser, the rendered texts and the strokes' coverage, each
// going once nobody drew it for a while, and whether the last frame's pixels are still there),
// where a rendered text lands in its area, and the check of a call's indices.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "render/texture_image.h"

namespace render {

// Drops the entries of `cache` (each with a lastFrame) nobody drew in the `idleFrames` frames
// before `frame`.
template <class Cache>
void DropIdle(Cache& cache, std::uint64_t frame, std::uint64_t idleFrames) {
    std::erase_if(
        cache, [frame, idleFrames](const auto& item) { return item.second.lastFrame + idleFrames < frame; });
}

class TextureCache {
public:
    // The pixels of `source`, drawn in frame `frame`, converted again only when the texture
    // changed. `beforeReplace` runs just before a changed texture's image is overwritten (a
    // target whose kept calls still point at it draws them first).
    template <class BeforeReplace>
    const TextureImage& Convert(const engine::Texture& source, std::uint64_t frame,
                                BeforeReplace&& beforeReplace) {
        auto& entry = entries_[&source];
        entry.lastFrame = frame;
        const bool sameObject = entry.serial == source.serial() && entry.revision != 0;
        if (sameObject && entry.revision == source.revision()) return entry.image;
        if (!sameObject) {
            entry.serial = source.serial();
            entry.owner = source.weak_from_this();
            entry.owned = !entry.owner.expired();
        }
        if (entry.revision != 0) beforeReplace();
        entry.revision = source.revision();
        entry.image.Assign(source.width(), source.height(), source.pixels());
        return entry.image;
    }
    const TextureImage& Convert(const engine::Texture& source, std::uint64_t frame) {
        return Convert(source, frame, [] {});
    }
    // At the start of frame `frame`: drops the textures that died, and those nobody drew lately.
    void Sweep(std::uint64_t frame);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const engine::Texture> owner;
        bool owned = false;  // whether the engine texture lived in a shared_ptr when converted
        std::uint64_t serial = 0;
        std::uint64_t revision = 0;
        TextureImage image;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<const engine::Texture*, Entry> entries_;
};

// How a text is laid out in its area: the alignment's column and row (0..2 each) and the width it
// wraps at.
struct TextLayout {
    int column = 0, row = 0, wrap = 0;
};
TextLayout LayoutText(const engine::Rect& area, engine::TextAnchor alignment);
// The cache key of a text drawn with `font` (null: the default) at `size` pixels.
std::string TextKey(const engine::Font* font, int size, const TextLayout& layout, std::string_view text);
// Where a rendered text of width x height lands in `area`: its lower-left corner in the target's
// y-up pixels, for a buffer `bufferHeight` high.
std::pair<int, int> PlaceText(const engine::Rect& area, const TextLayout& layout, int width, int height,
                              int bufferHeight);

// The rendered texts, `Mask` being a binding's glyph coverage.
template <class Mask>
class TextCache {
public:
    // The mask kept under `key`, drawn in frame `frame`; made by `make` (an std::optional<Mask>)
    // when absent, null when that fails. When full, the less recently used half goes first, just
    // after `beforeEvict` runs.
    template <class Make, class BeforeEvict>
    const Mask* Find(std::string key, std::uint64_t frame, Make&& make, BeforeEvict&& beforeEvict) {
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            if (entries_.size() >= kMaxTexts) {
                beforeEvict();
                EvictOldest();
            }
            std::optional<Mask> made = make();
            if (!made) return nullptr;
            found = entries_.emplace(std::move(key), Entry{std::move(*made)}).first;
        }
        Entry& entry = found->second;
        entry.lastFrame = frame;
        entry.lastUse = ++uses_;
        return &entry.mask;
    }
    // At the start of frame `frame`: drops the texts nobody drew lately.
    void Sweep(std::uint64_t frame) { DropIdle(entries_, frame, kIdleFrames); }
    std::size_t size() const { return entries_.size(); }

private:
    static constexpr std::uint64_t kIdleFrames = 120;
    static constexpr std::size_t kMaxTexts = 1024;
    struct Entry {
        Mask mask;
        std::uint64_t lastFrame = 0;
        std::uint64_t lastUse = 0;
    };
    void EvictOldest() {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        byAge.reserve(entries_.size());
        for (const auto& [key, entry] : entries_) byAge.emplace_back(entry.lastUse, key);
        std::sort(byAge.begin(), byAge.end());
        for (std::size_t i = 0; i < byAge.size() / 2; ++i) entries_.erase(byAge[i].second);
    }
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t uses_ = 0;
};

// Whether every one of `indices` names one of `vertexCount` vertices; else the call is refused,
// and IndexOutsideError names the first that does not.
bool IndicesInside(const std::vector<int>& indices, std::size_t vertexCount);
std::optional<std::string> IndexOutsideError(const std::vector<int>& indices, std::size_t vertexCount);

// A stroke nobody drew for this many frames drops its coverage: the renderer may be gone (an
// undone stroke, a cleared picture). Long, because a frame drawn in part draws only the strokes
// around what changed: one a child's pencil passes over again a few seconds later still has its
// coverage, so a frame's cost does not grow with the strokes the picture holds.
inline constexpr std::uint64_t kStrokeIdleFrames = 600;
// How often the strokes are looked over for idle ones: a walk over all of them in every frame would
// itself cost a frame more per stroke.
inline constexpr std::uint64_t kStrokeSweepEvery = 64;

// A target's frame count and caches, `Mask` being its glyph coverage and `Stroke` what it keeps of
// a stroke (with a lastFrame), and whether the last frame's pixels are still all there.
template <class Mask, class Stroke>
struct FrameCaches {
    std::uint64_t frame = 0;
    bool inFrame = false;
    bool pixelsKept = false;  // since the last frame ended, nothing resized or drew
    TextureCache textures;
    TextCache<Mask> texts;
    std::unordered_map<std::uint64_t, Stroke> strokes;

    // Drawing outside a frame changes the frame's pixels.
    void Touch() {
        if (!inFrame) pixelsKept = false;
    }
    // Counts the frame and drops what nobody drew lately.
    void StartFrame() {
        ++frame;
        inFrame = true;
        textures.Sweep(frame);
        texts.Sweep(frame);
        if (frame % kStrokeSweepEvery == 0) DropIdle(strokes, frame, kStrokeIdleFrames);
    }
    void FinishFrame() {
        inFrame = false;
        pixelsKept = true;
    }
};

}  // namespace render
