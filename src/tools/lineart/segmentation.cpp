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

// The picture's pixels with a closed one-pixel border round them, so a step to a neighbour
// needs no bounds check.
struct Grid {
    int width;
    int height;
    std::size_t stride() const { return static_cast<std::size_t>(width) + 2; }
    std::size_t rows() const { return static_cast<std::size_t>(height) + 2; }
    std::size_t size() const { return stride() * rows(); }
    std::size_t At(int x, int y) const {
        return (static_cast<std::size_t>(y) + 1) * stride() + static_cast<std::size_t>(x) + 1;
    }
};

std::size_t At(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Every pixel within `reach` pixels of a set one along its row.
Mask DilateRows(const Mask& in, std::size_t width, std::size_t height, int reach) {
    if (reach == 0) return in;
    Mask out(in.size(), 0);
    const long last = static_cast<long>(width) - 1;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = &in[y * width];
        std::uint8_t* target = &out[y * width];
        for (long x = 0; x <= last; ++x) {
            if (!row[x]) continue;
            const long from = std::max(0L, x - reach), to = std::min(last, x + reach);
            for (long i = from; i <= to; ++i) target[i] = 1;
        }
    }
    return out;
}

// Every pixel within `reach` rows of a set one in its column.
Mask DilateColumns(const Mask& in, std::size_t width, std::size_t height, int reach) {
    Mask out(in.size(), 0);
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* target = &out[y * width];
        const std::size_t from =
            y >= static_cast<std::size_t>(reach) ? y - static_cast<std::size_t>(reach) : 0;
        const std::size_t to = std::min(height - 1, y + static_cast<std::size_t>(reach));
        for (std::size_t source = from; source <= to; ++source) {
            const std::uint8_t* row = &in[source * width];
            for (std::size_t x = 0; x < width; ++x) target[x] |= row[x];
        }
    }
    return out;
}

// Every pixel whose distance to a set pixel is at most `radius`: a disc, built as rows of
// horizontal runs, one per vertical step.
Mask DilateDisc(const Mask& in, std::size_t width, std::size_t height, int radius) {
    std::vector<Mask> runs;
    for (int reach = 0; reach <= radius; ++reach) runs.push_back(DilateRows(in, width, height, reach));
    Mask out(in.size(), 0);
    for (int dy = -radius; dy <= radius; ++dy) {
        const int reach =
            static_cast<int>(std::floor(std::sqrt(static_cast<double>(radius * radius - dy * dy))));
        const Mask& source = runs[static_cast<std::size_t>(reach)];
        for (long y = std::max(0L, -static_cast<long>(dy));
             y < std::min(static_cast<long>(height), static_cast<long>(height) - dy); ++y) {
            const std::uint8_t* from = &source[static_cast<std::size_t>(y + dy) * width];
            std::uint8_t* to = &out[static_cast<std::size_t>(y) * width];
            for (std::size_t x = 0; x < width; ++x) to[x] |= from[x];
        }
    }
    return out;
}

class Labeller {
public:
    explicit Labeller(const Grid& grid) : stride_(grid.stride()), labels_(grid.size(), 0) {
        queue_.reserve(grid.size() / 2);
    }

    const std::vector<int>& labels() const { return labels_; }
    int count() const { return next_ - 1; }

    // Gives every unlabelled pixel of `open` reachable from `start` a new label; returns its size.
    int Flood(std::size_t start, const Mask& open) {
        const int label = next_++;
        labels_[start] = label;
        queue_.clear();
        queue_.push_back(static_cast<std::uint32_t>(start));
        for (std::size_t head = 0; head < queue_.size(); ++head) Visit(queue_[head], label, open);
        return static_cast<int>(queue_.size());
    }

    // Grows every labelled pixel's label into the unlabelled `open` pixels next to it, breadth
    // first, so two labels meeting in a gap share it out about half and half.
    void Grow(const Mask& open) {
        queue_.clear();
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            if (labels_[i] > 0) queue_.push_back(static_cast<std::uint32_t>(i));
        }
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            Visit(queue_[head], labels_[queue_[head]], open);
        }
    }

    // Takes the labels marked in `small` back off their pixels.
    void Forget(const std::vector<bool>& small) {
        for (auto& value : labels_) {
            if (value > 0 && small[static_cast<std::size_t>(value)]) value = 0;
        }
    }

private:
    // The grid's closed border is never open, so every neighbour of an open pixel exists.
    void Visit(std::size_t index, int label, const Mask& open) {
        Claim(index - 1, label, open);
        Claim(index + 1, label, open);
        Claim(index - stride_, label, open);
        Claim(index + stride_, label, open);
    }
    void Claim(std::size_t index, int label, const Mask& open) {
        if (!open[index] || labels_[index] != 0) return;
        labels_[index] = label;
        queue_.push_back(static_cast<std::uint32_t>(index));
    }

    std::size_t stride_;
    std::vector<int> labels_;
    std::vector<std::uint32_t> queue_;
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

