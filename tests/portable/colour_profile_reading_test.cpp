// What a photograph says of its colours before it is decoded: the ICC profile carried in
// its APP2 segments (split, in any order, or damaged), and EXIF's colour space with the
// interoperability index that cameras write in their Adobe RGB mode.
#include <gtest/gtest.h>

#include <numeric>

#include "core/exif_colour.h"
#include "core/icc_profile.h"
#include "core/picture_facts.h"
#include "core/tiff_structure.h"
#include "jpeg_writer.h"

namespace quorvane {
namespace {

// A stand-in for a profile: its header's size field says how long it is, the rest counts.
std::vector<uint8_t> fake_profile(uint32_t size, uint32_t declared) {
    std::vector<uint8_t> p(size);
    std::iota(p.begin(), p.end(), uint8_t{7});
    p[0] = static_cast<uint8_t>(declared >> 24);
    p[1] = static_cast<uint8_t>(declared >> 16);
    p[2] = static_cast<uint8_t>(declared >> 8);
    p[3] = static_cast<uint8_t>(declared);
    return p;
}

std::vector<uint8_t> small_jpeg() { return test::encode_jpeg(test::quarters(16, 16), 90); }

TEST(JpegIccProfile, SplitOverSegmentsInAnyOrder) {
    const std::vector<uint8_t> profile = fake_profile(1000, 1000);
    struct Case {
        unsigned parts;
        std::vector<unsigned> order;
    };
    for (const Case& c : {Case{1, {}}, Case{3, {}}, Case{3, {3, 1, 2}}, Case{4, {2, 4, 1, 3}}, Case{7, {7, 6, 5, 4, 3, 2, 1}}}) {
        const std::vector<uint8_t> jpeg = test::with_icc_profile(small_jpeg(), profile, c.parts, c.order);
        EXPECT_EQ(read_jpeg_icc_profile(jpeg), profile) << c.parts << " parts";
    }
}

TEST(JpegIccProfile, SegmentsThatDoNotMakeAProfileGiveNone) {
    const std::vector<uint8_t> profile = fake_profile(900, 900);
    const std::vector<uint8_t> third(profile.begin(), profile.begin() + 300);
    struct Case {
        const char* what;
        std::vector<std::vector<uint8_t>> segments;  // APP2 bodies in file order
    };
    const std::vector<Case> cases = {
        {"a part missing", {test::icc_segment(1, 3, third), test::icc_segment(3, 3, third)}},
        {"a part twice", {test::icc_segment(1, 2, third), test::icc_segment(1, 2, third)}},
        {"counts disagree", {test::icc_segment(1, 2, third), test::icc_segment(2, 3, third)}},
        {"number 0", {test::icc_segment(0, 1, profile)}},
        {"count 0", {test::icc_segment(1, 0, profile)}},
        {"cut short", {test::icc_segment(1, 1, std::vector<uint8_t>(profile.begin(), profile.begin() + 600))}},
        {"no header", {test::icc_segment(1, 1, std::vector<uint8_t>(profile.begin(), profile.begin() + 3))}},
        {"declares less than a header", {test::icc_segment(1, 1, fake_profile(200, 100))}},
        {"signature only", {{'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> jpeg = small_jpeg();
        for (auto s = c.segments.rbegin(); s != c.segments.rend(); ++s) jpeg = test::with_segment(std::move(jpeg), 0xE2, *s);
        EXPECT_TRUE(read_jpeg_icc_profile(jpeg).empty()) << c.what;
    }
}

TEST(JpegIccProfile, OtherApp2SegmentsAndPaddingAreLeftOut) {
    const std::vector<uint8_t> profile = fake_profile(500, 480);  // 20 bytes of padding after it
    std::vector<uint8_t> jpeg = test::with_icc_profile(small_jpeg(), profile, 2);
    // A FlashPix segment (another use of APP2) before the profile's.
    jpeg = test::with_segment(std::move(jpeg), 0xE2, {'F', 'P', 'X', 'R', 0, 1, 2, 3});
    EXPECT_EQ(read_jpeg_icc_profile(jpeg), std::vector<uint8_t>(profile.begin(), profile.begin() + 480));
}

TEST(JpegIccProfile, TruncatedFileAndForeignBytesGiveNone) {
    const std::vector<uint8_t> jpeg = test::with_icc_profile(small_jpeg(), fake_profile(2000, 2000), 2);
    for (size_t keep : {size_t{0}, size_t{2}, size_t{10}, size_t{1000}, size_t{2010}})
        EXPECT_TRUE(read_jpeg_icc_profile(std::span(jpeg).first(keep)).empty()) << keep;
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    EXPECT_TRUE(read_jpeg_icc_profile(png).empty());
}

TEST(ExifColour, ColourSpaceAndInteroperabilityIndexInBothByteOrders) {
    struct Case {
        unsigned space;
        const char* index;
        ExifColour expected;
    };
    const Case cases[] = {
        {1, nullptr, ExifColour::Srgb},           {1, "R98", ExifColour::Srgb},
        {0xFFFF, "R03", ExifColour::AdobeRgb},    {0xFFFF, "R98", ExifColour::Uncalibrated},
        {0xFFFF, nullptr, ExifColour::Uncalibrated}, {0xFFFF, "R0", ExifColour::Uncalibrated},
        {2, "R03", ExifColour::Unstated},         {0, nullptr, ExifColour::Unstated},
    };
    for (const bool big_endian : {false, true})
        for (const Case& c : cases) {
            const std::vector<uint8_t> segment = test::exif_colour_segment(c.space, c.index, big_endian);
            EXPECT_EQ(read_exif_colour(std::span(segment).subspan(6)), c.expected)
                << c.space << " " << (c.index ? c.index : "-") << (big_endian ? " MM" : " II");
            // And from the photograph's file, where the orientation reader finds it too.
            const JpegFacts facts = read_jpeg_facts(test::encode_jpeg(test::quarters(8, 8), 90, segment));
            EXPECT_EQ(facts.exif_colour, c.expected);
            EXPECT_EQ(facts.orientation, kUpright);
        }
}

TEST(ExifColour, DamagedStructuresSayNothing) {
    std::vector<uint8_t> segment = test::exif_colour_segment(0xFFFF, "R03", false);
    const std::span<const uint8_t> tiff = std::span(segment).subspan(6);
    // Cut anywhere before the index is whole: never Adobe RGB, never a read past the end.
    for (size_t keep = 0; keep < tiff.size() - 4; ++keep)
        EXPECT_NE(read_exif_colour(tiff.first(keep)), ExifColour::AdobeRgb) << keep;
    // The EXIF pointer leading back to IFD0, or far outside.
    for (const uint32_t pointer : {8u, 0xFFFFFFF0u}) {
        std::vector<uint8_t> looped = segment;
        const size_t at = 6 + 8 + 2 + 8;  // IFD0's entry value
        for (int i = 0; i < 4; ++i) looped[at + i] = static_cast<uint8_t>(pointer >> (8 * i));
        EXPECT_EQ(read_exif_colour(std::span(looped).subspan(6)), ExifColour::Unstated) << pointer;
    }
    EXPECT_EQ(read_exif_colour({}), ExifColour::Unstated);
}

TEST(TiffStructure, LongTextStandsWhereItsOffsetSays) {
    // IFD0 with one ASCII entry of 8 bytes, stored after the IFD.
    std::vector<uint8_t> t = {'I', 'I', 42, 0, 8, 0, 0, 0,  1, 0,  0x0E, 0x01, 2, 0, 8, 0, 0, 0, 26, 0, 0, 0,
                              0, 0, 0, 0,  'C', 'a', 'm', 'e', 'r', 'a', 0, 'x'};
    const std::optional<TiffStructure> tiff = TiffStructure::open(t);
    ASSERT_TRUE(tiff);
    const std::optional<TiffEntry> entry = tiff->find(tiff->first_ifd(), 0x010E);
    ASSERT_TRUE(entry);
    EXPECT_EQ(tiff->ascii(*entry), "Camera");
    t.resize(30);  // its bytes cut off
    const std::optional<TiffStructure> cut = TiffStructure::open(t);
    EXPECT_FALSE(cut->ascii(*cut->find(cut->first_ifd(), 0x010E)));
}

}  // namespace
}  // namespace quorvane
