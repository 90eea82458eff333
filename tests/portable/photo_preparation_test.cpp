// A photograph from the user's folder made ready: a large JPEG decoded at the largest
// reduction that still covers the size it is shown at, turned upright by its EXIF
// orientation, with the whole picture's upright size kept for the placement.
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
    int decoded_width, decoded_height;  // upright
    const char* quarters;
};

const PrepareCase kCases[] = {
    // 2000 x 1500 on 512 x 384: shown at 512 x 384, so 1/2 (1/4 would be 500 x 375).
    {2000, 1500, 1, {512, 384}, 1000, 750, "RGBW"},
    // The same at a scale of 50: shown at 256 x 192, so 1/4.
    {2000, 1500, 1, {512, 384, 50}, 500, 375, "RGBW"},
    // A quarter turn clockwise: stored 2000 x 1500, upright 1500 x 2000, shown at
    // 288 x 384: 1/4 gives 375 x 500 upright, 1/8 would give 188 x 250.
    {2000, 1500, 6, {512, 384}, 375, 500, "BRWG"},
    {2000, 1500, 8, {512, 384}, 375, 500, "GWRB"},
    {2000, 1500, 3, {512, 384}, 1000, 750, "WBGR"},
    {2000, 1500, 2, {512, 384}, 1000, 750, "GRWB"},
    // Shown at more than half its size: full size.
    {800, 600, 1, {512, 384}, 800, 600, "RGBW"},
    // Smaller than the screen, enlarged to fit: full size.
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
        EXPECT_EQ(prepared.pixels.width(), c.decoded_width);
        EXPECT_EQ(prepared.pixels.height(), c.decoded_height);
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

TEST(PhotoPreparation, DamagedAndOversizedFilesFail) {
    PreparedPicture prepared;
    EXPECT_THROW(prepare_jpeg(test::read_fixture("truncated.jpg"), {1024, 768}, prepared), PlatformError);
    EXPECT_THROW(prepare_jpeg(test::read_fixture("bad_precision.jpg"), {1024, 768}, prepared), PlatformError);
    // A header that claims 30000 x 30000 pixels: beyond the decoder's limit, refused before
    // anything is decoded.
    std::vector<uint8_t> huge = test::encode_jpeg(test::quarters(16, 16));
    const JpegFacts facts = read_jpeg_facts(huge);
    ASSERT_EQ(facts.width, 16);
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0x75; huge[i + 6] = 0x30;  // height 30000
            huge[i + 7] = 0x75; huge[i + 8] = 0x30;  // width 30000
            break;
        }
    EXPECT_EQ(read_jpeg_facts(huge).width, 30000);
    EXPECT_THROW(prepare_jpeg(huge, {1024, 768}, prepared), PlatformError);
}

}  // namespace
}  // namespace quorvane
