// A photograph from the user's folder made ready: a large JPEG decoded at the largest
// reduction that still covers the size it is shown at and kept at that size, turned
// upright by its EXIF orientation, with the whole picture's upright size kept for the
// placement.
#include "core/photo_preparation.h"

#include <gtest/gtest.h>

#include "core/picture_facts.h"
#include "core/placement.h"
#include "core/platform_error.h"
#include "fixture_files.h"
#include "jpeg_writer.h"

namespace quorvane {
namespace {

// The colour at the middle of each quarter of a prepared picture, as "RGBW" letters in
// the order top-left, top-right, bottom-left, bottom-right.
std::string quarters_of(const Frame& f) {
    std::string out;
    for (const auto& [fx, fy] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
        const Pixel p = f.at(f.width() * fx / 4, f.height() * fy / 4);
        const bool r = red(p) > 128, g = green(p) > 128, b = blue(p) > 128;
        out += r && g && b ? 'W' : r ? 'R' : g ? 'G' : b ? 'B' : '?';
    }
    return out;
}

struct PrepareCase {
    int width, height, orientation;
    ShowTarget target;
    int kept_width, kept_height;  // upright
    const char* quarters;
};

const PrepareCase kCases[] = {
    // 2000 x 1500 on 512 x 384: shown at 512 x 384, decoded at 1/2 (1/4 would be 500 x 375)
    // and shrunk to that as its rows come.
    {2000, 1500, 1, {512, 384}, 512, 384, "RGBW"},
    // The same at a scale of 50: shown at 256 x 192.
    {2000, 1500, 1, {512, 384, 50}, 256, 192, "RGBW"},
    // A quarter turn clockwise: stored 2000 x 1500, upright 1500 x 2000, shown at
    // 288 x 384.
    {2000, 1500, 6, {512, 384}, 288, 384, "BRWG"},
    {2000, 1500, 8, {512, 384}, 288, 384, "GWRB"},
    {2000, 1500, 3, {512, 384}, 512, 384, "WBGR"},
    {2000, 1500, 2, {512, 384}, 512, 384, "GRWB"},
    // Shown at more than half its size: decoded whole, then shrunk.
    {800, 600, 1, {512, 384}, 512, 384, "RGBW"},
    // Exactly twice the shown size: half is already the shown size.
    {1024, 768, 1, {512, 384}, 512, 384, "RGBW"},
    // Smaller than the screen, enlarged to fit: kept whole, enlarged when composed.
    {200, 150, 5, {512, 384, 100, true}, 150, 200, "RBGW"},
};

TEST(PhotoPreparation, ReducedDecodingAndEveryTurnUpright) {
    for (const PrepareCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " orientation " << c.orientation
                                        << " scale " << c.target.scale);
        const std::vector<uint8_t> jpeg = test::encode_jpeg(
            test::quarters(c.width, c.height), 75, test::exif_orientation_segment(c.orientation, false));
        PreparedPicture prepared;
        prepare_jpeg(jpeg, c.target, prepared);
        EXPECT_EQ(prepared.pixels.width(), c.kept_width);
        EXPECT_EQ(prepared.pixels.height(), c.kept_height);
        const PictureSize upright = upright_size({c.width, c.height}, c.orientation);
        EXPECT_EQ(prepared.full.width, upright.width);
        EXPECT_EQ(prepared.full.height, upright.height);
        EXPECT_EQ(quarters_of(prepared.pixels), c.quarters);
        // Never below what the screen shows.
        const PictureSize shown = shown_size(prepared.full, c.target);
        EXPECT_GE(prepared.pixels.width(), std::min(shown.width, prepared.full.width));
        EXPECT_GE(prepared.pixels.height(), std::min(shown.height, prepared.full.height));
    }
}

// Shown on several monitors, a picture is kept large enough for the largest of them,
// whichever one is primary, and whatever their shapes.
TEST(PhotoPreparation, TheLargestMonitorIsCovered) {
    struct Case {
        int width, height;
        ShowTarget target;
        int kept_width, kept_height;
    };
    const Case cases[] = {
        {4000, 3000, {800, 600, 100, false, false, {{1920, 1200}}}, 1600, 1200},
        {4000, 3000, {1920, 1200, 100, false, false, {{800, 600}}}, 1600, 1200},
        // A portrait monitor beside a landscape one: a tall picture is shown largest on it.
        {1500, 4000, {1024, 768, 100, false, false, {{600, 800}, {800, 600}}}, 300, 800},
        {4000, 1500, {1024, 768, 100, false, false, {{600, 800}}}, 1024, 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " on " << c.target.screen_width << "x"
                                        << c.target.screen_height << " and others");
        PreparedPicture prepared;
        prepare_jpeg(test::encode_jpeg(test::quarters(c.width, c.height), 60), c.target, prepared);
        EXPECT_EQ(prepared.pixels.width(), c.kept_width);
        EXPECT_EQ(prepared.pixels.height(), c.kept_height);
    }
}

TEST(PhotoPreparation, DamagedAndOversizedFilesFail) {
    PreparedPicture prepared;
    EXPECT_THROW(prepare_jpeg(test::read_fixture("truncated.jpg"), {1024, 768}, prepared), PlatformError);
    EXPECT_THROW(prepare_jpeg(test::read_fixture("bad_precision.jpg"), {1024, 768}, prepared), PlatformError);
    // A header that claims 65500 x 65500 pixels, the most the library reads: on a screen of
    // 16000 x 16000 even a quarter of it is needed, 16375 x 16375 decoded, beyond the
    // decoder's limit: refused before anything is decoded.
    std::vector<uint8_t> huge = test::encode_jpeg(test::quarters(16, 16));
    const JpegFacts facts = read_jpeg_facts(huge);
    ASSERT_EQ(facts.width, 16);
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0xFF; huge[i + 6] = 0xDC;  // height 65500
            huge[i + 7] = 0xFF; huge[i + 8] = 0xDC;  // width 65500
            break;
        }
    EXPECT_EQ(read_jpeg_facts(huge).width, 65500);
    EXPECT_THROW(prepare_jpeg(huge, {16000, 16000}, prepared), PlatformError);
}

}  // namespace
}  // namespace quorvane
