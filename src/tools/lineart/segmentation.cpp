#include "tools/lineart/segmentation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "tools/lineart/line_mask.h"

namespace lineart {

namespace {

using Mask = std::vector<std::uint8_t>;

// Seeds smaller than this are corners of a larger region cut off by the gap closing; the region
// around them takes their pixels back.
constexpr int kMinSeedArea = 9;

std::size_t At(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Every pixel within `reach` pixels of a set one along its row.
Mask DilateRows(const Mask& in, int width, int height, int reach) {
    if (reach == 0) return in;
    Mask out(in.size(), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &in[At(0, y, width)];
        std::uint8_t* target = &out[At(0, y, width)];
        int since = reach + 1;
        for (int x = 0; x < width; ++x) {
            since = row[x] ? 0 : since + 1;
            if (since <= reach) target[x] = 1;
        }
        since = reach + 1;
        for (int x = width - 1; x >= 0; --x) {
            since = row[x] ? 0 : since + 1;
            if (since <= reach) target[x] = 1;
        }
    }
    return out;
}

// Every pixel within `reach` pixels of a set one along its column.
Mask DilateColumns(const Mask& in, int width, int height, int reach) {
    Mask out(in.size(), 0);
    for (int x = 0; x < width; ++x) {
        int since = reach + 1;
        for (int y = 0; y < height; ++y) {
            since = in[At(x, y, width)] ? 0 : since + 1;
            if (since <= reach) out[At(x, y, width)] = 1;
        }
        since = reach + 1;
        for (int y = height - 1; y >= 0; --y) {
            since = in[At(x, y, width)] ? 0 : since + 1;
            if (since <= reach) out[At(x, y, width)] = 1;
        }
    }
    return out;
}

// Every pixel whose distance to a set pixel is at most `radius`: a disc, built as rows of
// horizontal runs, one per vertical step.
Mask DilateDisc(const Mask& in, int width, int height, int radius) {
    std::vector<Mask> runs;
    for (int reach = 0; reach <= radius; ++reach) runs.push_back(DilateRows(in, width, height, reach));
    Mask out(in.size(), 0);
    for (int dy = -radius; dy <= radius; ++dy) {
        const int reach =
            static_cast<int>(std::floor(std::sqrt(static_cast<double>(radius * radius - dy * dy))));
        const Mask& source = runs[static_cast<std::size_t>(reach)];
        for (int y = std::max(0, -dy); y < std::min(height, height - dy); ++y) {
            const std::uint8_t* from = &source[At(0, y + dy, width)];
            std::uint8_t* to = &out[At(0, y, width)];
            for (int x = 0; x < width; ++x) to[x] |= from[x];
        }
    }
    return out;
}

class Labeller {
public:
    Labeller(int width, int height) : width_(width), height_(height), labels_(At(0, height, width), 0) {}

    std::vector<int>& labels() { return labels_; }
    int count() const { return next_ - 1; }

    // Gives every unlabelled pixel of `open` reachable from `start` a new label; returns its size.
    int Flood(std::size_t start, const Mask& open) {
        const int label = next_++;
        labels_[start] = label;
        queue_.clear();
        queue_.push_back(start);
        for (std::size_t head = 0; head < queue_.size(); ++head) Visit(queue_[head], label, open);
        return static_cast<int>(queue_.size());
    }

    // Grows every labelled pixel's label into the unlabelled `open` pixels next to it, breadth
    // first, so two labels meeting in a gap share it out about half and half.
    void Grow(const Mask& open) {
        queue_.clear();
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            if (labels_[i] > 0) queue_.push_back(i);
        }
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            Visit(queue_[head], labels_[queue_[head]], open);
        }
    }

    // Takes the labels of `small` back off their pixels.
    void Forget(const std::vector<bool>& small) {
        for (auto& value : labels_) {
            if (value > 0 && small[static_cast<std::size_t>(value)]) value = 0;
        }
    }

private:
    void Visit(std::size_t index, int label, const Mask& open) {
        const int x = static_cast<int>(index % static_cast<std::size_t>(width_));
        const int y = static_cast<int>(index / static_cast<std::size_t>(width_));
        if (x > 0) Claim(index - 1, label, open);
        if (x + 1 < width_) Claim(index + 1, label, open);
        if (y > 0) Claim(index - static_cast<std::size_t>(width_), label, open);
        if (y + 1 < height_) Claim(index + static_cast<std::size_t>(width_), label, open);
    }
    void Claim(std::size_t index, int label, const Mask& open) {
        if (!open[index] || labels_[index] != 0) return;
        labels_[index] = label;
        queue_.push_back(index);
    }

