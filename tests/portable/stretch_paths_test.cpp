// Every instruction-set path of the stretch (scalar, SSE2, AVX2: those this processor
// runs) gives exactly the pixels of the scalar path, on the same random frames. The
// 32-bit build's vector paths are the same source, so this covers them too.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/simd.h"
#include "core/stretch.h"
#include "random_frame.h"

namespace quorvane {
namespace {


struct Case {
    const char* what;
    int src_w, src_h;        // the source frame
    int sx, sy, sw, sh;      // the source rectangle
    int dst_w, dst_h;        // the destination frame
    int dx, dy, dw, dh;      // the destination rectangle
};

const Case kCases[] = {
    {"fit 1024x768", 1920, 1200, 0, 0, 1920, 1200, 1024, 768, 0, 64, 1024, 640},
    {"fit 1366x768", 1920, 1200, 0, 0, 1920, 1200, 1366, 768, 68, 0, 1229, 768},
    {"fit 1920x1080, two taps", 1920, 1200, 0, 0, 1920, 1200, 1920, 1080, 96, 0, 1728, 1080},
    {"enlarged to 3840x2160", 1920, 1200, 0, 0, 1920, 1200, 3840, 2160, 192, 0, 3456, 2160},
    {"preview-sized shrink, many taps", 1920, 1200, 0, 0, 1920, 1200, 152, 112, 0, 0, 152, 112},
    {"one pixel from a whole frame", 301, 203, 0, 0, 301, 203, 3, 3, 1, 1, 1, 1},
    {"odd sizes both ways", 97, 61, 0, 0, 97, 61, 211, 37, 0, 0, 211, 37},
    {"a tall narrow picture", 7, 500, 0, 0, 7, 500, 40, 40, 5, 0, 29, 40},
    {"clipped on every side", 120, 90, 0, 0, 120, 90, 64, 48, -13, -7, 91, 70},
    {"part of the source", 200, 150, 17, 9, 121, 77, 90, 80, 3, 2, 80, 60},
    {"source past the frame's sides", 60, 40, -9, -5, 80, 52, 70, 50, 0, 0, 70, 50},
    {"source past the right edge only", 64, 32, 20, 0, 60, 32, 40, 20, 0, 0, 40, 20},
    {"same size", 33, 21, 0, 0, 33, 21, 40, 30, 2, 3, 33, 21},
};

TEST(StretchPaths, EveryPathGivesTheScalarPixels) {
    const std::vector<SimdLevel> levels = runnable_simd_levels();
    std::string ran;
    for (SimdLevel level : levels) ran += std::string(simd_level_name(level)) + " ";
    RecordProperty("paths", ran);
    uint32_t seed = 1;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Frame source = random_frame(c.src_w, c.src_h, seed++);
        Frame expected(c.dst_w, c.dst_h, rgb(1, 2, 3));
        AreaStretcher(SimdLevel::Scalar)
            .stretch(expected.view(), c.dx, c.dy, c.dw, c.dh, const_cast<Frame&>(source).view(),
                     c.sx, c.sy, c.sw, c.sh);
        for (SimdLevel level : levels) {
            SCOPED_TRACE(simd_level_name(level));
            Frame out(c.dst_w, c.dst_h, rgb(1, 2, 3));
            AreaStretcher(level).stretch(out.view(), c.dx, c.dy, c.dw, c.dh,
                                         const_cast<Frame&>(source).view(), c.sx, c.sy, c.sw, c.sh);
            EXPECT_EQ(out.pixels(), expected.pixels());
        }
    }
}

TEST(StretchPaths, RandomRectanglesAgreeWithTheScalarPath) {
    std::mt19937 generator(20261216);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(generator); };
    const std::vector<SimdLevel> levels = runnable_simd_levels();
    std::vector<AreaStretcher> stretchers;  // reused, as the saver reuses its own
    for (SimdLevel level : levels) stretchers.emplace_back(level);
    for (int round = 0; round < 400; ++round) {
        const int src_w = between(1, 160), src_h = between(1, 120);
        const Frame source = random_frame(src_w, src_h, static_cast<uint32_t>(round));
        const int dst_w = between(1, 200), dst_h = between(1, 150);
        const int dw = between(1, 260), dh = between(1, 200);
        const int dx = between(-40, 40), dy = between(-40, 40);
        const bool whole = round % 2 == 0;
        const int sx = whole ? 0 : between(-4, src_w), sy = whole ? 0 : between(-4, src_h);
        const int sw = whole ? src_w : between(1, src_w + 8), sh = whole ? src_h : between(1, src_h + 8);
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<Pixel> first;
        for (size_t i = 0; i < stretchers.size(); ++i) {
            Frame out(dst_w, dst_h, rgb(7, 7, 7));
            stretchers[i].stretch(out.view(), dx, dy, dw, dh, const_cast<Frame&>(source).view(), sx,
                                  sy, sw, sh);
            if (i == 0) first = out.pixels();
            else EXPECT_EQ(out.pixels(), first) << simd_level_name(levels[i]);
        }
    }
}

