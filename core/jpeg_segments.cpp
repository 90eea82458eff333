#include "core/jpeg_segments.h"

#include <algorithm>
#include <cstddef>

namespace quorvane {
namespace {

// Markers without a length: TEM, the restart markers and SOI.
bool stands_alone(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

}  // namespace

bool segment_begins_with(std::span<const uint8_t> body, std::span<const uint8_t> signature) {
    return body.size() >= signature.size() && std::equal(signature.begin(), signature.end(), body.begin());
}

bool for_each_jpeg_segment(std::span<const uint8_t> data, const JpegSegmentVisitor& visit) {
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8) return false;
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
        if (!visit(marker, data.subspan(at + 2, length - 2))) return false;
        at += length;
    }
    return false;
}

}  // namespace quorvane
