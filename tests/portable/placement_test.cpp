/*
 * Checks the rectangle that place_picture works out for a picture on a screen: a size in whole
 * pixels and the offsets that centre it. A table pairs inputs with expected rectangles for the
 * fitting, scaling and enlarging cases. Separate tests cover the classification flags, halves that
 * round to even, and sizes of zero.
 */
#include "core/placement.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Six inputs, then the expected rectangle. The offsets go negative when the placed size exceeds
// the screen: 819 on a width of 768 gives -51 / 2 = -25.5, which rounds to the even -26.
struct Case {
    int SW, SH, w, h, s;
    bool enlarge;
    int width, height, left, top;
};

// The worked examples, and the edge cases around them.
const Case kCases[] = {
    {1024, 768, 1920, 1200, 100, false, 1024, 640, 0, 64},
    {1024, 768, 1920, 1200, 100, true, 1024, 640, 0, 64},
    {1024, 768, 1920, 1200, 50, false, 512, 320, 256, 224},
    {1024, 768, 1918, 1200, 100, false, 1024, 641, 0, 64},     // 640.67 -> 641, 63.5 -> 64
    {1366, 768, 1920, 1200, 100, false, 1229, 768, 68, 0},     // 1228.8 -> 1229, 68.5 -> 68
    {1920, 1080, 1920, 1200, 100, false, 1728, 1080, 96, 0},   // taller only
    {1600, 1200, 1920, 1200, 100, false, 1600, 1000, 0, 100},  // wider only, landscape
    {1920, 1200, 1920, 1200, 100, false, 1920, 1200, 0, 0},
    {1920, 1200, 1920, 1200, 50, true, 960, 600, 480, 300},    // exact size: scale applies
    {1920, 1200, 1920, 1200, 50, false, 960, 600, 480, 300},
    {1920, 1200, 1918, 1200, 50, false, 959, 600, 480, 300},   // 480.5 -> 480
    {1920, 1200, 1918, 1200, 50, true, 1918, 1200, 1, 0},      // enlarged, height fills
    {2560, 1600, 1920, 1200, 50, false, 960, 600, 800, 500},
    {2560, 1600, 1920, 1200, 50, true, 2560, 1600, 0, 0},      // equal aspects: not wider
    {768, 1024, 800, 1000, 100, false, 819, 1024, -26, 0},     // portrait, wider only
    {1920, 1200, 1920, 800, 100, false, 1920, 800, 0, 200},    // as wide as the screen: within
    {1920, 1200, 800, 600, 50, true, 1600, 1200, 160, 0},      // enlarge ignores the scale
    {1024, 768, 1920, 1200, 200, false, 2048, 1280, -512, -256},  // hand-edited scale 200
    {1024, 768, 1920, 1200, 0, false, 0, 0, 512, 384},         // scale 0: nothing drawn
    {1024, 768, 1917, 1, 100, false, 1024, 1, 0, 384},         // wider only: 0.53 -> 1
    {1, 1, 1, 1, 100, false, 1, 1, 0, 0},
};

TEST(Placement, WorkedExamplesAndEdges) {
    for (const Case& c : kCases) {
        // The row lists the screen first, but place_picture takes the picture's size first.
        // Swapping the pairs would still compile, as all four are int.
        const Placement p = place_picture({c.w, c.h, c.SW, c.SH, c.s, c.enlarge});
        SCOPED_TRACE(testing::Message() << c.SW << "x" << c.SH << " picture " << c.w << "x"
                                        << c.h << " s=" << c.s << " enlarge=" << c.enlarge);
        EXPECT_EQ(p.PlacedWidth, c.width);
        EXPECT_EQ(p.PlacedHeight, c.height);
        // The offset comes from the already rounded size: (1366 - 1229) / 2 = 68.5 goes to 68,
        // whereas the unrounded 1228.8 would give 68.6 and so 69.
        EXPECT_EQ(p.PlacedLeft, c.left);
        EXPECT_EQ(p.PlacedTop, c.top);
    }
}

TEST(Placement, ClassFlags) {
    // Equal widths do not count as wider, so only the height overflows, 1200 against 1080. That
    // rules out both LargerBoth and WithinScreen.
    const Placement p = place_picture({1920, 1200, 1920, 1080, 100, false});
    EXPECT_TRUE(p.TallerThanScreen);
    EXPECT_FALSE(p.WiderThanScreen);
    EXPECT_FALSE(p.LargerBoth);
    EXPECT_FALSE(p.WithinScreen);
    EXPECT_TRUE(p.Landscape);
    EXPECT_FALSE(p.WiderAspect);
    EXPECT_DOUBLE_EQ(p.PictureAspect, 1.6);
    EXPECT_DOUBLE_EQ(p.ScreenAspect, 1920.0 / 1080.0);
}

TEST(Placement, HundredthHalvesGoToEven) {
    // 1917 x 50 % = 958.5 lands exactly on the half and goes to the even 958.
    const Placement p = place_picture({1917, 1199, 1920, 1200, 50, false});
    // One half goes down and the other up, so rounding halves in a fixed direction would fail one
    // of these.
    EXPECT_EQ(p.PlacedWidth, 958);
    EXPECT_EQ(p.PlacedHeight, 600);  // 599.5 -> 600
}

// First a picture without width, then a screen without area.
TEST(Placement, ImpossibleSizesPlaceNothing) {
    EXPECT_EQ(place_picture({0, 10, 100, 100, 100, false}).PlacedWidth, 0);
    EXPECT_EQ(place_picture({10, 10, 0, 0, 100, false}).PlacedHeight, 0);
}

}  // namespace
}  // namespace quorvane
