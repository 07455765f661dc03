#include "engine/render/damage_tracker.h"

#include <algorithm>

namespace engine {

namespace {
// Damage is kept as tiles of this many pixels: a bounded number of rectangles to draw again, at the
// price of some pixels drawn that did not change.
constexpr int kTile = 32;
// Past this share of the target damaged, drawing it all at once is cheaper.
constexpr double kWholeShare = 0.6;

// Positions in `sequence` forming a longest strictly increasing run of values (-1 values skipped).
std::vector<char> LongestIncreasing(const std::vector<int>& sequence) {
    // Most frames keep every command's order: then the run is all of them, found in one pass.
    int last = -1;
    bool increasing = true;
    for (int v : sequence) {
        if (v < 0) continue;
        if (v <= last) {
            increasing = false;
            break;
        }
        last = v;
    }
    if (increasing) {
        std::vector<char> all(sequence.size(), 0);
        for (std::size_t i = 0; i < sequence.size(); ++i) all[i] = sequence[i] >= 0;
        return all;
    }
    std::vector<int> tailValue, tailAt, before(sequence.size(), -1);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const int v = sequence[i];
        if (v < 0) continue;
        const auto at = static_cast<std::size_t>(std::lower_bound(tailValue.begin(), tailValue.end(), v) -
                                                 tailValue.begin());
        if (at > 0) before[i] = tailAt[at - 1];
        if (at == tailValue.size()) {
            tailValue.push_back(v);
            tailAt.push_back(static_cast<int>(i));
        } else {
            tailValue[at] = v;
            tailAt[at] = static_cast<int>(i);
        }
    }
    std::vector<char> kept(sequence.size(), 0);
    for (int i = tailAt.empty() ? -1 : tailAt.back(); i >= 0; i = before[static_cast<std::size_t>(i)]) {
        kept[static_cast<std::size_t>(i)] = 1;
    }
    return kept;
}
}  // namespace

void DamageTracker::Damage(const PixelBox& box) {
    const PixelBox b = box.Intersect({0, 0, width_, height_});
    if (b.empty()) return;
    for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty) {
        for (int tx = b.x0 / kTile; tx <= (b.x1 - 1) / kTile; ++tx)
            tiles_[static_cast<std::size_t>(ty * columns_ + tx)] = 1;
    }
}

std::vector<PixelBox> DamageTracker::Compare(const std::vector<FrameRecorder::Summary>& frame, int width,
                                             int height) {
    const PixelBox whole{0, 0, width, height};
    const bool comparable = known_ && width == width_ && height == height_;
    width_ = width;
    height_ = height;
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    std::vector<PixelBox> areas;
    if (!comparable) {
        last_ = frame;
        known_ = true;
        if (!whole.empty()) areas.push_back(whole);
        return areas;
    }

    // Each command of this frame takes the first unmatched command of the last with its key, or a
    // stroke the one it grew from.
    // Most commands keep their place from frame to frame: those match where they stand.
    used_.assign(last_.size(), 0);
    match_.assign(frame.size(), -1);
    for (std::size_t i = 0; i < frame.size() && i < last_.size(); ++i) {
        if (frame[i].key != last_[i].key) continue;
        match_[i] = static_cast<int>(i);
        used_[i] = 1;
    }
    lastByKey_.clear();
    for (std::size_t i = 0; i < last_.size(); ++i) {
        if (!used_[i]) lastByKey_.emplace_back(last_[i].key, static_cast<int>(i));
    }
    std::sort(lastByKey_.begin(), lastByKey_.end());
    const auto take = [&](std::uint64_t key) {
        auto it = std::lower_bound(lastByKey_.begin(), lastByKey_.end(), std::make_pair(key, -1));
        for (; it != lastByKey_.end() && it->first == key; ++it) {
            char& used = used_[static_cast<std::size_t>(it->second)];
            if (used) continue;
            used = 1;
            return it->second;
        }
        return -1;
    };
    partial_.assign(frame.size(), 0);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (match_[i] < 0) match_[i] = take(frame[i].key);
    }
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (match_[i] >= 0 || frame[i].previousKey == 0) continue;
        match_[i] = take(frame[i].previousKey);
        partial_[i] = match_[i] >= 0;
    }

    // Commands that kept their order against one another draw each pixel as before.
    const std::vector<char> inOrder = LongestIncreasing(match_);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const int was = match_[i];
        if (was >= 0 && inOrder[i]) {
            if (partial_[i]) Damage(frame[i].changed);
            continue;
        }
        Damage(frame[i].box);
        if (was >= 0) Damage(last_[static_cast<std::size_t>(was)].box);
    }
    for (std::size_t j = 0; j < last_.size(); ++j) {
        if (!used_[j]) Damage(last_[j].box);
    }
    last_ = frame;

    // Runs of damaged tiles along each row of tiles, grown downwards while the rows below repeat them.
    std::size_t damaged = 0;
    for (char t : tiles_) damaged += static_cast<std::size_t>(t);
    if (static_cast<double>(damaged) > kWholeShare * static_cast<double>(tiles_.size())) {
        areas.push_back(whole);
        return areas;
    }
    for (int ty = 0; ty < rows_; ++ty) {
        for (int tx = 0; tx < columns_;) {
            if (!tiles_[static_cast<std::size_t>(ty * columns_ + tx)]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < columns_ && tiles_[static_cast<std::size_t>(ty * columns_ + end)]) ++end;
            int bottom = ty + 1;
            const auto sameRun = [&](int row) {
                for (int x = tx; x < end; ++x) {
                    if (!tiles_[static_cast<std::size_t>(row * columns_ + x)]) return false;
                }
                return (tx == 0 || !tiles_[static_cast<std::size_t>(row * columns_ + tx - 1)]) &&
                       (end == columns_ || !tiles_[static_cast<std::size_t>(row * columns_ + end)]);
            };
            while (bottom < rows_ && sameRun(bottom)) {
                for (int x = tx; x < end; ++x) tiles_[static_cast<std::size_t>(bottom * columns_ + x)] = 0;
                ++bottom;
            }
            areas.push_back(PixelBox{tx * kTile, ty * kTile, end * kTile, bottom * kTile}.Intersect(whole));
            tx = end;
        }
    }
    return areas;
}

}  // namespace engine