TEST(StretchPaths, SlightShrinksWithTwoTapsAgree) {
    // Shrinking by (n + 1) / n leaves every pixel two taps wide, the case the AVX2 path
    // weighs four columns at a time: widths that are no multiple of four, tiny ones,
    // clipped ones, and sources whose last columns reach the frame's edge.
    struct Shrink {
        int src_w, src_h, sx, sw, dst_w, dx, dw, dh;
    };
    const Shrink shrinks[] = {
        {3, 3, 0, 3, 2, 0, 2, 2},          {9, 5, 0, 9, 8, 0, 8, 4},
        {27, 10, 0, 27, 40, 3, 24, 9},     {63, 17, 0, 63, 56, 0, 56, 15},
        {70, 12, 7, 63, 50, -5, 56, 11},   {130, 33, 0, 130, 117, 0, 117, 30},
        {1920, 4, 0, 1920, 1920, 96, 1728, 3}, {301, 9, 1, 300, 299, 2, 297, 8},
        {100, 8, 0, 100, 99, 0, 99, 7},
    };
    uint32_t seed = 500;
    for (const Shrink& c : shrinks) {
        SCOPED_TRACE(testing::Message() << c.src_w << " -> " << c.dw);
        const Frame source = random_frame(c.src_w, c.src_h, seed++);
        Frame expected(c.dst_w, c.dh + 2, rgb(1, 2, 3));
        AreaStretcher(SimdLevel::Scalar)
            .stretch(expected.view(), c.dx, 1, c.dw, c.dh, const_cast<Frame&>(source).view(), c.sx,
                     0, c.sw, c.src_h);
        for (SimdLevel level : runnable_simd_levels()) {
            Frame out(c.dst_w, c.dh + 2, rgb(1, 2, 3));
            AreaStretcher(level).stretch(out.view(), c.dx, 1, c.dw, c.dh,
                                         const_cast<Frame&>(source).view(), c.sx, 0, c.sw, c.src_h);
            EXPECT_EQ(out.pixels(), expected.pixels()) << simd_level_name(level);
        }
    }
}

TEST(StretchPaths, SameFrameShrinkAgrees) {
    // The preview's shrink of the whole frame into its own corner, on every path.
    const Frame original = random_frame(640, 400, 99);
    Frame expected = original;
    AreaStretcher(SimdLevel::Scalar)
        .stretch(expected.view(), 0, 0, 152, 112, expected.view(), 0, 0, 640, 400);
    for (SimdLevel level : runnable_simd_levels()) {
        Frame f = original;
        AreaStretcher(level).stretch(f.view(), 0, 0, 152, 112, f.view(), 0, 0, 640, 400);
        EXPECT_EQ(f.pixels(), expected.pixels()) << simd_level_name(level);
    }
}

// Fed a row at a time (as a decoder hands them over), on every path, the stretch gives
// the pixels of the whole-frame stretch: shrinks by every kind of ratio, the same size and
// an enlargement.
TEST(StretchPaths, RowByRowGivesTheWholeStretchsPixels) {
    struct Sizes {
        int sw, sh, dw, dh;
    };
    const Sizes sizes[] = {{2040, 1530, 1600, 1200}, {97, 61, 13, 7},  {1000, 3, 7, 2},
                           {640, 480, 639, 479},     {50, 50, 50, 50}, {20, 10, 33, 17},
                           {1, 1, 5, 3},             {300, 1, 40, 1}};
    uint32_t seed = 100;
    for (const Sizes& c : sizes) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh);
        Frame source = random_frame(c.sw, c.sh, seed++);
        Frame expected(c.dw, c.dh);
        AreaStretcher(SimdLevel::Scalar).stretch(expected.view(), 0, 0, c.dw, c.dh, source.view(), 0, 0, c.sw, c.sh);
        for (SimdLevel level : runnable_simd_levels()) {
            SCOPED_TRACE(simd_level_name(level));
            Frame out(c.dw, c.dh, rgb(1, 2, 3));
            AreaStretcher stretcher(level);
            stretcher.begin_rows(out.view(), c.sw, c.sh);
            // Each row from a buffer of its own that is written over after it: the stretch
            // may not keep a pointer into it.
            std::vector<Pixel> row(static_cast<size_t>(c.sw));
            for (int y = 0; y < c.sh; ++y) {
                std::copy_n(source.view().row(y), c.sw, row.begin());
                stretcher.add_row(row.data());
                std::fill(row.begin(), row.end(), Pixel{0x12345678});
            }
            EXPECT_EQ(out.pixels(), expected.pixels());
        }
    }
}

TEST(StretchPaths, TheWidestRunnablePathIsTheDefault) {
    const std::vector<SimdLevel> levels = runnable_simd_levels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), SimdLevel::Scalar);
    EXPECT_EQ(levels.back(), best_simd_level());
    EXPECT_EQ(AreaStretcher().level(), best_simd_level());
#if defined(__i386__) || defined(__x86_64__)
    // Every x86 build has SSE2 at least.
    EXPECT_GE(best_simd_level(), SimdLevel::Sse2);
#endif
}

}  // namespace
}  // namespace quorvane
