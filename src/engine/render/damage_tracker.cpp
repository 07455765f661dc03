#include "engine/render/damage_tracker.h"

#include <algorithm>

namespace engine {

namespace {
// Damage is kept as tiles of this many pixels: a bounded number of rectangles to draw again, at the
// price of some pixels drawn that did not change.
constexpr int kTile = 32;
// Past this share of the target damaged, drawing it all at once is cheaper.
constexpr double kWholeShare = 0.6;

// Stroke `s` of a run, as the command it stands for.
FrameRecorder::Summary StrokeOf(const FrameRecorder::Run& run, std::size_t s) {
    return {run.keys[s], run.boxes[s], 0, {}};
}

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

void DamageTracker::Match(const std::vector<Summary>& frame, const std::vector<Summary>& last) {
    // Each command of this frame takes the first unmatched command of the last with its key, or a
    // stroke the one it grew from.
    // Most commands keep their place from frame to frame: those match where they stand.
    used_.assign(last.size(), 0);
    match_.assign(frame.size(), -1);
    for (std::size_t i = 0; i < frame.size() && i < last.size(); ++i) {
        if (frame[i].key != last[i].key) continue;
        match_[i] = static_cast<int>(i);
        used_[i] = 1;
    }
    lastByKey_.clear();
    for (std::size_t i = 0; i < last.size(); ++i) {
        if (!used_[i]) lastByKey_.emplace_back(last[i].key, static_cast<int>(i));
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
}

void DamageTracker::DamageUnmatched(const std::vector<Summary>& frame, const std::vector<Summary>& last) {
    // Commands that kept their order against one another draw each pixel as before.
    const std::vector<char> inOrder = LongestIncreasing(match_);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const int was = match_[i];
        if (was >= 0 && inOrder[i]) {
            if (partial_[i]) Damage(frame[i].changed);
            continue;
        }
        Damage(frame[i].box);
        if (was >= 0) Damage(last[static_cast<std::size_t>(was)].box);
    }
    for (std::size_t j = 0; j < last.size(); ++j) {
        if (!used_[j]) Damage(last[j].box);
    }
}

bool DamageTracker::RunsPaired(const std::vector<Summary>& frame) const {
    std::size_t paired = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (!frame[i].run) continue;
        const int was = match_[i];
        if (was < 0 || partial_[i] || lastRunOf_[static_cast<std::size_t>(was)] < 0) return false;
        ++paired;
    }
    return paired == lastRuns_.size();
}

void DamageTracker::Keep(const std::vector<Summary>& frame, bool paired) {
    // A run paired with the same run holds the strokes it held; any other's are copied.
    keptRuns_.clear();
    keptRunOf_.assign(frame.size(), -1);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const FrameRecorder::Run* run = frame[i].run;
        if (!run) continue;
        keptRunOf_[i] = static_cast<int>(keptRuns_.size());
        KeptRun& kept = keptRuns_.emplace_back(KeptRun{run->key, {}});
        if (paired) {
            const int was = lastRunOf_[static_cast<std::size_t>(match_[i])];
            kept.strokes = std::move(lastRuns_[static_cast<std::size_t>(was)].strokes);
            continue;
        }
        kept.strokes.reserve(run->keys.size());
        for (std::size_t s = 0; s < run->keys.size(); ++s) kept.strokes.push_back(StrokeOf(*run, s));
    }
    std::swap(lastRuns_, keptRuns_);
    std::swap(lastRunOf_, keptRunOf_);
    last_ = frame;
    for (Summary& summary : last_) summary.run = nullptr;
}

std::vector<PixelBox> DamageTracker::Compare(const std::vector<Summary>& frame, int width, int height) {
    const PixelBox whole{0, 0, width, height};
    const bool comparable = known_ && width == width_ && height == height_;
    width_ = width;
    height_ = height;
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    std::vector<PixelBox> areas;
    if (!comparable) {
        Keep(frame, false);
        known_ = true;
        if (!whole.empty()) areas.push_back(whole);
        return areas;
    }

    Match(frame, last_);
    const bool paired = RunsPaired(frame);
    if (paired) {
        DamageUnmatched(frame, last_);
    } else {
        // Stroke by stroke, each run as the strokes it holds.
        flatFrame_.clear();
        for (const Summary& summary : frame) {
            if (!summary.run) {
                flatFrame_.push_back(summary);
                continue;
            }
            const FrameRecorder::Run& run = *summary.run;
            for (std::size_t s = 0; s < run.keys.size(); ++s) flatFrame_.push_back(StrokeOf(run, s));
        }
        flatLast_.clear();
        for (std::size_t j = 0; j < last_.size(); ++j) {
            const int run = lastRunOf_[j];
            if (run < 0) {
                flatLast_.push_back(last_[j]);
                continue;
            }
            const std::vector<Summary>& strokes = lastRuns_[static_cast<std::size_t>(run)].strokes;
            flatLast_.insert(flatLast_.end(), strokes.begin(), strokes.end());
        }
        Match(flatFrame_, flatLast_);
        DamageUnmatched(flatFrame_, flatLast_);
    }
    Keep(frame, paired);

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
