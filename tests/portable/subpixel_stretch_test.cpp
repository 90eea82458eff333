// The stretch of a source rectangle given to a fraction of a pixel: the same pixels on
// every instruction-set path, the whole-pixel stretch's pixels for whole-pixel
// rectangles, and frames in between for rectangles moved by less than a pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "core/compose.h"
#include "core/placement.h"
#include "core/simd.h"
#include "core/stretch.h"
#include "random_frame.h"

namespace quorvane {
namespace {

using Rect = AreaStretcher::SubpixelRect;
constexpr long long kUnit = AreaStretcher::kSubpixel;


Frame stretched(SimdLevel level, const Frame& source, int dst_w, int dst_h, int dx, int dy, int dw,
                int dh, Rect r) {
    Frame out(dst_w, dst_h, rgb(9, 8, 7));
    AreaStretcher(level).stretch_subpixel(out.view(), dx, dy, dw, dh,
                                          const_cast<Frame&>(source).view(), r);
    return out;
}

TEST(SubpixelStretch, EveryPathGivesTheScalarPixels) {
    std::mt19937 generator(20270102);
    auto between = [&](long long lo, long long hi) {
        return std::uniform_int_distribution<long long>(lo, hi)(generator);
    };
    const std::vector<SimdLevel> levels = runnable_simd_levels();
    std::vector<AreaStretcher> stretchers;  // reused across frames, as the saver does
    for (SimdLevel level : levels) stretchers.emplace_back(level);
    for (int round = 0; round < 300; ++round) {
        const int src_w = static_cast<int>(between(2, 180)), src_h = static_cast<int>(between(2, 120));
        const Frame source = random_frame(src_w, src_h, static_cast<uint32_t>(round + 1000));
        // Views from a tenth of the picture to all of it, anywhere inside it, into
        // destinations smaller and larger than the view, clipped now and then.
        const long long w = between(src_w * kUnit / 10 + 1, src_w * kUnit);
        const long long h = between(src_h * kUnit / 10 + 1, src_h * kUnit);
        const Rect r{between(0, src_w * kUnit - w), between(0, src_h * kUnit - h), w, h};
        const int dw = static_cast<int>(between(1, 240)), dh = static_cast<int>(between(1, 160));
        const int dx = static_cast<int>(between(-20, 20)), dy = static_cast<int>(between(-20, 20));
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<Pixel> first;
        for (size_t i = 0; i < stretchers.size(); ++i) {
            Frame out(200, 150, rgb(7, 7, 7));
            stretchers[i].stretch_subpixel(out.view(), dx, dy, dw, dh,
                                           const_cast<Frame&>(source).view(), r);
            if (i == 0) first = out.pixels();
            else EXPECT_EQ(out.pixels(), first) << simd_level_name(levels[i]);
        }
    }
}

TEST(SubpixelStretch, SlightZoomsOfLargeFramesAgreeOnEveryPath) {
    // The motion's own case: a picture prepared 15 % larger than its place, shown whole,
    // at 110 % and at 115 %: every pixel one or two taps wide.
    const Frame source = random_frame(1104, 690, 77);
    const Rect views[] = {
        {0, 0, 1104 * kUnit, 690 * kUnit},
        {50 * kUnit + 1234, 31 * kUnit + 77, 1104 * kUnit * 10 / 11, 690 * kUnit * 10 / 11},
        {72 * kUnit + 4095, 45 * kUnit, 960 * kUnit, 600 * kUnit},
    };
    for (const Rect& r : views) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.width);
        const Frame expected = stretched(SimdLevel::Scalar, source, 980, 620, 10, 10, 960, 600, r);
        for (SimdLevel level : runnable_simd_levels())
            EXPECT_EQ(stretched(level, source, 980, 620, 10, 10, 960, 600, r).pixels(),
                      expected.pixels())
                << simd_level_name(level);
    }
}

