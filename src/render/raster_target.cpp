/*
 * Helpers around drawing textures, text and triangles: dropping stale converted textures, working
 * out where a block of text goes, and checking indices against the vertex count. For text,
 * LayoutText runs first; its result goes into both TextKey and PlaceText.
 */
#include "render/raster_target.h"

#include <cmath>

namespace render {

namespace {
// Converted textures nobody drew for this many frames go.
constexpr std::uint64_t kTextureIdleFrames = 600;
}  // namespace

void TextureCache::Sweep(std::uint64_t frame) {
    std::erase_if(entries_, [frame](const auto& item) {
        const Entry& entry = item.second;
        const bool dead = entry.owned && entry.owner.expired();
        // A texture outside any shared_ptr cannot say when it dies; its address may be reused.
        const bool untracked = !entry.owned && entry.lastFrame + 1 < frame;
        // Drawn last in frame 10, an untracked entry survives a sweep at frame 11 and goes at 12;
        // a living owned one stays until 611.
        return dead || untracked || entry.lastFrame + kTextureIdleFrames < frame;
    });
}

TextLayout LayoutText(const engine::Rect& area, engine::TextAnchor alignment) {
    // Index 5 gives column 2 (right) and row 1 (middle). The wrap width rounds down, and a
    // negative width becomes 0.
    const int index = static_cast<int>(alignment);
    return {index % 3, index / 3, std::max(0, static_cast<int>(std::floor(area.width)))};
}

std::string TextKey(const engine::Font* font, int size, const TextLayout& layout, std::string_view text) {
    // The row is left out because it only moves the finished block, in PlaceText. Separators keep
    // size 1, wrap 12 apart from size 11, wrap 2.
    std::string key = (font ? font->path() : std::string("<default>")) + '\x1f' + std::to_string(size) +
                      '\x1f' + std::to_string(layout.wrap) + '\x1f' + std::to_string(layout.column) + '\x1f';
    key.append(text);
    return key;
}

std::pair<int, int> PlaceText(const engine::Rect& area, const TextLayout& layout, int width, int height,
                              int bufferHeight) {
    // Laid out with y running down from the area's top, then turned into the target's y-up pixels.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float top = static_cast<float>(bufferHeight) - (area.y + area.height);
    const float x = layout.column == 0   ? area.x
                    : layout.column == 1 ? area.x + (area.width - w) / 2
                                         : area.x + area.width - w;
    const float y = layout.row == 0   ? top
                    : layout.row == 1 ? top + (area.height - h) / 2
                                      : top + area.height - h;
    const int left = static_cast<int>(std::round(x));
    // With a buffer 100 high, an area at y 10 of height 30 and a middle-row block 20 high, top is
    // 60, y is 65 and bottom is 15.
    const int bottom = bufferHeight - (static_cast<int>(std::round(y)) + height);
    return {left, bottom};
}

namespace {
bool Outside(int index, std::size_t vertexCount) {
    return index < 0 || static_cast<std::size_t>(index) >= vertexCount;
}
}  // namespace

bool IndicesInside(const std::vector<int>& indices, std::size_t vertexCount) {
    return std::none_of(indices.begin(), indices.end(),
                        [vertexCount](int i) { return Outside(i, vertexCount); });
}

// Names only the first bad index; an empty list passes.
std::optional<std::string> IndexOutsideError(const std::vector<int>& indices, std::size_t vertexCount) {
    const auto outside = std::find_if(indices.begin(), indices.end(),
                                      [vertexCount](int i) { return Outside(i, vertexCount); });
    if (outside == indices.end()) return std::nullopt;
    return "DrawGeometry: index " + std::to_string(*outside) + " is outside the " +
           std::to_string(vertexCount) + " vertices";
}

}  // namespace render
