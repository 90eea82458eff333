#include "core/picture_facts.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/exif_metadata.h"
#include "core/metadata_values.h"
#include "core/tiff_structure.h"
#include "core/xmp_metadata.h"

namespace quorvane {
namespace {

constexpr uint16_t kOrientationTag = 0x0112;

bool valid_orientation(uint32_t value) { return value >= 1 && value <= 8; }

// Start-of-frame markers carry the picture's size: C0..CF except DHT (C4), JPG (C8) and
// DAC (CC).
bool is_frame_header(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}
// Markers without a length: TEM, the restart markers and SOI.
bool stands_alone(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

}  // namespace

int read_tiff_orientation(std::span<const uint8_t> tiff) {
    const std::optional<TiffStructure> structure = TiffStructure::open(tiff);
    if (!structure) return kUpright;
    const std::optional<TiffEntry> entry = structure->find(structure->first_ifd(), kOrientationTag);
    if (!entry || entry->count != 1) return kUpright;
    if (entry->type != tiff_type::kShort && entry->type != tiff_type::kLong) return kUpright;
    const std::optional<int64_t> value = structure->integer(*entry);
    return value && valid_orientation(static_cast<uint32_t>(*value)) ? static_cast<int>(*value) : kUpright;
}

bool looks_like_jpeg(std::span<const uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

namespace {

bool begins_with(std::span<const uint8_t> body, std::string_view signature) {
    return body.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), body.begin(),
                      [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

constexpr std::string_view kExifSignature{"Exif\0\0", 6};

// What the APP segments say, gathered while the markers are walked.
struct Records {
    bool exif_read = false;
    bool xmp_read = false;
    PictureMetadata exif;
    PictureMetadata xmp;
};

void read_app1(std::span<const uint8_t> body, JpegFacts& facts, Records& records) {
    // Only the first segment of each kind counts, as for the decoders that show the file.
    if (!records.exif_read && begins_with(body, kExifSignature)) {
        records.exif_read = true;
        const std::span<const uint8_t> tiff = body.subspan(kExifSignature.size());
        facts.orientation = read_tiff_orientation(tiff);
        records.exif = read_exif_metadata(tiff);
    } else if (!records.xmp_read && begins_with(body, kXmpSegmentSignature)) {
        records.xmp_read = true;
        const std::span<const uint8_t> packet = body.subspan(kXmpSegmentSignature.size());
        records.xmp = read_xmp_metadata({reinterpret_cast<const char*>(packet.data()), packet.size()});
    }
}

// Walks the markers from the start of the image; true when it reached the first scan or
// the end of the image, false when the bytes ran out or stopped making sense before.
bool walk_headers(std::span<const uint8_t> data, JpegFacts& facts, Records& records) {
    size_t at = 2;
    while (at < data.size()) {
        if (data[at] != 0xFF) return false;  // not a marker where one must be
        while (at < data.size() && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= data.size()) return false;
        const uint8_t marker = data[at++];
        if (stands_alone(marker)) continue;
        if (marker == 0xD9 || marker == 0xDA) return true;  // end of image, start of scan
        if (data.size() - at < 2) return false;
        const size_t length = static_cast<size_t>(data[at] << 8 | data[at + 1]);
        if (length < 2 || length > data.size() - at) return false;
        const std::span<const uint8_t> body = data.subspan(at + 2, length - 2);
        if (is_frame_header(marker) && body.size() >= 5 && facts.width == 0) {
            facts.height = body[1] << 8 | body[2];
            facts.width = body[3] << 8 | body[4];
            if (facts.height == 0) facts.width = 0;  // height given later (DNL): unknown
        } else if (marker == 0xE1) {
            read_app1(body, facts, records);
        }
        at += length;
    }
    return false;
}

}  // namespace

JpegFacts read_jpeg_facts(std::span<const uint8_t> data) {
    JpegFacts facts;
    if (!looks_like_jpeg(data)) return facts;
    facts.is_jpeg = true;
    Records records;
    facts.headers_complete = walk_headers(data, facts, records);
    facts.metadata = combine_metadata(records.exif, records.xmp);
    return facts;
}

}  // namespace quorvane
