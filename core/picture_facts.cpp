/*
 * Finds a JPEG's size and orientation from its leading segments, without decoding it.
 * read_jpeg_facts() walks from marker to marker until the scan, the end or the first damaged
 * segment, and returns what it has found by then. The first Exif segment goes to
 * read_tiff_orientation(), which searches one directory through a TiffReader and answers upright
 * whenever the value is missing or malformed.
 */
#include "core/picture_facts.h"

#include <cstddef>

namespace quorvane {
namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;

// Bounds-checked reads in the TIFF structure's own byte order.
class TiffReader {
public:
    TiffReader(std::span<const uint8_t> data, bool big_endian) : data_(data), big_(big_endian) {}
    // Subtracts only once the offset is known to be inside, so nothing wraps: in 10 bytes, has(8,
    // 4) compares 4 with 2 and fails. u16() and u32() do no check themselves; callers must make it
    // first.
    bool has(size_t offset, size_t length) const {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    uint16_t u16(size_t at) const {
        return big_ ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1])
                    : static_cast<uint16_t>(data_[at + 1] << 8 | data_[at]);
    }
    uint32_t u32(size_t at) const {
        const uint32_t hi = u16(big_ ? at : at + 2), lo = u16(big_ ? at + 2 : at);
        return hi << 16 | lo;
    }

private:
    std::span<const uint8_t> data_;
    bool big_;
};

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
    // The header is 8 bytes, which covers the reads up to offset 7 below.
    if (tiff.size() < 8) return kUpright;
    bool big_endian;
    if (tiff[0] == 'I' && tiff[1] == 'I') big_endian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M') big_endian = true;
    else return kUpright;
    const TiffReader r(tiff, big_endian);
    if (r.u16(2) != 42) return kUpright;
    const size_t ifd = r.u32(4);
    if (!r.has(ifd, 2)) return kUpright;
    const size_t count = r.u16(ifd);
    for (size_t i = 0; i < count; ++i) {
        // Entries of 12 bytes follow the two-byte count, so the third starts at ifd + 26. Within
        // one, the tag is at 0, the type at 2, the count at 4 and the value at 8.
        const size_t entry = ifd + 2 + 12 * i;
        if (!r.has(entry, 12)) break;
        if (r.u16(entry) != kOrientationTag) continue;
        const uint16_t type = r.u16(entry + 2);
        if (r.u32(entry + 4) != 1) return kUpright;
        // A value this short sits in the entry itself, at the start of its value field.
        const uint32_t value = type == kTypeShort  ? r.u16(entry + 8)
                               : type == kTypeLong ? r.u32(entry + 8)
                                                   : 0;
        // The type matters in big-endian files: a short 6 is stored as 00 06 00 00, which read as
        // a long would be 393216 and be refused.
        return valid_orientation(value) ? static_cast<int>(value) : kUpright;
    }
    return kUpright;
}

bool looks_like_jpeg(std::span<const uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

JpegFacts read_jpeg_facts(std::span<const uint8_t> data) {
    JpegFacts facts;
    if (!looks_like_jpeg(data)) return facts;
    facts.is_jpeg = true;
    bool orientation_found = false;
    size_t at = 2;
    while (at < data.size()) {
        if (data[at] != 0xFF) return facts;  // not a marker where one must be
        while (at < data.size() && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= data.size()) return facts;
        const uint8_t marker = data[at++];
        if (stands_alone(marker)) continue;
        // Scan data has no length to skip by, so the walk ends here.
        if (marker == 0xD9 || marker == 0xDA) return facts;  // end of image, start of scan
        if (data.size() - at < 2) return facts;
        const size_t length = static_cast<size_t>(data[at] << 8 | data[at + 1]);
        // The length counts its own two bytes, so 2 means an empty body and less would make the
        // subtraction below wrap.
        if (length < 2 || length > data.size() - at) return facts;
        const std::span<const uint8_t> body = data.subspan(at + 2, length - 2);
        if (is_frame_header(marker) && body.size() >= 5 && facts.width == 0) {
            // body[0] is the sample precision; then 0B B8 0F A0 gives height 3000 and width 4000.
            facts.height = body[1] << 8 | body[2];
            facts.width = body[3] << 8 | body[4];
            if (facts.height == 0) facts.width = 0;  // height given later (DNL): unknown
        } else if (marker == 0xE1 && !orientation_found && body.size() >= 6 && body[0] == 'E' &&
                   body[1] == 'x' && body[2] == 'i' && body[3] == 'f' && body[4] == 0 &&
                   body[5] == 0) {
            // Set whatever the segment yields, so a later Exif segment cannot override the first.
            orientation_found = true;
            facts.orientation = read_tiff_orientation(body.subspan(6));
        }
        // at still points to the length field, so this lands on the next marker.
        at += length;
    }
    return facts;
}

}  // namespace quorvane
