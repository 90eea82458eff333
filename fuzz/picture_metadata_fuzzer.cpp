// Any bytes as a photograph's metadata: as a JPEG's head, as the TIFF structure of its
// EXIF segment (or a TIFF file), as a PNG and as an XMP packet (a sidecar file's text). A
// rating read is always one a file can state (-1 rejected, 0..5 stars), a day taken always
// a day that exists, and a JPEG's metadata is what its own segments say, combined by the
// one rule.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/exif_metadata.h"
#include "core/metadata_values.h"
#include "core/picture_facts.h"
#include "core/png_metadata.h"
#include "core/xmp_metadata.h"
#include "fuzz_check.h"

namespace {

using namespace quorvane;

void check_valid(const PictureMetadata& metadata) {
    if (metadata.rating) FUZZ_CHECK(*metadata.rating >= kRejected && *metadata.rating <= 5);
    if (metadata.taken) {
        const CalendarDate& d = *metadata.taken;
        FUZZ_CHECK(d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12);
        FUZZ_CHECK(d.day >= 1 && d.day <= days_in_month(d.year, d.month));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const JpegFacts facts = read_jpeg_facts(bytes);
    check_valid(facts.metadata);
    if (!facts.is_jpeg) FUZZ_CHECK(facts.metadata == PictureMetadata{} && !facts.headers_complete);

    const PictureMetadata exif = read_exif_metadata(bytes);
    const PictureMetadata xmp = read_xmp_metadata(text);
    check_valid(exif);
    check_valid(xmp);
    check_valid(read_tiff_file_metadata(bytes));
    check_valid(read_png_metadata(bytes));
    if (!looks_like_png(bytes)) FUZZ_CHECK(read_png_metadata(bytes) == PictureMetadata{});
    // Each record is used only where the one before it has nothing to say.
    const PictureMetadata combined = combine_metadata(exif, xmp);
    FUZZ_CHECK(combined.rating == (xmp.rating ? xmp.rating : exif.rating));
    FUZZ_CHECK(combined.taken == (exif.taken ? exif.taken : xmp.taken));

    if (const auto day = date_from_timestamp(text)) check_valid({std::nullopt, day});
    // More percent is never fewer stars.
    if (size >= 1) {
        const int percent = data[0] % 100;
        FUZZ_CHECK(stars_from_percent(percent).value() <= stars_from_percent(percent + 1).value());
    }
    return 0;
}
