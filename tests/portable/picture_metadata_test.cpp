// The rating and the day taken as files record them: EXIF in either byte order, XMP as
// attributes or elements under any prefix, which record counts where several do, and
// nothing wrong from values that are out of range or cut short.
#include <gtest/gtest.h>

#include <string>

#include "core/exif_metadata.h"
#include "core/metadata_values.h"
#include "core/picture_facts.h"
#include "core/png_metadata.h"
#include "core/tiff_structure.h"
#include "core/xmp_metadata.h"
#include "fixture_files.h"
#include "metadata_writer.h"

namespace quorvane {
namespace {

using test::TiffField;

// Field type numbers of the TIFF standard. The same bits 0xFFFF are written below both as kShort
// and as kSignedShort, and either way have to be read as the rating -1.
constexpr uint16_t kAscii = 2, kShort = 3, kLong = 4, kSignedShort = 8;

// Expected results with just one part set. As whole records are compared, they also check that the
// other part was not found.
PictureMetadata rated(int stars) { return {stars, std::nullopt}; }
PictureMetadata taken_on(int y, int m, int d) { return {std::nullopt, CalendarDate{y, m, d}}; }

TEST(PictureMetadata, PercentagesBecomeTheNearestStar) {
    // The steps lie midway between the quarters: 12 is nearer 0 and gives one star, 13 is nearer
    // 25 and gives two, 87 is nearer 75 and gives four, 88 is nearer 100 and gives five. Zero
    // stands apart as no stars, and values outside 0 to 100 give no rating at all instead of the
    // nearest limit.
    const struct { long long percent; std::optional<int> stars; } cases[] = {
        {0, 0},  {1, 1},  {12, 1}, {13, 2}, {25, 2}, {37, 2}, {38, 3}, {50, 3}, {62, 3},
        {63, 4}, {75, 4}, {87, 4}, {88, 5}, {99, 5}, {100, 5}, {-1, std::nullopt}, {101, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(stars_from_percent(c.percent), c.stars) << c.percent;
}

TEST(PictureMetadata, TimestampsGiveTheirDayOnlyWhenItExists) {
    // The day must exist in the calendar: 2000 is a leap year because 400 divides it, 1900 is not.
    // The form counts too: both separators must be the same, and a third digit after the day, as
    // in 2019-06-145, spoils the date. Zeros and blanks in place of digits give no day.
    const struct { const char* text; std::optional<CalendarDate> day; } cases[] = {
        {"2019:06:14 10:22:33", CalendarDate{2019, 6, 14}},
        {"2019-06-14T10:22:33+02:00", CalendarDate{2019, 6, 14}},
        {"2019-06-14", CalendarDate{2019, 6, 14}},
        {"  2019-06-14", CalendarDate{2019, 6, 14}},
        {"2020:02:29 00:00:00", CalendarDate{2020, 2, 29}},
        {"2000-02-29", CalendarDate{2000, 2, 29}},
        {"2019:02:29 00:00:00", std::nullopt},
        {"1900-02-29", std::nullopt},
        {"2019:04:31 00:00:00", std::nullopt},
        {"2019:13:01 00:00:00", std::nullopt},
        {"2019:00:10 00:00:00", std::nullopt},
        {"2019:06:00 00:00:00", std::nullopt},
        {"0000:00:00 00:00:00", std::nullopt},
        {"    :  :     :  :  ", std::nullopt},
        {"2019-06", std::nullopt},
        {"2019", std::nullopt},
        {"2019:06-14", std::nullopt},
        {"2019-06-145", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(date_from_timestamp(c.text), c.day) << '"' << c.text << '"';
}

TEST(PictureMetadata, SidecarNamesWithAndWithoutThePicturesExtension) {
    using Paths = std::vector<std::string>;
    // The order is part of the result: the name with the picture's extension kept comes first, the
    // one with it replaced second.
    EXPECT_EQ(xmp_sidecar_paths("C:\\Pictures\\photo.jpg"),
              (Paths{"C:\\Pictures\\photo.jpg.xmp", "C:\\Pictures\\photo.xmp"}));
    // Only the last extension is replaced, so scan.tar stays whole, and the dot in the folder b.c
    // plays no part.
    EXPECT_EQ(xmp_sidecar_paths("/a/b.c/scan.tar.NEF"), (Paths{"/a/b.c/scan.tar.NEF.xmp", "/a/b.c/scan.tar.xmp"}));
    // A dot in a folder's name or at the start of the file's name is no extension.
    EXPECT_EQ(xmp_sidecar_paths("C:\\My.Pictures\\photo"), (Paths{"C:\\My.Pictures\\photo.xmp"}));
    EXPECT_EQ(xmp_sidecar_paths("D:\\.hidden"), (Paths{"D:\\.hidden.xmp"}));
}

TEST(PictureMetadata, TheRatingIsTheLastManagersAndTheDayTheCamerasOwn) {
    // The three records differ in every value, so each result shows which record it came from.
    const PictureMetadata exif{2, CalendarDate{2001, 1, 1}};
    const PictureMetadata xmp{4, CalendarDate{2002, 2, 2}};
    const PictureMetadata sidecar{kRejected, CalendarDate{2003, 3, 3}};
    // Rating and day are chosen separately and in opposite directions: the rating from the last
    // record that has one, the day from the first. A rejection is a rating like any other and so
    // replaces the 4.
    EXPECT_EQ(combine_metadata(exif, xmp, sidecar), (PictureMetadata{kRejected, CalendarDate{2001, 1, 1}}));
    EXPECT_EQ(combine_metadata(exif, xmp), (PictureMetadata{4, CalendarDate{2001, 1, 1}}));
    // With no EXIF the day falls to the XMP in the file, ahead of the sidecar's, while the rating
    // still comes from the sidecar.
    EXPECT_EQ(combine_metadata({}, xmp, sidecar), (PictureMetadata{kRejected, CalendarDate{2002, 2, 2}}));
    EXPECT_EQ(combine_metadata(exif, {}), exif);
    EXPECT_EQ(combine_metadata({}, {}, {0, std::nullopt}).rating, 0);  // "none" is not "no record"
    EXPECT_EQ(combine_metadata({}, {}), PictureMetadata{});
}

TEST(PictureMetadata, ExifRatingsAndDatesInBothByteOrders) {
    const std::string original = "2018:02:28 12:00:00", digitized = "2017:07:04 09:30:00";
    const struct {
        const char* what;
        // Fields are given as tag, type, number and text. 0x4746 holds stars and 0x4749 a
        // percentage, both in the main IFD; 0x9003 and 0x9004 hold the original and the digitized
        // time, in the EXIF sub-IFD. An unusable value falls through to the next source: 7 stars
        // with 50 percent gives 3, and an original time of zeros gives way to the digitized one.
        std::vector<TiffField> ifd0, exif;
        PictureMetadata expected;
    } cases[] = {
        {"stars", {{0x4746, kShort, 3}}, {}, rated(3)},
        {"no stars", {{0x4746, kShort, 0}}, {}, rated(0)},
        {"rejected, signed", {{0x4746, kSignedShort, 0xFFFF}}, {}, rated(kRejected)},
        {"rejected, unsigned", {{0x4746, kShort, 0xFFFF}}, {}, rated(kRejected)},
        {"stars as a LONG", {{0x4746, kLong, 5}}, {}, rated(5)},
        {"percent alone", {{0x4749, kShort, 75}}, {}, rated(4)},
        {"percent of one star", {{0x4749, kShort, 1}}, {}, rated(1)},
        {"stars before percent", {{0x4746, kShort, 1}, {0x4749, kShort, 99}}, {}, rated(1)},
        {"stars out of range, percent", {{0x4746, kShort, 7}, {0x4749, kShort, 50}}, {}, rated(3)},
        {"stars out of range alone", {{0x4746, kShort, 6}}, {}, {}},
        {"stars as text", {{0x4746, kAscii, 0, "5"}}, {}, {}},
        {"original", {}, {{0x9003, kAscii, 0, original}, {0x9004, kAscii, 0, digitized}}, taken_on(2018, 2, 28)},
        {"digitized", {}, {{0x9004, kAscii, 0, digitized}}, taken_on(2017, 7, 4)},
        {"unknown original, digitized",
         {},
         {{0x9003, kAscii, 0, "0000:00:00 00:00:00"}, {0x9004, kAscii, 0, digitized}},
         taken_on(2017, 7, 4)},
        {"a date in IFD0 is not the sub-IFD's", {{0x9003, kAscii, 0, original}}, {}, {}},
        {"both", {{0x4746, kShort, 2}}, {{0x9003, kAscii, 0, original}}, {2, CalendarDate{2018, 2, 28}}},
        {"nothing", {{0x0112, kShort, 6}}, {}, {}},
    };
    for (const bool big_endian : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (big_endian ? " MM" : " II"));
            // The same fields are written in each byte order and must give the same result.
            EXPECT_EQ(read_exif_metadata(test::TiffWriter(big_endian).write(c.ifd0, c.exif)), c.expected);
        }
}

TEST(PictureMetadata, ExifThatLiesAboutWhereThingsAre) {
    const std::vector<uint8_t> whole =
        test::TiffWriter(false).write({{0x4746, kShort, 4}}, {{0x9003, kAscii, 0, "2011:11:11 11:11:11"}});
    // The whole data must read correctly first, or the cuts below would pass even if the reader
    // found nothing at any length.
    ASSERT_EQ(read_exif_metadata(whole), (PictureMetadata{4, CalendarDate{2011, 11, 11}}));
    // Cut anywhere: what remains is read, nothing beyond it, never anything made up.
    for (size_t keep = 0; keep < whole.size(); ++keep) {
        // The span ends at the cut, so a reader that follows an offset without checking it against
        // the span's size would read beyond what it was given.
        const PictureMetadata cut = read_exif_metadata(std::span(whole).first(keep));
        EXPECT_TRUE(!cut.rating || cut.rating == 4) << keep;
        EXPECT_TRUE(!cut.taken || cut.taken == (CalendarDate{2011, 11, 11})) << keep;
    }
    // The EXIF pointer to IFD0 itself, and beyond the data: no sub-IFD.
    std::vector<uint8_t> looped = test::TiffWriter(false).write({}, {{0x9003, kAscii, 0, "2011:11:11 11:11:11"}});
    const std::optional<TiffStructure> tiff = TiffStructure::open(looped);
    ASSERT_TRUE(tiff);
    // The entry is looked up only to learn where it lies, so that its bytes can be changed in
    // place.
    const std::optional<TiffEntry> pointer = tiff->find(tiff->first_ifd(), kExifIfdPointer);
    ASSERT_TRUE(pointer);
    // A TIFF entry has 12 bytes, the last four being its value, which starts at byte 8 with the
    // lowest byte first here. The bytes 8 and 0 make offset 8, and 0xF0 with 0xFF makes 0xFFF0, or
    // 65520, far past the end.
    for (const uint8_t target : {uint8_t{8}, uint8_t{0xF0}}) {
        looped[pointer->entry_at + 8] = target;
        looped[pointer->entry_at + 9] = target == 8 ? 0 : 0xFF;
        // The date is still in the data in both rounds, but nothing points to it any more, so it
        // must not be found. Reading must also come to an end when the pointer leads back to its
        // own IFD.
        EXPECT_EQ(read_exif_metadata(looped), PictureMetadata{}) << int{target};
    }
}

TEST(PictureMetadata, XmpAsAttributesOrElementsUnderAnyPrefix) {
    const struct {
        const char* what;
        // The helper takes the attributes, then the elements, then the namespace bindings. The
        // bound namespace decides and not the prefix: ns1:Rating gives 5 while xmp:Rating, bound
        // to something else, is passed over. Only where nothing is bound does the usual prefix
        // count by itself.
        std::string packet;
        // Fractions are cut off, so 3.5 gives 3. Stars out of range make way for the percentage,
        // so 9 stars with 50 percent gives 3. A value whose closing quote is absent gives nothing,
        // even though its digit can be seen.
        PictureMetadata expected;
    } cases[] = {
        {"attribute", test::xmp_packet("xmp:Rating=\"4\""), rated(4)},
        {"single quotes", test::xmp_packet("xmp:Rating='2'"), rated(2)},
        {"spaces around =", test::xmp_packet("xmp:Rating = \"3\""), rated(3)},
        {"element", test::xmp_packet("", "<xmp:Rating>5</xmp:Rating>"), rated(5)},
        {"element with spaces", test::xmp_packet("", "<xmp:Rating>\n  1\n</xmp:Rating>"), rated(1)},
        {"real", test::xmp_packet("xmp:Rating=\"3.0\""), rated(3)},
        {"half a star short", test::xmp_packet("xmp:Rating=\"3.5\""), rated(3)},
        {"rejected", test::xmp_packet("xmp:Rating=\"-1\""), rated(kRejected)},
        {"out of range", test::xmp_packet("xmp:Rating=\"6\""), {}},
        {"not a number", test::xmp_packet("xmp:Rating=\"four\""), {}},
        {"empty element", test::xmp_packet("", "<xmp:Rating/>"), {}},
        {"a longer name", test::xmp_packet("xmp:RatingCount=\"4\""), {}},
        {"the older prefix",
         test::xmp_packet("xap:Rating=\"2\"", "", " xmlns:xap=\"http://ns.adobe.com/xap/1.0/\""), rated(2)},
        {"a prefix of its own",
         test::xmp_packet("ns1:Rating=\"5\" xmp:Rating=\"1\"", "",
                          " xmlns:ns1=\"http://ns.adobe.com/xap/1.0/\" xmlns:xmp=\"http://example.com/other/\""),
         rated(5)},
        {"the usual prefix bound elsewhere",
         test::xmp_packet("xmp:Rating=\"1\"", "", " xmlns:xmp=\"http://example.com/other/\""), {}},
        {"no bindings at all", test::xmp_packet("xmp:Rating=\"4\"", "", ""), rated(4)},
        {"Windows' percent", test::xmp_packet("MicrosoftPhoto:Rating=\"75\""), rated(4)},
        {"Windows' percent of one star", test::xmp_packet("", "<MicrosoftPhoto:Rating>1</MicrosoftPhoto:Rating>"),
         rated(1)},
        {"stars before percent", test::xmp_packet("MicrosoftPhoto:Rating=\"99\" xmp:Rating=\"2\""), rated(2)},
        {"bad stars, percent", test::xmp_packet("xmp:Rating=\"9\" MicrosoftPhoto:Rating=\"50\""), rated(3)},
        {"date taken", test::xmp_packet("exif:DateTimeOriginal=\"2017-08-05T14:00:00\""), taken_on(2017, 8, 5)},
        {"date created", test::xmp_packet("", "<photoshop:DateCreated>2016-03-01</photoshop:DateCreated>"),
         taken_on(2016, 3, 1)},
        {"taken before created",
         test::xmp_packet("photoshop:DateCreated=\"2016-03-01\" exif:DateTimeOriginal=\"2015-12-24T20:00\""),
         taken_on(2015, 12, 24)},
        {"only a year", test::xmp_packet("photoshop:DateCreated=\"2016\""), {}},
        {"an attribute of another element", test::xmp_packet("", "<xmp:Other xmp:Rating=\"4\"/>"), rated(4)},
        {"unclosed", "<x:xmpmeta><rdf:Description xmp:Rating=\"4", {}},
        {"not XMP", "\x01\x02 xmp:Rating", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_xmp_metadata(c.packet), c.expected) << c.what;
}

TEST(PictureMetadata, AJpegsXmpRatingWinsOverItsExifAndItsExifDateOverItsXmp) {
    // EXIF and XMP disagree on both rating and day, so the expected values tell which record
    // supplied each part.
    const auto exif = test::exif_segment(test::TiffWriter(true).write(
        {{0x0112, kShort, 6}, {0x4746, kShort, 2}}, {{0x9003, kAscii, 0, "2010:05:06 07:08:09"}}));
    const auto xmp = test::xmp_segment(
        test::xmp_packet("xmp:Rating=\"5\" exif:DateTimeOriginal=\"2012-01-01T00:00:00\""));
    const auto xmp_date_only = test::xmp_segment(test::xmp_packet("photoshop:DateCreated=\"2012-01-01\""));
    const struct {
        const char* what;
        // The segments are written in this order, and swapping EXIF and XMP must not change the
        // result.
        std::vector<std::vector<uint8_t>> segments;
        PictureMetadata expected;
    } cases[] = {
        {"EXIF, then XMP", {exif, xmp}, {5, CalendarDate{2010, 5, 6}}},
        {"XMP, then EXIF", {xmp, exif}, {5, CalendarDate{2010, 5, 6}}},
        {"EXIF alone", {exif}, {2, CalendarDate{2010, 5, 6}}},
        {"XMP alone", {xmp}, {5, CalendarDate{2012, 1, 1}}},
        {"EXIF's rating, XMP's date where EXIF has none",
         {test::exif_segment(test::TiffWriter(false).write({{0x4746, kShort, 2}})), xmp_date_only},
         {2, CalendarDate{2012, 1, 1}}},
        // Only the first segment of each kind counts.
        {"a second XMP packet", {xmp_date_only, xmp}, taken_on(2012, 1, 1)},
        {"neither", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // In the row with two packets the first has only a date and the second five stars. The
        // result has no rating, so the second packet does not even fill what the first lacks.
        const JpegFacts facts = read_jpeg_facts(test::jpeg_head(c.segments, 40, 30));
        EXPECT_EQ(facts.metadata, c.expected);
        // Complete headers and the right size show that the reader went on past the metadata to
        // the frame header.
        EXPECT_TRUE(facts.headers_complete);
        EXPECT_EQ(facts.width, 40);
        EXPECT_EQ(facts.height, 30);
    }
    // The orientation comes from the same EXIF segment as the stars and is kept even though XMP
    // overrides the rating.
    EXPECT_EQ(read_jpeg_facts(test::jpeg_head({exif, xmp})).orientation, 6);
}

TEST(PictureMetadata, AJpegHeadCutShortSaysSo) {
    const auto exif = test::exif_segment(test::TiffWriter(false).write({{0x4746, kShort, 3}}));
    const auto xmp = test::xmp_segment(test::xmp_packet("xmp:Rating=\"1\""));
    const std::vector<uint8_t> head = test::jpeg_head({exif, xmp});
    ASSERT_TRUE(read_jpeg_facts(head).headers_complete);
    // Each segment counts once it is all there: EXIF's stars, then XMP's over them.
    const size_t exif_end = 2 + 4 + exif.size(), xmp_end = exif_end + 4 + xmp.size();
    // A JPEG begins with a two-byte marker, and each segment has two bytes of marker and two of
    // length ahead of its content. That gives the 2 + 4 in the first end and the further 4 in the
    // second.
    for (size_t keep = 3; keep + 4 < head.size(); ++keep) {
        const JpegFacts cut = read_jpeg_facts(std::span(head).first(keep));
        EXPECT_FALSE(cut.headers_complete) << keep;
        // The rating goes from none to 3 to 1 as the cut moves on. One byte short of either end,
        // that segment must still count for nothing.
        const std::optional<int> expected = keep >= xmp_end ? std::optional(1)
                                            : keep >= exif_end ? std::optional(3)
                                                               : std::nullopt;
        EXPECT_EQ(cut.metadata.rating, expected) << keep;
    }
}

// A PNG's chunks as a photo manager writes them: the packet is read only from an
// uncompressed iTXt chunk of XMP's keyword, and never past the data.
std::vector<uint8_t> png_with_itxt(std::string_view keyword, uint8_t compressed, std::string_view packet) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A chunk is its length, a four-letter type, the body and a four-byte checksum. The length
    // counts the body alone.
    const auto chunk = [&](std::string_view type, const std::string& body) {
        // The length goes out highest byte first: a body of 300 bytes is written as 0, 0, 1, 44.
        for (const int shift : {24, 16, 8, 0}) png.push_back(static_cast<uint8_t>(body.size() >> shift));
        png.insert(png.end(), type.begin(), type.end());
        png.insert(png.end(), body.begin(), body.end());
        for (int i = 0; i < 4; ++i) png.push_back(0);  // the CRC, not checked
    };
    // An IHDR body is 13 bytes long. Its content is only filler here, so this is no picture that
    // could be decoded.
    chunk("IHDR", std::string(13, '\x01'));
    std::string body(keyword);
    body += '\0';
    // Only the flag changes. The packet is stored as plain text either way, so the reader has to
    // go by the flag and not by what the text looks like.
    body += static_cast<char>(compressed);
    // These five bytes are the compression method, the language en with its ending zero, and an
    // empty translated keyword. The explicit length is needed because a string made from the bare
    // literal would stop at its first zero.
    body += std::string("\0en\0\0", 5);
    body += packet;
    chunk("iTXt", body);
    chunk("IEND", "");
    return png;
}

TEST(PictureMetadata, APngsXmpOnlyFromItsOwnChunk) {
    const std::string packet = test::xmp_packet("xmp:Rating=\"5\"");
    const std::vector<uint8_t> good = png_with_itxt("XML:com.adobe.xmp", 0, packet);
    EXPECT_EQ(read_png_metadata(good), rated(5));
    EXPECT_EQ(read_png_metadata(png_with_itxt("XML:com.adobe.xmp", 1, packet)), PictureMetadata{});
    EXPECT_EQ(read_png_metadata(png_with_itxt("Comment", 0, packet)), PictureMetadata{});
    // The closing IEND chunk takes 12 bytes, so the longest cut here lacks just the last checksum
    // byte of the iTXt chunk. Even then the packet must not be used.
    for (size_t keep = 0; keep + 12 < good.size(); ++keep)
        EXPECT_EQ(read_png_metadata(std::span(good).first(keep)), PictureMetadata{}) << keep;
}

// Files as a real tool (exiftool) writes them: Windows' EXIF tags, the XMP of photo
// managers in the file and in a sidecar, a big-endian EXIF.
TEST(PictureMetadata, WhatAToolWritesIsRead) {
    const struct {
        const char* file;
        PictureMetadata expected;
    } jpegs[] = {
        {"metadata/exif-rating-date.jpg", {4, CalendarDate{2016, 2, 29}}},
        {"metadata/xmp-rating-date.jpg", {5, CalendarDate{2019, 6, 14}}},
        {"metadata/both-rejected.jpg", {kRejected, CalendarDate{2001, 1, 1}}},
        {"metadata/exif-mm.jpg", {1, CalendarDate{2020, 12, 31}}},
    };
    for (const auto& c : jpegs) {
        const std::vector<uint8_t> bytes = test::read_fixture(c.file);
        // An empty fixture stops the test here under its file's name, instead of showing up as
        // wrong metadata.
        ASSERT_FALSE(bytes.empty()) << c.file;
        const JpegFacts facts = read_jpeg_facts(bytes);
        EXPECT_EQ(facts.metadata, c.expected) << c.file;
        EXPECT_TRUE(facts.headers_complete) << c.file;
        EXPECT_EQ(facts.width, 16) << c.file;
    }
    const std::vector<uint8_t> sidecar = test::read_fixture("metadata/sidecar.xmp");
    EXPECT_EQ(read_xmp_metadata({reinterpret_cast<const char*>(sidecar.data()), sidecar.size()}),
              (PictureMetadata{3, CalendarDate{2015, 7, 1}}));
    // A TIFF file is a TIFF structure of its own, its XMP in IFD0; a PNG's XMP in iTXt.
    const std::vector<uint8_t> tiff = test::read_fixture("metadata/tiff-exif.tif");
    // The format checks come before the readers, as each reader is meant for its own kind of file.
    ASSERT_TRUE(looks_like_tiff(tiff));
    EXPECT_EQ(read_tiff_file_metadata(tiff), (PictureMetadata{3, CalendarDate{2014, 3, 15}}));
    EXPECT_EQ(read_tiff_file_metadata(test::read_fixture("metadata/tiff-xmp.tif")),
              (PictureMetadata{2, CalendarDate{2014, 3, 15}}));
    const std::vector<uint8_t> png = test::read_fixture("metadata/png-xmp.png");
    ASSERT_TRUE(looks_like_png(png));
    // The PNG must be refused by the TIFF check, or it could be handed to the wrong reader.
    EXPECT_FALSE(looks_like_tiff(png));
    EXPECT_EQ(read_png_metadata(png), (PictureMetadata{4, CalendarDate{2013, 5, 6}}));
}

}  // namespace
}  // namespace quorvane
