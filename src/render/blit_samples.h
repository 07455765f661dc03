#pragma once
// What a blit (an axis-aligned textured quad) took from its texture for each pixel of its box,
// filtered and tinted, kept from recent draws: an icon drawn again with the same texture, sampling,
// tint and texel mapping, where it was or whole pixels away, needs only its coverage and blend.
// Only what is drawn again soon keeps samples (not the frames of an animation). Bounded: larger
// boxes are not kept, all kept samples take at most kMaxBytes, and what no draw used lately goes.
// One per rasteriser, used by its thread alone.
//
//   if (auto kept = samples.Find(key, area)) ...blend kept->first...;
//   else if (auto room = samples.Keep(key, area)) ...sample room->area, blend room->Of(area)...;

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace render {

class BlitSamples {
public:
    // Boxes of more pixels than this are sampled every time.
    static constexpr double kMaxBoxPixels = 512.0 * 512.0;
    // The drawing screen's icons take about 1.5 MB.
    static constexpr std::size_t kMaxBytes = std::size_t{2} << 20;
    // Samples not used in this many blits (some frames of a screen's icons) go.
    static constexpr std::uint64_t kIdleDraws = 1024;
    // A blit keeps samples when drawn again within this many blits (a frame or a few).
    static constexpr std::uint64_t kAgainWithin = 256;

    // Everything a blit's samples follow from. The corners are snapped to the 1/256 pixel grid and
    // relative to the first pixel of the quad's box: the same quad moved by whole pixels gives the
    // same pixel centres minus corners, exactly, so the same samples.
    struct Key {
        std::uint64_t texture = 0;  // TextureImage::stamp
        std::uint32_t tint = 0;     // premultiplied
        std::uint32_t sampling = 0;
        std::int64_t ax = 0, ay = 0, bx = 0, by = 0;
        std::uint32_t ua = 0, ub = 0, va = 0, vb = 0;  // texel coordinates' bits
        bool operator==(const Key&) const = default;
    };
    // Pixels relative to the first one of the box, max exclusive.
    struct Area {
        int x0, y0, x1, y1;
    };
    // The sample for the first pixel of the area asked for; each next row `stride` further.
    struct Rows {
        std::uint32_t* first;
        std::ptrdiff_t stride;
    };
    // Samples to fill in for all of `area`.
    struct Room {
        Area area;
        Rows rows;
        // Where the samples of `part` (inside `area`) start.
        Rows Of(const Area& part) const {
            return {rows.first + (part.y0 - area.y0) * rows.stride + (part.x0 - area.x0), rows.stride};
        }
    };

    // The samples kept under `key` if they hold all of `area`. Counts a draw.
    std::optional<Rows> Find(const Key& key, const Area& area);
    // Room to put the samples of `area` under `key`, and of what was kept under it before (so
    // frames whose clips take turns find theirs); nullopt unless `key` was drawn lately, and when
    // they would not fit.
    std::optional<Room> Keep(const Key& key, const Area& area);
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        Area area{};
        std::vector<std::uint32_t> samples;  // premultiplied 0xAABBGGRR, rows of the area; none yet
        std::uint64_t lastUse = 0;
    };
    struct Hash {
        std::size_t operator()(const Key& key) const;
    };
    void Drop(std::unordered_map<Key, Entry, Hash>::iterator at);

    std::unordered_map<Key, Entry, Hash> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t draws_ = 0;
};

}  // namespace render