TEST(SubpixelStretch, WholePixelRectanglesGiveTheWholePixelStretch) {
    struct Case {
        const char* what;
        int src_w, src_h, sx, sy, sw, sh, dw, dh;
    };
    const Case cases[] = {
        {"the whole picture shrunk", 640, 400, 0, 0, 640, 400, 333, 208},
        {"the whole picture enlarged", 40, 25, 0, 0, 40, 25, 301, 188},
        {"the same size", 64, 48, 0, 0, 64, 48, 64, 48},
        {"a part, shrunk by a little", 300, 200, 13, 7, 261, 173, 240, 160},
        {"a part, odd both ways", 97, 61, 5, 3, 71, 55, 211, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame source = random_frame(c.src_w, c.src_h, 5);
        for (SimdLevel level : runnable_simd_levels()) {
            Frame whole(c.dw + 4, c.dh + 4, rgb(9, 8, 7));
            AreaStretcher(level).stretch(whole.view(), 2, 2, c.dw, c.dh, source.view(), c.sx, c.sy,
                                         c.sw, c.sh);
            const Frame sub = stretched(level, source, c.dw + 4, c.dh + 4, 2, 2, c.dw, c.dh,
                                        {c.sx * kUnit, c.sy * kUnit, c.sw * kUnit, c.sh * kUnit});
            EXPECT_EQ(sub.pixels(), whole.pixels()) << simd_level_name(level);
        }
    }
}

TEST(SubpixelStretch, TheWholeViewComposesTheStillFrame) {
    // Zoom 100 %: the frame of a moving picture at its start is the still frame.
    Frame picture = random_frame(1920, 1200, 11);
    for (const bool enlarge : {false, true}) {
        const Placement p = place_picture({1920, 1200, 1024, 768, 90, enlarge});
        Frame still(1024, 768, rgb(50, 60, 70)), moving(1024, 768, rgb(70, 60, 50));
        AreaStretcher stretcher;
        compose_frame(still.view(), picture.view(), p, stretcher);
        compose_view(moving.view(), picture.view(), p, {0, 0, 1920 * kUnit, 1200 * kUnit},
                     stretcher);
        EXPECT_EQ(moving.pixels(), still.pixels()) << "enlarge " << enlarge;
    }
}

TEST(SubpixelStretch, AViewMovedByAFractionOfAPixelGivesAFrameInBetween) {
    // Columns of alternating black and white: moved by a quarter of a pixel, every
    // pixel moves a quarter of the way from its colour towards its neighbour's; a whole
    // pixel swaps them. Nothing jumps by a whole step at once.
    Frame stripes(64, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) stripes.view().at(x, y) = x % 2 ? rgb(255, 255, 255) : rgb(0, 0, 0);
    const auto red_at = [&](long long offset, int x) {
        const Frame out = stretched(best_simd_level(), stripes, 32, 4, 0, 0, 32, 4,
                                    {offset, 0, 32 * kUnit, 4 * kUnit});
        return static_cast<int>((const_cast<Frame&>(out).view().at(x, 1) >> 16) & 0xFF);
    };
    EXPECT_EQ(red_at(0, 4), 0);
    EXPECT_EQ(red_at(kUnit, 4), 255);
    EXPECT_NEAR(red_at(kUnit / 4, 4), 64, 1);
    EXPECT_NEAR(red_at(kUnit / 2, 4), 128, 1);
    EXPECT_NEAR(red_at(3 * kUnit / 4, 4), 191, 1);
    // A smooth ramp from 0 to a whole pixel: each step changes the pixel by little.
    int last = red_at(0, 4);
    for (long long offset = kUnit / 16; offset <= kUnit; offset += kUnit / 16) {
        const int now = red_at(offset, 4);
        EXPECT_LE(std::abs(now - last), 17) << offset;
        EXPECT_GE(now, last) << offset;
        last = now;
    }
}

TEST(SubpixelStretch, ARectangleReachingPastThePictureIsKeptInside) {
    // Views past an edge read no pixel beyond the picture: they are moved back inside.
    Frame source = random_frame(50, 40, 3);
    const Frame inside = stretched(SimdLevel::Scalar, source, 30, 30, 0, 0, 30, 30,
                                   {20 * kUnit, 10 * kUnit, 30 * kUnit, 30 * kUnit});
    const Frame past = stretched(SimdLevel::Scalar, source, 30, 30, 0, 0, 30, 30,
                                 {25 * kUnit, 15 * kUnit, 30 * kUnit, 30 * kUnit});
    EXPECT_EQ(past.pixels(), inside.pixels());
}

}  // namespace
}  // namespace quorvane
