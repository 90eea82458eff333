// The program's bitmaps under the system itself: a DibSurface moved hands over its DC,
// bitmap and pixels whole, and the surface moved from is empty; GDI draws what the moved
// surface holds.
#include <gtest/gtest.h>

#include <utility>

#include "platform/dib_surface.h"

namespace quorvane {
namespace {

Pixel pixel_through_gdi(const win::DibSurface& surface, int x, int y) {
    GdiFlush();
    const COLORREF c = GetPixel(surface.dc(), x, y);
    return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST(DibSurface, MovesHandOverTheWholeBitmap) {
    win::DibSurface first;
    ASSERT_TRUE(first.resize(4, 3));
    first.view().at(2, 1) = rgb(200, 100, 50);
    const Pixel* pixels = first.view().pixels;

    win::DibSurface second(std::move(first));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(first.dc(), nullptr);
    ASSERT_EQ(second.view().pixels, pixels);
    EXPECT_EQ(pixel_through_gdi(second, 2, 1), rgb(200, 100, 50));

    // Assigned over a surface with a bitmap of its own: that one goes, the moved one stays.
    win::DibSurface third;
    ASSERT_TRUE(third.resize(8, 8));
    third = std::move(second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(second.dc(), nullptr);
    EXPECT_EQ(third.width(), 4);
    EXPECT_EQ(third.view().pixels, pixels);
    EXPECT_EQ(pixel_through_gdi(third, 2, 1), rgb(200, 100, 50));

    // A surface moved from can be used again.
    ASSERT_TRUE(second.resize(2, 2));
    EXPECT_EQ(pixel_through_gdi(second, 1, 1), kBlack);
    EXPECT_EQ(pixel_through_gdi(third, 2, 1), rgb(200, 100, 50));
}

}  // namespace
}  // namespace quorvane
