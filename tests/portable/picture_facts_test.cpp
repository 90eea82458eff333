// What a JPEG says about itself before decoding: its stored size and its EXIF
// orientation, in either byte order, and nothing wrong from files that lie about it.
#include "core/picture_facts.h"

#include <gtest/gtest.h>

#include "fixture_files.h"
#include "jpeg_writer.h"

namespace quorvane {
namespace {

TEST(PictureFacts, EveryOrientationInBothByteOrders) {
    const Frame picture = test::quarters(32, 16);
    for (const bool big_endian : {false, true})
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(testing::Message() << orientation << (big_endian ? " MM" : " II"));
            const JpegFacts facts = read_jpeg_facts(
                test::encode_jpeg(picture, 80, test::exif_orientation_segment(orientation, big_endian)));
            EXPECT_TRUE(facts.is_jpeg);
            EXPECT_EQ(facts.orientation, orientation);
            EXPECT_EQ(facts.width, 32);
            EXPECT_EQ(facts.height, 16);
        }
}

TEST(PictureFacts, WithoutExifOrWithAnInvalidValueThePictureIsUpright) {
    const JpegFacts plain = read_jpeg_facts(test::read_fixture("small.jpg"));
    EXPECT_TRUE(plain.is_jpeg);
    EXPECT_EQ(plain.orientation, kUpright);
    EXPECT_EQ(plain.width, 24);
    EXPECT_EQ(plain.height, 16);
    const Frame picture = test::quarters(8, 8);
    for (const int value : {0, 9, 0xFFFF}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(read_jpeg_facts(test::encode_jpeg(picture, 80, test::exif_orientation_segment(value, false)))
                      .orientation,
                  kUpright);
    }
}

TEST(PictureFacts, TruncatedAndForeignBytes) {
    const std::vector<uint8_t> whole =
        test::encode_jpeg(test::quarters(16, 16), 80, test::exif_orientation_segment(6, true));
    // Cut anywhere inside the headers: never more than what is there, never a crash.
    for (size_t keep = 0; keep < 200 && keep < whole.size(); ++keep) {
        const JpegFacts facts = read_jpeg_facts(std::span(whole).first(keep));
        EXPECT_TRUE(facts.orientation == kUpright || facts.orientation == 6) << keep;
        EXPECT_TRUE(facts.width == 0 || facts.width == 16) << keep;
    }
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_FALSE(read_jpeg_facts(png).is_jpeg);
    EXPECT_FALSE(looks_like_jpeg(png));
    EXPECT_FALSE(read_jpeg_facts({}).is_jpeg);
}

TEST(PictureFacts, TiffStructureBoundsAreRespected) {
    std::vector<uint8_t> exif = test::exif_orientation_segment(8, false);
    const std::span<const uint8_t> tiff = std::span(exif).subspan(6);
    EXPECT_EQ(read_tiff_orientation(tiff), 8);
    // The entry cut off: the tag is not read past the end.
    EXPECT_EQ(read_tiff_orientation(tiff.first(tiff.size() - 10)), kUpright);
    // IFD0 said to lie far beyond the data.
    std::vector<uint8_t> far(tiff.begin(), tiff.end());
    far[4] = 0xF0;
    far[7] = 0x7F;
    EXPECT_EQ(read_tiff_orientation(far), kUpright);
    // A wrong magic number.
    std::vector<uint8_t> wrong(tiff.begin(), tiff.end());
    wrong[2] = 43;
    EXPECT_EQ(read_tiff_orientation(wrong), kUpright);
}

}  // namespace
}  // namespace quorvane
