// A picture file's rating and day taken as the saver reads them on Windows: a JPEG's and a
// TIFF's own EXIF and XMP (also where a long head pushes the XMP past the first read), an XMP sidecar
// of either name beside any picture, the sidecar's rating over the file's own, and nothing
// from files that are not there.
#include <gtest/gtest.h>

#include "own_photos_harness.h"
#include "platform/picture_metadata.h"
#include "platform/strings.h"
#include "tests/portable/metadata_writer.h"

namespace quorvane::e2e {
namespace {

using test::TiffField;

// A real JPEG with APP segments put in right after its start of image.
std::vector<uint8_t> jpeg_with(const std::vector<std::pair<uint8_t, std::vector<uint8_t>>>& segments) {
    std::vector<uint8_t> jpeg = jpeg_bytes(quarters_picture(48, 32));
    std::vector<uint8_t> inserted;
    for (const auto& [marker, body] : segments) {
        const size_t length = body.size() + 2;
        inserted.push_back(0xFF);
        inserted.push_back(marker);
        inserted.push_back(static_cast<uint8_t>(length >> 8));
        inserted.push_back(static_cast<uint8_t>(length & 0xFF));
        inserted.insert(inserted.end(), body.begin(), body.end());
    }
    jpeg.insert(jpeg.begin() + 2, inserted.begin(), inserted.end());
    return jpeg;
}

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }
std::vector<uint8_t> sidecar_rated(int stars) {
    return bytes_of(test::xmp_packet("xmp:Rating=\"" + std::to_string(stars) + "\""));
}

PictureMetadata read(const std::wstring& path) { return win::read_picture_metadata(win::narrow(path)); }

TEST(PictureMetadataFiles, AJpegsOwnRecordsAndItsSidecars) {
    PictureFolder folder(L"metadata");
    const auto exif = test::exif_segment(test::TiffWriter(false).write(
        {{0x4746, 3, 2}}, {{0x9003, 2, 0, "2016:02:29 10:00:00"}}));
    const auto xmp = test::xmp_segment(test::xmp_packet("xmp:Rating=\"5\""));
    const std::wstring own = folder.write(L"own.jpg", jpeg_with({{0xE1, exif}, {0xE1, xmp}}));
    // Colour profiles and a photo manager's history can push the XMP far into the file.
    const std::vector<uint8_t> filler(60000, 0x20);
    const std::wstring deep =
        folder.write(L"deep.jpg", jpeg_with({{0xE1, exif}, {0xE2, filler}, {0xED, filler}, {0xE1, xmp}}));
    // Sidecars: "name.xmp" alone; both names, the longer counting; and over the file's own.
    const std::wstring plain = folder.write(L"plain.jpg", jpeg_bytes(quarters_picture(16, 16)));
    folder.write(L"plain.xmp", sidecar_rated(4));
    const std::wstring both = folder.write(L"both.jpg", jpeg_bytes(quarters_picture(16, 16)));
    folder.write(L"both.xmp", sidecar_rated(1));
    folder.write(L"both.jpg.xmp", sidecar_rated(3));
    const std::wstring rejected = folder.write(L"Ünïcödé 写真\\rejected.jpg", jpeg_with({{0xE1, exif}, {0xE1, xmp}}));
    folder.write(L"Ünïcödé 写真\\rejected.jpg.xmp", sidecar_rated(-1));
    // Any other format: what the imaging component reads of it, then its sidecar.
    const std::wstring png = folder.write(L"scan.png", png_bytes(quarters_picture(16, 16)));
    folder.write(L"scan.xmp", bytes_of(test::xmp_packet("photoshop:DateCreated=\"1999-12-31\" xmp:Rating=\"2\"")));

    // A TIFF file is read by our own readers as a JPEG's EXIF is.
    const std::wstring tiff = folder.write(
        L"film.tif", test::TiffWriter(true).write({{0x4746, 3, 1}}, {{0x9003, 2, 0, "2012:12:12 12:12:12"}}));

    const CalendarDate leap_day{2016, 2, 29};
    const struct { const std::wstring& path; PictureMetadata expected; } cases[] = {
        {own, {5, leap_day}},
        {deep, {5, leap_day}},
        {plain, {4, std::nullopt}},
        {both, {3, std::nullopt}},
        {rejected, {kRejected, leap_day}},
        {png, {2, CalendarDate{1999, 12, 31}}},
        {tiff, {1, CalendarDate{2012, 12, 12}}},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.path), c.expected) << win::narrow(c.path);
}

TEST(PictureMetadataFiles, NothingFromWhatIsNotThere) {
    PictureFolder folder(L"metadata-none");
    const std::wstring plain = folder.write(L"plain.jpg", jpeg_bytes(quarters_picture(16, 16)));
    const std::wstring text = folder.write(L"notes.jpg", bytes_of("not a picture"));
    folder.write(L"sub\\x.jpg", jpeg_bytes(quarters_picture(8, 8)));
    // A sidecar that is no XMP says nothing either.
    const std::wstring odd = folder.write(L"odd.jpg", jpeg_bytes(quarters_picture(16, 16)));
    folder.write(L"odd.xmp", bytes_of("\x01\x02\x03"));
    for (const std::wstring& path : {plain, text, odd, folder.path() + L"\\missing.jpg", folder.path() + L"\\sub"})
        EXPECT_EQ(read(path), PictureMetadata{}) << win::narrow(path);
}

}  // namespace
}  // namespace quorvane::e2e
