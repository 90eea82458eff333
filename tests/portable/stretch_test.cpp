#include "core/stretch.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quorvane {
namespace {

Frame gradient(int w, int h) {
    Frame f(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f.at(x, y) = rgb(x * 7 + y, y * 5, (x * y) & 0xFF);
    return f;
}

TEST(Frame, CopyIsClippedToBothSurfaces) {
    Frame src = gradient(8, 6), dst(5, 4, rgb(1, 2, 3));
    copy_rect(dst.view(), -2, 1, 100, 100, src.view(), 0, 0);
    EXPECT_EQ(dst.at(0, 0), rgb(1, 2, 3));   // above the rectangle
    EXPECT_EQ(dst.at(0, 1), src.at(2, 0));   // shifted by the negative destination x
    EXPECT_EQ(dst.at(4, 3), src.at(6, 2));
    Frame untouched(5, 4, rgb(9, 9, 9));
    copy_rect(untouched.view(), 0, 0, 0, 4, src.view(), 0, 0);
    copy_rect(untouched.view(), 5, 0, 3, 3, src.view(), 0, 0);
    copy_rect(untouched.view(), 0, 0, 3, 3, src.view(), 8, 6);
    for (Pixel p : untouched.pixels()) EXPECT_EQ(p, rgb(9, 9, 9));
}

TEST(Frame, CopyWithinOneFrameOverlapping) {
    Frame f = gradient(6, 6), expect = gradient(6, 6);
    copy_rect(f.view(), 1, 1, 5, 5, f.view(), 0, 0);
    for (int y = 1; y < 6; ++y)
        for (int x = 1; x < 6; ++x) EXPECT_EQ(f.at(x, y), expect.at(x - 1, y - 1));
}

TEST(Stretch, AveragesTheCoveredArea) {
    Frame src(4, 2);
    src.at(0, 0) = rgb(0, 0, 0);     src.at(1, 0) = rgb(100, 200, 40);
    src.at(0, 1) = rgb(200, 0, 8);   src.at(1, 1) = rgb(100, 200, 0);
    src.at(2, 0) = src.at(3, 0) = src.at(2, 1) = src.at(3, 1) = rgb(255, 255, 255);
    Frame dst(2, 1);
    AreaStretcher().stretch(dst.view(), 0, 0, 2, 1, src.view(), 0, 0, 4, 2);
    EXPECT_EQ(dst.at(0, 0), rgb(100, 100, 12));
    EXPECT_EQ(dst.at(1, 0), rgb(255, 255, 255));
}

TEST(Stretch, FractionalCoverageWeighsPartialPixels) {
    // Three pixels into two: the middle one is split half and half.
    Frame src(3, 1);
    src.at(0, 0) = rgb(0, 0, 0);
    src.at(1, 0) = rgb(90, 90, 90);
    src.at(2, 0) = rgb(180, 180, 180);
    Frame dst(2, 1);
    AreaStretcher().stretch(dst.view(), 0, 0, 2, 1, src.view(), 0, 0, 3, 1);
    EXPECT_EQ(dst.at(0, 0), rgb(30, 30, 30));    // (0 * 1 + 90 * 0.5) / 1.5
    EXPECT_EQ(dst.at(1, 0), rgb(150, 150, 150)); // (90 * 0.5 + 180) / 1.5
}

TEST(Stretch, IdentityAndEnlargementKeepColours) {
    Frame src = gradient(7, 5), same(7, 5), big(14, 10);
    AreaStretcher s;
    s.stretch(same.view(), 0, 0, 7, 5, src.view(), 0, 0, 7, 5);
    EXPECT_EQ(same.pixels(), src.pixels());
    s.stretch(big.view(), 0, 0, 14, 10, src.view(), 0, 0, 7, 5);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 14; ++x) EXPECT_EQ(big.at(x, y), src.at(x / 2, y / 2));
}

TEST(Stretch, ClippedDestinationDrawsOnlyTheVisiblePart) {
    // A 2x enlargement placed at (-3, -1): the visible pixels are those of the full
    // enlargement, shifted; nothing outside the destination is touched.
    Frame src = gradient(6, 4), full(12, 8), clipped(8, 5, rgb(1, 1, 1));
    AreaStretcher s;
    s.stretch(full.view(), 0, 0, 12, 8, src.view(), 0, 0, 6, 4);
    s.stretch(clipped.view(), -3, -1, 12, 8, src.view(), 0, 0, 6, 4);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(clipped.at(x, y), full.at(x + 3, y + 1));
    Frame nothing(4, 4, rgb(1, 1, 1));
    s.stretch(nothing.view(), 0, 0, 0, 0, src.view(), 0, 0, 6, 4);
    s.stretch(nothing.view(), 4, 0, 5, 5, src.view(), 0, 0, 6, 4);
    for (Pixel p : nothing.pixels()) EXPECT_EQ(p, rgb(1, 1, 1));
}

// A source rectangle far outside its frame, at either end of the int range, is read with
// its coordinates clamped to the frame's edge, in both the same-size and the shrinking
// path: the offsets and their sums with the sizes are worked out in 64 bits.
TEST(Stretch, SourcePointsAtTheEndsOfTheIntRangeReadTheEdge) {
    const Frame src = gradient(6, 4);
    struct Case {
        int sx, sy, dw;
        int edge_x, edge_y;  // the source pixel every destination pixel then shows
    };
    const Case cases[] = {
        {INT32_MAX - 2, 0, 6, 5, -1}, {INT32_MAX - 2, 0, 3, 5, -1},
        {INT32_MIN + 1, 0, 6, 0, -1}, {INT32_MIN + 1, 0, 3, 0, -1},
        {0, INT32_MAX - 1, 6, -1, 3}, {0, INT32_MIN, 6, -1, 0},
    };
    Frame copy = gradient(6, 4);
    AreaStretcher s;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source at " << c.sx << ", " << c.sy << ", width " << c.dw);
        Frame out(c.dw, 4, rgb(1, 1, 1));
        s.stretch(out.view(), 0, 0, c.dw, 4, copy.view(), c.sx, c.sy, 6, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < c.dw; ++x) {
                if (c.edge_x >= 0) EXPECT_EQ(out.at(x, y), src.at(c.edge_x, y)) << x << "," << y;
                else EXPECT_EQ(out.at(x, y), src.at(x, c.edge_y)) << x << "," << y;
            }
    }
}

