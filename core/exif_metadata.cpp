/*
 * Takes a picture's rating and day taken from TIFF bytes, either an EXIF body or a whole TIFF
 * file. Both readers open the structure first, return empty metadata when that fails, and share
 * the same two helpers; the file reader also merges in the XMP packet. Rating and date are looked
 * up separately, so one may be missing while the other is returned.
 */
#include "core/exif_metadata.h"

#include "core/metadata_values.h"
#include "core/tiff_structure.h"
#include "core/xmp_metadata.h"

namespace quorvane {

namespace {

std::optional<int> rating_of(const TiffStructure& tiff) {
    const size_t ifd0 = tiff.first_ifd();
    if (const auto entry = tiff.find(ifd0, kRatingTag)) {
        if (const std::optional<int64_t> value = tiff.integer(*entry)) {
            // Some tools write the rejection as an unsigned SHORT.
            const int64_t stars = entry->type == tiff_type::kShort && *value == 0xFFFF ? kRejected : *value;
            // An unsigned 0xFFFF arrives as 65535 and must become kRejected before the range is
            // judged. A value refused here falls through to the percentage.
            if (const std::optional<int> rating = stars_from_count(stars)) return rating;
        }
    }
    if (const auto entry = tiff.find(ifd0, kRatingPercentTag))
        if (const std::optional<int64_t> value = tiff.integer(*entry)) return stars_from_percent(*value);
    return std::nullopt;
}

std::optional<CalendarDate> taken_of(const TiffStructure& tiff) {
    const std::optional<size_t> exif = tiff.sub_ifd(tiff.first_ifd(), kExifIfdPointer);
    if (!exif) return std::nullopt;
    // The digitized date is tried also when the original one is present but its text is no valid
    // date.
    for (const uint16_t tag : {kDateTimeOriginalTag, kDateTimeDigitizedTag})
        if (const auto entry = tiff.find(*exif, tag))
            if (const auto text = tiff.ascii(*entry))
                if (const auto date = date_from_timestamp(*text)) return date;
    return std::nullopt;
}

}  // namespace

PictureMetadata read_exif_metadata(std::span<const uint8_t> tiff) {
    const std::optional<TiffStructure> structure = TiffStructure::open(tiff);
    if (!structure) return {};
    return {rating_of(*structure), taken_of(*structure)};
}

PictureMetadata read_tiff_file_metadata(std::span<const uint8_t> tiff) {
    const std::optional<TiffStructure> structure = TiffStructure::open(tiff);
    if (!structure) return {};
    // Stays empty without a packet, leaving EXIF's values to stand alone.
    PictureMetadata xmp;
    if (const auto entry = structure->find(structure->first_ifd(), kXmpTag))
        if (const auto packet = structure->bytes(*entry))
            xmp = read_xmp_metadata({reinterpret_cast<const char*>(packet->data()), packet->size()});
    return combine_metadata({rating_of(*structure), taken_of(*structure)}, xmp);
}

bool looks_like_tiff(std::span<const uint8_t> data) { return TiffStructure::open(data).has_value(); }

}  // namespace quorvane
