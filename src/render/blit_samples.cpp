#include "render/blit_samples.h"

#include <algorithm>

namespace render {

namespace {
// How often (in draws) the samples nobody used lately are looked for.
constexpr std::uint64_t kSweepEvery = 256;

std::size_t PixelsOf(const BlitSamples::Area& area) {
    return static_cast<std::size_t>(area.x1 - area.x0) * static_cast<std::size_t>(area.y1 - area.y0);
}
}  // namespace

std::size_t BlitSamples::Hash::operator()(const Key& key) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    const auto mix = [&h](std::uint64_t value) {
        h ^= value;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    };
    mix(key.texture);
    mix(static_cast<std::uint64_t>(key.tint) << 32 | key.sampling);
    for (const std::int64_t corner : {key.ax, key.ay, key.bx, key.by})
        mix(static_cast<std::uint64_t>(corner));
    mix(static_cast<std::uint64_t>(key.ua) << 32 | key.ub);
    mix(static_cast<std::uint64_t>(key.va) << 32 | key.vb);
    return static_cast<std::size_t>(h);
}

void BlitSamples::Drop(std::unordered_map<Key, Entry, Hash>::iterator at) {
    bytes_ -= at->second.samples.size() * sizeof(std::uint32_t);
    entries_.erase(at);
}

std::optional<BlitSamples::Rows> BlitSamples::Find(const Key& key, const Area& area) {
    if (++draws_ % kSweepEvery == 0) {
        for (auto at = entries_.begin(); at != entries_.end();) {
            const auto next = std::next(at);
            if (at->second.lastUse + kIdleDraws < draws_) Drop(at);
            at = next;
        }
    }
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    Entry& entry = found->second;
    const Area& kept = entry.area;
    if (entry.samples.empty() || area.x0 < kept.x0 || area.y0 < kept.y0 || area.x1 > kept.x1 ||
        area.y1 > kept.y1)
        return std::nullopt;
    entry.lastUse = draws_;
    return Room{kept, {entry.samples.data(), kept.x1 - kept.x0}}.Of(area);
}

std::optional<BlitSamples::Room> BlitSamples::Keep(const Key& key, const Area& asked) {
    if (asked.x0 >= asked.x1 || asked.y0 >= asked.y1) return std::nullopt;
    // Only what is drawn again soon keeps samples: an icon standing still, drawn every frame, but
    // not the frames of an animation, even one that comes round again.
    const auto [at, first] = entries_.try_emplace(key);
    Entry& entry = at->second;
    const std::uint64_t seen = entry.lastUse;
    entry.lastUse = draws_;
    if (first || seen + kAgainWithin < draws_) return std::nullopt;
    Area area = asked;
    if (!entry.samples.empty()) {
        const Area& kept = entry.area;
        area = {std::min(kept.x0, area.x0), std::min(kept.y0, area.y0), std::max(kept.x1, area.x1),
                std::max(kept.y1, area.y1)};
    }
    const std::size_t pixels = PixelsOf(area), size = pixels * sizeof(std::uint32_t);
    if (size > kMaxBytes) return std::nullopt;
    bytes_ -= entry.samples.size() * sizeof(std::uint32_t);
    entry.samples = {};
    // Room is made from samples not drawn lately, the least recently used first; samples in use
    // stay, or a screen with more than fit would draw none of them from what is kept.
    while (bytes_ + size > kMaxBytes) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!it->second.samples.empty() &&
                (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        }
        if (oldest == entries_.end() || oldest->second.lastUse + kAgainWithin >= draws_) return std::nullopt;
        Drop(oldest);
    }
    entry.area = area;
    entry.samples = std::vector<std::uint32_t>(pixels);
    bytes_ += size;
    return Room{area, {entry.samples.data(), area.x1 - area.x0}};
}

}  // namespace render
