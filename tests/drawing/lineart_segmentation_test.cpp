/*
 * Draws tiny line pictures, segments them and checks which pixels each region's mask covers and
 * how much paper it counts. Together the cases settle when a break in a line still separates two
 * areas, how far a mask reaches under its lines, and which areas are dropped. The tests index the
 * regions in a fixed order: left before right, upper before lower, outer before inner. Drawn
 * shapes have exclusive right and bottom bounds, and a frame's lines are two pixels wide unless a
 * width is given.
 */
#include <gtest/gtest.h>

#include "drawing/lineart_fixture.h"
#include "tools/lineart/segmentation.h"

namespace lineart_testing {
namespace {

lineart::SegmentOptions Small() {
    lineart::SegmentOptions options;
    options.minArea = 10;
    return options;
}

// The mask is stored row by row and starts at the region's own corner. In a mask 29 wide with its
// corner at (4, 4), the point (10, 20) is column 6 of row 16, index 16 * 29 + 6 = 470. Points
// outside the box count as uncovered, which also keeps the index in range.
bool Covers(const lineart::Region& region, int x, int y) {
    const int u = x - region.left, v = y - region.top;
    if (u < 0 || v < 0 || u >= region.width || v >= region.height) return false;
    return region.mask[static_cast<std::size_t>(v) * region.width + u] != 0;
}

// A box split in two by a wall with a break of `gap` pixels in its middle.
Art SplitBox(int gap) {
    Art art(64, 40);
    art.Frame(4, 4, 60, 36).Ink(31, 4, 33, 36);
    // Adding the full gap to the rounded start keeps odd sizes exact: a gap of 3 erases rows 19 to
    // 21. A gap of 0 erases nothing.
    return art.Erase(31, 20 - gap / 2, 33, 20 - gap / 2 + gap);
}

struct GapCase {
    int gap;
    std::size_t regions;
};

class GapTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapTest, BreaksUpToFourPixelsHoldTheFillBack) {
    const auto result = lineart::Segment(SplitBox(GetParam().gap).picture(), Small());
    ASSERT_EQ(result.regions.size(), GetParam().regions) << "gap " << GetParam().gap;
    // The 8-pixel case gives one region, so there is no second one to look at.
    if (GetParam().regions != 2) return;
    // Each side is its own region, and the break is shared out between them.
    EXPECT_TRUE(Covers(result.regions[0], 10, 20));
    EXPECT_FALSE(Covers(result.regions[0], 50, 20));
    EXPECT_TRUE(Covers(result.regions[1], 50, 20));
    // Each half has 25 × 28 pixels of paper and the break adds 2 × gap. For a gap of 4 that is
    // 1400 + 8 = 1408, so no pixel of the break is lost or counted twice.
    EXPECT_EQ(result.regions[0].area + result.regions[1].area, 2 * 25 * 28 + 2 * GetParam().gap);
}

INSTANTIATE_TEST_SUITE_P(Gaps, GapTest,
                         ::testing::Values(GapCase{0, 2}, GapCase{1, 2}, GapCase{3, 2}, GapCase{4, 2},
                                           GapCase{8, 1}));

TEST(LineArtSegmentation, ABreakInTheOutsideLineKeepsTheRegionFromTheBackground) {
    Art art(48, 48);
    art.Frame(8, 8, 40, 40).Erase(8, 22, 10, 25);
    const auto result = lineart::Segment(art.picture(), Small());
    ASSERT_EQ(result.regions.size(), 1u);
    EXPECT_TRUE(Covers(result.regions[0], 24, 24));
    // The paper inside starts at x 10, so the region has to reach at least the line with the
    // break.
    EXPECT_LE(result.regions[0].left, 10);
}

TEST(LineArtSegmentation, ARegionInsideARegionIsItsOwnAndCutsAHoleInTheOuter) {
    Art art(64, 64);
    art.Frame(4, 4, 60, 60).Frame(22, 22, 42, 42);
    const auto result = lineart::Segment(art.picture(), Small());
    ASSERT_EQ(result.regions.size(), 2u);
    const auto& outer = result.regions[0];
    const auto& inner = result.regions[1];
    EXPECT_TRUE(Covers(outer, 10, 32));
    EXPECT_FALSE(Covers(outer, 32, 32));
    EXPECT_TRUE(Covers(inner, 32, 32));
    EXPECT_FALSE(Covers(inner, 10, 32));
    // The lines take x 22..23 and 40..41, leaving 24..39. The area counts paper alone, not the
    // line pixels the mask also covers.
    EXPECT_EQ(inner.area, 16 * 16);
}

TEST(LineArtSegmentation, ANarrowClosedRegionBetweenLinesIsKept) {
    // Three pixels of paper between two lines: no wider than a closed gap, yet closed all round.
    Art art(48, 48);
    art.Frame(4, 4, 44, 44).Ink(4, 20, 44, 22).Ink(4, 25, 44, 27);
    const auto result = lineart::Segment(art.picture(), Small());
    ASSERT_EQ(result.regions.size(), 3u);
    EXPECT_TRUE(Covers(result.regions[1], 24, 23));
    // The paper between the lines is y 22..24 and x 6..41, so 3 × 36 = 108 pixels.
    EXPECT_EQ(result.regions[1].area, 3 * 36);
}

TEST(LineArtSegmentation, SpecksBelowTheMinimumAreaAreDropped) {
    Art art(48, 48);
    // The one-pixel frame encloses 2 × 2 = 4 pixels, one short of the minimum of 5. The dropped
    // speck stays a hole; the region around it does not take it over.
    art.Frame(4, 4, 44, 44).Frame(10, 10, 14, 14, 1);
    lineart::SegmentOptions options;
    options.minArea = 5;
    const auto result = lineart::Segment(art.picture(), options);
    ASSERT_EQ(result.regions.size(), 1u);
    EXPECT_FALSE(Covers(result.regions[0], 12, 12));
}

TEST(LineArtSegmentation, AMaskReachesUnderItsLinesButNotIntoTheNextRegion) {
    const auto result = lineart::Segment(SplitBox(0).picture(), Small());
    ASSERT_EQ(result.regions.size(), 2u);
    const auto& left = result.regions[0];
    // The wall is x 31..32; the left region's paper ends at x 30.
    EXPECT_TRUE(Covers(left, 31, 20));
    EXPECT_TRUE(Covers(left, 32, 20));
    EXPECT_FALSE(Covers(left, 33, 20));
    // Under the outside frame too, and never onto the paper outside it.
    EXPECT_EQ(left.left, 4);
    EXPECT_EQ(left.top, 4);
}

TEST(LineArtSegmentation, AClearBackgroundCountsAsPaper) {
    Art art(48, 48, true);
    art.Frame(4, 4, 44, 44).Ink(4, 23, 44, 25);
    const auto result = lineart::Segment(art.picture(), Small());
    EXPECT_EQ(result.regions.size(), 2u);
}

TEST(LineArtSegmentation, LinesWithoutAClosedAreaGiveNoRegion) {
    Art art(48, 48);
    // The bars cross, but the four corners join round their ends. Those ends stop just four pixels
    // from the picture's edge, so the edge must not act as a line that closes the gap.
    art.Ink(4, 20, 44, 22).Ink(20, 4, 22, 30);
    EXPECT_TRUE(lineart::Segment(art.picture(), Small()).regions.empty());
}

}  // namespace
}  // namespace lineart_testing
