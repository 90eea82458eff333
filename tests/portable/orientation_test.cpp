// Photographs turned upright by their EXIF orientation: each of the eight values on a
// small picture whose six pixels all differ, against the upright picture worked out by
// hand from what each value means.
#include "core/orientation.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// The stored picture, 3 x 2:   a b c
//                              d e f
Frame stored_picture() {
    Frame f(3, 2);
    const std::string letters = "abcdef";
    for (int i = 0; i < 6; ++i) f.at(i % 3, i / 3) = rgb(static_cast<unsigned>(letters[static_cast<size_t>(i)]), 0, 0);
    return f;
}

// The picture as rows of letters, "abc/def".
std::string letters_of(const Frame& f) {
    std::string out;
    for (int y = 0; y < f.height(); ++y) {
        if (y > 0) out += '/';
        for (int x = 0; x < f.width(); ++x) out += static_cast<char>(red(f.at(x, y)));
    }
    return out;
}

struct OrientationCase {
    int orientation;
    const char* upright;
};

const OrientationCase kCases[] = {
    {1, "abc/def"},     // as stored
    {2, "cba/fed"},     // mirrored left-right
    {3, "fed/cba"},     // half a turn
    {4, "def/abc"},     // mirrored top-bottom
    {5, "ad/be/cf"},    // transposed
    {6, "da/eb/fc"},    // a quarter turn clockwise
    {7, "fc/eb/da"},    // transversed
    {8, "cf/be/ad"},    // a quarter turn counter-clockwise
    {0, "abc/def"},     // not a valid value: as stored
    {9, "abc/def"},
};

TEST(Orientation, EachValueTurnsThePictureUpright) {
    Frame stored = stored_picture();
    for (const OrientationCase& c : kCases) {
        SCOPED_TRACE(c.orientation);
        Frame upright;
        make_upright(stored.view(), c.orientation, upright);
        EXPECT_EQ(letters_of(upright), c.upright);
        const PictureSize size = upright_size({3, 2}, c.orientation);
        EXPECT_EQ(size.width, upright.width());
        EXPECT_EQ(size.height, upright.height());
    }
}

TEST(Orientation, LargePicturesAcrossTilesAndAStridedSource) {
    // Larger than one tile in both directions, read through a view with a wider stride:
    // a quarter turn clockwise, then three more, gives the picture back.
    Frame wide(200, 131);
    for (int y = 0; y < 131; ++y)
        for (int x = 0; x < 200; ++x) wide.at(x, y) = rgb(static_cast<unsigned>(x), static_cast<unsigned>(y), static_cast<unsigned>(x ^ y));
    FrameView part = wide.view();
    part.width = 150;  // the left 150 columns only
    Frame turned = [&] { Frame t; make_upright(part, 6, t); return t; }();
    ASSERT_EQ(turned.width(), 131);
    ASSERT_EQ(turned.height(), 150);
    EXPECT_EQ(turned.at(130, 0), wide.at(0, 0));     // the first row now stands on the right
    EXPECT_EQ(turned.at(0, 149), wide.at(149, 130));
    for (int i = 0; i < 3; ++i) {
        Frame next;
        make_upright(turned.view(), 6, next);
        turned = std::move(next);
    }
    ASSERT_EQ(turned.width(), 150);
    ASSERT_EQ(turned.height(), 131);
    for (int y = 0; y < 131; ++y)
        for (int x = 0; x < 150; ++x) ASSERT_EQ(turned.at(x, y), wide.at(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace quorvane