    int width_;
    int height_;
    std::vector<int> labels_;
    std::vector<std::size_t> queue_;
    int next_ = 1;
};

struct Extent {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = -1;
    int bottom = -1;
    int area = 0;
    std::size_t first = 0;
    bool edge = false;
};

std::vector<Extent> Measure(const std::vector<int>& labels, int count, int width, int height) {
    std::vector<Extent> extents(static_cast<std::size_t>(count) + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int label = labels[At(x, y, width)];
            if (label <= 0) continue;
            Extent& extent = extents[static_cast<std::size_t>(label)];
            if (extent.area++ == 0) extent.first = At(x, y, width);
            extent.left = std::min(extent.left, x);
            extent.right = std::max(extent.right, x);
            extent.top = std::min(extent.top, y);
            extent.bottom = std::max(extent.bottom, y);
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) extent.edge = true;
        }
    }
    return extents;
}

// The region's pixels, grown by `reach` under the lines next to them, cut to what is set.
Region CutRegion(const std::vector<int>& labels, const Mask& lines, int label, const Extent& extent,
                 int width, int height, int reach) {
    const int left = std::max(0, extent.left - reach);
    const int top = std::max(0, extent.top - reach);
    const int boxWidth = std::min(width - 1, extent.right + reach) - left + 1;
    const int boxHeight = std::min(height - 1, extent.bottom + reach) - top + 1;
    Mask inside(At(0, boxHeight, boxWidth), 0);
    for (int y = 0; y < boxHeight; ++y) {
        for (int x = 0; x < boxWidth; ++x) {
            inside[At(x, y, boxWidth)] = labels[At(left + x, top + y, width)] == label ? 1 : 0;
        }
    }
    const Mask grown =
        reach > 0 ? DilateColumns(DilateRows(inside, boxWidth, boxHeight, reach), boxWidth, boxHeight, reach)
                  : inside;
    int minX = boxWidth, minY = boxHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < boxHeight; ++y) {
        for (int x = 0; x < boxWidth; ++x) {
            auto& cell = inside[At(x, y, boxWidth)];
            if (!cell && grown[At(x, y, boxWidth)] && lines[At(left + x, top + y, width)]) cell = 1;
            if (!cell) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    Region region;
    region.left = left + minX;
    region.top = top + minY;
    region.width = maxX - minX + 1;
    region.height = maxY - minY + 1;
    region.area = extent.area;
    region.mask.resize(At(0, region.height, region.width));
    for (int y = 0; y < region.height; ++y) {
        for (int x = 0; x < region.width; ++x) {
            region.mask[At(x, y, region.width)] = inside[At(minX + x, minY + y, boxWidth)];
        }
    }
    return region;
}

}  // namespace

Segmentation Segment(const desktop::Picture& art, const SegmentOptions& options) {
    const int width = art.width;
    const int height = art.height;
    const Mask lines = LineMask(art);
    Mask paper(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) paper[i] = lines[i] ? 0 : 1;

    // A gap of g pixels has paper no further than ceil(g / 2) from a line across its whole
    // width, so the paper further than that from every line is split at each such gap. Its
    // pieces seed the regions, which then grow back over all the paper.
    const int radius = (options.maxGap + 1) / 2;
    const Mask nearLines = DilateDisc(lines, width, height, radius);
    Mask seedPaper(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) seedPaper[i] = paper[i] && !nearLines[i] ? 1 : 0;

    Labeller labeller(width, height);
    std::vector<bool> small{false};
    for (std::size_t i = 0; i < seedPaper.size(); ++i) {
        if (!seedPaper[i] || labeller.labels()[i] != 0) continue;
        small.push_back(labeller.Flood(i, seedPaper) < kMinSeedArea);
    }
    labeller.Forget(small);
    labeller.Grow(paper);
    // Regions too narrow to hold a seed are closed by lines all round: each is one region.
    for (std::size_t i = 0; i < paper.size(); ++i) {
        if (paper[i] && labeller.labels()[i] == 0) labeller.Flood(i, paper);
    }

    const auto extents = Measure(labeller.labels(), labeller.count(), width, height);
    std::vector<int> kept;
    for (int label = 1; label <= labeller.count(); ++label) {
        const Extent& extent = extents[static_cast<std::size_t>(label)];
        if (extent.area >= std::max(1, options.minArea) && !extent.edge) kept.push_back(label);
    }
    std::sort(kept.begin(), kept.end(), [&](int a, int b) {
        return extents[static_cast<std::size_t>(a)].first < extents[static_cast<std::size_t>(b)].first;
    });

    Segmentation result{width, height, {}};
    for (const int label : kept) {
        result.regions.push_back(CutRegion(labeller.labels(), lines, label,
                                           extents[static_cast<std::size_t>(label)], width, height,
                                           options.underLine));
    }
    return result;
}

}  // namespace lineart
