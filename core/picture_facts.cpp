/*
 * Reads a JPEG's size, orientation, colour statement and metadata from its header segments,
 * without decoding any pixels. read_jpeg_facts walks the segments once and hands the Exif body,
 * stripped of its signature, to the TIFF readers and the XMP packet to its own reader. Whatever is
 * absent or malformed leaves the defaults in place.
 */
#include "core/picture_facts.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/exif_metadata.h"
#include "core/jpeg_segments.h"
#include "core/metadata_values.h"
#include "core/tiff_structure.h"
#include "core/xmp_metadata.h"

namespace quorvane {
namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint8_t kExifSignature[] = {'E', 'x', 'i', 'f', 0, 0};

bool valid_orientation(uint32_t value) { return value >= 1 && value <= 8; }

// Start-of-frame markers carry the picture's size: C0..CF except DHT (C4), JPG (C8) and
// DAC (CC).
bool is_frame_header(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

int read_tiff_orientation(std::span<const uint8_t> tiff) {
    const std::optional<TiffStructure> structure = TiffStructure::open(tiff);
    if (!structure) return kUpright;
    const std::optional<TiffEntry> entry = structure->find(structure->first_ifd(), kOrientationTag);
    // A single SHORT or LONG is accepted; any other count or type counts as upright rather than
    // being interpreted.
    if (!entry || entry->count != 1) return kUpright;
    if (entry->type != tiff_type::kShort && entry->type != tiff_type::kLong) return kUpright;
    const std::optional<int64_t> value = structure->integer(*entry);
    return value && valid_orientation(static_cast<uint32_t>(*value)) ? static_cast<int>(*value) : kUpright;
}

std::span<const uint8_t> exif_tiff(std::span<const uint8_t> body) {
    return segment_begins_with(body, kExifSignature) ? body.subspan(sizeof kExifSignature) : std::span<const uint8_t>{};
}

bool looks_like_jpeg(std::span<const uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

JpegFacts read_jpeg_facts(std::span<const uint8_t> data) {
    JpegFacts facts;
    if (!looks_like_jpeg(data)) return facts;
    facts.is_jpeg = true;
    // Only the first segment of each kind counts, as for the decoders that show the file.
    bool exif_found = false, xmp_found = false;
    PictureMetadata exif, xmp;
    const auto xmp_signature = std::span(reinterpret_cast<const uint8_t*>(kXmpSegmentSignature.data()),
                                         kXmpSegmentSignature.size());
    facts.headers_complete = for_each_jpeg_segment(data, [&](uint8_t marker, std::span<const uint8_t> body) {
        if (is_frame_header(marker) && body.size() >= 5 && facts.width == 0) {
            // The body starts with one byte of sample precision, then height and width, high byte
            // first: 0B B8 0F A0 gives height 3000 and width 4000.
            facts.height = body[1] << 8 | body[2];
            facts.width = body[3] << 8 | body[4];
            // Width 0 also marks the size as not yet found, so a later frame header can still
            // supply it.
            if (facts.height == 0) facts.width = 0;  // height given later (DNL): unknown
        } else if (marker == 0xE1 && !exif_found && segment_begins_with(body, kExifSignature)) {
            // Set before the contents are read, so a damaged first segment still keeps later ones
            // from being used.
            exif_found = true;
            const std::span<const uint8_t> tiff = exif_tiff(body);
            facts.orientation = read_tiff_orientation(tiff);
            facts.exif_colour = read_exif_colour(tiff);
            exif = read_exif_metadata(tiff);
        } else if (marker == 0xE1 && !xmp_found && segment_begins_with(body, xmp_signature)) {
            xmp_found = true;
            const std::span<const uint8_t> packet = body.subspan(kXmpSegmentSignature.size());
            xmp = read_xmp_metadata({reinterpret_cast<const char*>(packet.data()), packet.size()});
        }
        return true;
    });
    // Combined after the walk, because the Exif and XMP segments may come in either order.
    facts.metadata = combine_metadata(exif, xmp);
    return facts;
}

}  // namespace quorvane
