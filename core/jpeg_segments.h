#pragma once
// Walking a JPEG file's marker segments from its start up to the first scan (where the
// picture's data begins): each segment's marker and body, checked against the bytes there
// are. Fill bytes and markers without a length are stepped over; the walk ends quietly at
// anything that is not a marker where one must be.
#include <cstdint>
#include <functional>
#include <span>

namespace quorvane {

// Called for each segment in file order; returning false ends the walk.
using JpegSegmentVisitor = std::function<bool(uint8_t marker, std::span<const uint8_t> body)>;

// Nothing is visited unless the bytes begin with the start-of-image marker. True when the
// walk reached the first scan (or the end of the image): every header was there to read;
// false when the bytes ran out or stopped making sense before, or the visitor ended it.
bool for_each_jpeg_segment(std::span<const uint8_t> data, const JpegSegmentVisitor& visit);

// The body of a segment begins with this signature, NUL included ("Exif\0", "ICC_PROFILE\0").
bool segment_begins_with(std::span<const uint8_t> body, std::span<const uint8_t> signature);

}  // namespace quorvane