TEST(Stretch, SameFrameUsesTheSourceAsItWasBefore) {
    // The preview shrink: the whole frame into its own top-left corner.
    Frame f = gradient(40, 30), before = gradient(40, 30), expected(8, 6);
    AreaStretcher s;
    s.stretch(expected.view(), 0, 0, 8, 6, before.view(), 0, 0, 40, 30);
    s.stretch(f.view(), 0, 0, 8, 6, f.view(), 0, 0, 40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(f.at(x, y), x < 8 && y < 6 ? expected.at(x, y) : before.at(x, y));
    // Enlarging within the same frame needs a copy of the source: still exact.
    Frame g = gradient(20, 20), big(20, 20);
    s.stretch(big.view(), 0, 0, 20, 20, before.view(), 10, 10, 10, 10);
    s.stretch(g.view(), 0, 0, 20, 20, g.view(), 10, 10, 10, 10);
    Frame from_before = gradient(20, 20);
    s.stretch(big.view(), 0, 0, 20, 20, from_before.view(), 10, 10, 10, 10);
    EXPECT_EQ(g.pixels(), big.pixels());
}

}  // namespace
}  // namespace quorvane

#include "core/compose.h"

namespace quorvane {
namespace {

TEST(Compose, BlackAroundThePlacedPhotograph) {
    Frame picture = gradient(8, 4);
    for (const Placement& p : {Placement{.PlacedWidth = 4, .PlacedHeight = 2, .PlacedLeft = 3, .PlacedTop = 1},
                               Placement{.PlacedWidth = 40, .PlacedHeight = 20, .PlacedLeft = -7, .PlacedTop = -3},
                               Placement{.PlacedWidth = 0, .PlacedHeight = 0, .PlacedLeft = 5, .PlacedTop = 5}}) {
        Frame screen(10, 6, rgb(9, 9, 9)), expected(10, 6, kBlack);
        AreaStretcher s;
        s.stretch(expected.view(), p.PlacedLeft, p.PlacedTop, p.PlacedWidth, p.PlacedHeight,
                  picture.view(), 0, 0, 8, 4);
        compose_frame(screen.view(), picture.view(), p, s);
        EXPECT_EQ(screen.pixels(), expected.pixels());
    }
}

}  // namespace
}  // namespace quorvane