std::vector<Extent> Measure(const std::vector<int>& labels, int count, const Grid& grid) {
    std::vector<Extent> extents(static_cast<std::size_t>(count) + 1);
    for (int y = 0; y < grid.height; ++y) {
        const int* row = &labels[grid.At(0, y)];
        for (int x = 0; x < grid.width; ++x) {
            if (row[x] <= 0) continue;
            Extent& extent = extents[static_cast<std::size_t>(row[x])];
            if (extent.area++ == 0) {
                extent.first = grid.At(x, y);
                extent.top = y;
            }
            extent.left = std::min(extent.left, x);
            extent.right = std::max(extent.right, x);
            extent.bottom = y;
            if (x == 0 || y == 0 || x == grid.width - 1 || y == grid.height - 1) extent.edge = true;
        }
    }
    return extents;
}

// The region's pixels, grown by `reach` under the lines next to them, cut to what is set.
Region CutRegion(const std::vector<int>& labels, const Mask& lines, int label, const Extent& extent,
                 const Grid& grid, int reach) {
    const int left = std::max(0, extent.left - reach);
    const int top = std::max(0, extent.top - reach);
    const int boxWidth = std::min(grid.width - 1, extent.right + reach) - left + 1;
    const int boxHeight = std::min(grid.height - 1, extent.bottom + reach) - top + 1;
    const auto columns = static_cast<std::size_t>(boxWidth), rows = static_cast<std::size_t>(boxHeight);
    Mask inside(columns * rows, 0);
    for (int y = 0; y < boxHeight; ++y) {
        const int* row = &labels[grid.At(left, top + y)];
        std::uint8_t* target = &inside[At(0, y, boxWidth)];
        for (int x = 0; x < boxWidth; ++x) target[x] = row[x] == label ? 1 : 0;
    }
    if (reach > 0) {
        const Mask grown = DilateColumns(DilateRows(inside, columns, rows, reach), columns, rows, reach);
        for (int y = 0; y < boxHeight; ++y) {
            const std::uint8_t* line = &lines[grid.At(left, top + y)];
            std::uint8_t* target = &inside[At(0, y, boxWidth)];
            const std::uint8_t* near = &grown[At(0, y, boxWidth)];
            for (int x = 0; x < boxWidth; ++x) target[x] |= near[x] & line[x];
        }
    }
    int minX = boxWidth, minY = boxHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < boxHeight; ++y) {
        for (int x = 0; x < boxWidth; ++x) {
            if (!inside[At(x, y, boxWidth)]) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = y;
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
        std::copy_n(&inside[At(minX, minY + y, boxWidth)], region.width,
                    &region.mask[At(0, y, region.width)]);
    }
    return region;
}

// The line mask of the picture on the grid; the border is paper.
Mask GridLines(const desktop::Picture& art, const Grid& grid) {
    const Mask lines = LineMask(art);
    Mask padded(grid.size(), 0);
    for (int y = 0; y < grid.height; ++y)
        std::copy_n(&lines[At(0, y, grid.width)], grid.width, &padded[grid.At(0, y)]);
    return padded;
}

}  // namespace

Segmentation Segment(const desktop::Picture& art, const SegmentOptions& options) {
    const Grid grid{art.width, art.height};
    const Mask lines = GridLines(art, grid);
    // The paper a fill may cover: not line, and not the closed border.
    Mask paper(grid.size(), 0);
    for (int y = 0; y < grid.height; ++y) {
        const std::uint8_t* line = &lines[grid.At(0, y)];
        std::uint8_t* target = &paper[grid.At(0, y)];
        for (int x = 0; x < grid.width; ++x) target[x] = line[x] ^ 1;
    }

    // A gap of g pixels has paper no further than ceil(g / 2) from a line across its whole
    // width, so the paper further than that from every line is split at each such gap. Its
    // pieces seed the regions, which then grow back over all the paper.
    const int radius = (options.maxGap + 1) / 2;
    Mask seeds = DilateDisc(lines, grid.stride(), grid.rows(), radius);
    for (std::size_t i = 0; i < seeds.size(); ++i) seeds[i] = paper[i] & (seeds[i] ^ 1);

    Labeller labeller(grid);
    std::vector<bool> small{false};
    bool anySmall = false;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        if (!seeds[i] || labeller.labels()[i] != 0) continue;
        small.push_back(labeller.Flood(i, seeds) < kMinSeedArea);
        anySmall = anySmall || small.back();
    }
    if (anySmall) labeller.Forget(small);
    labeller.Grow(paper);
    // Regions too narrow to hold a seed are closed by lines all round: each is one region.
    for (std::size_t i = 0; i < paper.size(); ++i) {
        if (paper[i] && labeller.labels()[i] == 0) labeller.Flood(i, paper);
    }

    const auto extents = Measure(labeller.labels(), labeller.count(), grid);
    std::vector<int> kept;
    for (int label = 1; label <= labeller.count(); ++label) {
        const Extent& extent = extents[static_cast<std::size_t>(label)];
        if (extent.area >= std::max(1, options.minArea) && !extent.edge) kept.push_back(label);
    }
    std::sort(kept.begin(), kept.end(), [&](int a, int b) {
        return extents[static_cast<std::size_t>(a)].first < extents[static_cast<std::size_t>(b)].first;
    });

    Segmentation result{grid.width, grid.height, {}};
    for (const int label : kept) {
        result.regions.push_back(CutRegion(labeller.labels(), lines, label,
                                           extents[static_cast<std::size_t>(label)], grid,
                                           options.underLine));
    }
    return result;
}

}  // namespace lineart
