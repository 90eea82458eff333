// Streamed and plain writes give the same pixels, whatever a run's length and alignment;
// a frame too large for the caches is composed exactly as a small one.
#include "core/frame_stores.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/compose.h"

namespace quorvane {
namespace {

std::vector<Pixel> random_pixels(size_t n, uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<Pixel> pixels(n);
    for (Pixel& p : pixels) p = static_cast<Pixel>(generator());  // random X bytes too
    return pixels;
}

TEST(FrameStores, StreamedRunsMatchPlainOnesAtEveryAlignment) {
    const std::vector<Pixel> source = random_pixels(64, 5);
    for (size_t offset = 0; offset < 4; ++offset) {
        for (size_t n = 0; n <= 41; ++n) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << ", " << n << " pixels");
            // The runs start `offset` pixels into a buffer; the pixels around them stay.
            std::vector<Pixel> plain(64, rgb(9, 9, 9)), streamed(64, rgb(9, 9, 9));
            fill_pixels(plain.data() + offset, n, rgb(200, 100, 50), false);
            fill_pixels(streamed.data() + offset, n, rgb(200, 100, 50), true);
            finish_streaming();
            EXPECT_EQ(streamed, plain);
            copy_opaque_pixels(plain.data() + offset, source.data() + 3, n, false);
            copy_opaque_pixels(streamed.data() + offset, source.data() + 3, n, true);
            finish_streaming();
            EXPECT_EQ(streamed, plain);
            for (size_t i = 0; i < n; ++i)
                ASSERT_EQ(plain[offset + i], source[3 + i] | 0xFF000000u) << i;
        }
    }
}

TEST(FrameStores, OnlyFramesLargerThanTheCachesStream) {
    Frame small(1920, 1200), large(2400, 1800);
    EXPECT_FALSE(streams_writes(small.view()));
    EXPECT_TRUE(streams_writes(large.view()));
    EXPECT_FALSE(streams_writes(FrameView{}));
}

// Black around the picture, the picture's own pixels inside (made opaque): the frame is
// checked pixel by pixel, not against another composition.
void expect_composed(const Frame& screen, const Frame& picture, int left, int top) {
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const bool inside = x >= left && x < left + picture.width() && y >= top &&
                                y < top + picture.height();
            const Pixel want = inside ? picture.at(x - left, y - top) | 0xFF000000u : kBlack;
            if (screen.at(x, y) != want) {
                ADD_FAILURE() << "pixel " << x << "," << y;
                return;
            }
        }
    }
}

TEST(FrameStores, ALargeScreenIsComposedPixelForPixel) {
    // Screens on both sides of the streaming size, the picture at its own size at odd
    // places (rows that start off any alignment), over a screen that held something else.
    struct Case {
        int screen_w, screen_h, picture_w, picture_h, left, top;
    };
    const Case cases[] = {
        {2400, 1800, 1001, 603, 3, 7},
        {2400, 1800, 2400, 1800, 0, 0},
        {1200, 900, 1001, 603, 5, 1},
    };
    uint32_t seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen_w << "x" << c.screen_h);
        Frame picture(c.picture_w, c.picture_h);
        const std::vector<Pixel> pixels =
            random_pixels(static_cast<size_t>(c.picture_w) * c.picture_h, seed++);
        for (int y = 0; y < c.picture_h; ++y)
            for (int x = 0; x < c.picture_w; ++x)
                picture.at(x, y) = pixels[static_cast<size_t>(y) * c.picture_w + x];
        Frame screen(c.screen_w, c.screen_h, rgb(9, 9, 9));
        AreaStretcher stretcher;
        const Placement p{.PlacedWidth = c.picture_w, .PlacedHeight = c.picture_h,
                          .PlacedLeft = c.left, .PlacedTop = c.top};
        compose_frame(screen.view(), picture.view(), p, stretcher);
        expect_composed(screen, picture, c.left, c.top);
    }
}

}  // namespace
}  // namespace quorvane
