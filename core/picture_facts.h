#pragma once
// What a photograph file says about itself before it is decoded: for a JPEG, its stored
// size (from the frame header) and its EXIF orientation (from the APP1 "Exif" segment),
// read by walking the markers up to the first scan. Any bytes are accepted: what cannot
// be read is reported as unknown (size 0) or upright (orientation 1).
#include <cstdint>
#include <span>

#include "core/exif_colour.h"

namespace quorvane {

// EXIF orientation: 1 upright, 2 mirrored left-right, 3 turned half round, 4 mirrored
// top-bottom, 5 transposed, 6 to be turned a quarter clockwise, 7 transversed, 8 to be
// turned a quarter counter-clockwise.
inline constexpr int kUpright = 1;

struct JpegFacts {
    bool is_jpeg = false;  // starts with the start-of-image marker
    int width = 0;         // the stored size; 0 when no frame header was found
    int height = 0;
    int orientation = kUpright;
    ExifColour exif_colour = ExifColour::Unstated;  // what the EXIF says of its colours
};

// Whether the bytes begin like a JPEG file (start of image, then another marker).
bool looks_like_jpeg(std::span<const uint8_t> data);

JpegFacts read_jpeg_facts(std::span<const uint8_t> data);

// The orientation tag (0x0112) of IFD0 in a TIFF structure (the body of an EXIF segment
// after "Exif\0\0"): 1..8, or 1 when it is missing or not a valid value.
int read_tiff_orientation(std::span<const uint8_t> tiff);

// The TIFF structure inside an APP1 segment's body that begins "Exif\0\0"; empty otherwise.
std::span<const uint8_t> exif_tiff(std::span<const uint8_t> body);

}  // namespace quorvane
