// The reduced size a JPEG is decoded at: the largest of 1/2, 1/4 and 1/8 whose picture
// (rounded up, as the library rounds) still covers the size it is shown at, and full
// size when it is shown at more than half its size.
#include "core/jpeg_reduction.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct ReductionCase {
    PictureSize stored, shown;
    int reduction;
};

const ReductionCase kCases[] = {
    {{1920, 1200}, {1920, 1200}, 1},  // shown at full size
    {{1920, 1200}, {1024, 640}, 1},   // 0.53 of its size: more than half
    {{1920, 1200}, {960, 600}, 2},    // exactly half
    {{8000, 6000}, {1600, 1200}, 4},  // 2000 x 1500 covers it; 1000 x 750 does not
    {{8000, 6000}, {1000, 750}, 8},
    {{8000, 6000}, {1001, 750}, 4},   // one pixel more than 1/8 gives
    {{8001, 6001}, {1001, 751}, 8},   // 1/8 of 8001 rounds up to 1001
    {{4000, 3000}, {1024, 768}, 2},   // 1000 x 750 would fall short
    {{3000, 4000}, {576, 768}, 4},    // a portrait picture on a landscape screen
    {{6000, 8000}, {1200, 1600}, 4},
    {{100, 100}, {0, 0}, 8},          // shown at no size at all (scale 0)
    {{100, 100}, {400, 400}, 1},      // enlarged
    {{1, 1}, {1, 1}, 8},              // 1/8 of one pixel is still one pixel
};

TEST(JpegReduction, LargestReductionThatStillCoversTheShownSize) {
    for (const ReductionCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.stored.width << "x" << c.stored.height << " shown "
                                        << c.shown.width << "x" << c.shown.height);
        const int d = jpeg_reduction(c.stored, c.shown);
        EXPECT_EQ(d, c.reduction);
        // A reduced picture always covers the shown size; twice that reduction would not.
        if (d > 1) {
            EXPECT_GE((c.stored.width + d - 1) / d, c.shown.width);
            EXPECT_GE((c.stored.height + d - 1) / d, c.shown.height);
        }
        if (d < 8) {
            const int twice = 2 * d;
            EXPECT_TRUE((c.stored.width + twice - 1) / twice < c.shown.width ||
                        (c.stored.height + twice - 1) / twice < c.shown.height);
        }
    }
}

}  // namespace
}  // namespace quorvane
