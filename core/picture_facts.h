#pragma once
// What a photograph file says about itself before it is decoded: for a JPEG, its stored
// size (from the frame header), its EXIF orientation (from the APP1 "Exif" segment) and
// its rating and day taken (from that segment and the APP1 XMP packet), read by walking
// the markers up to the first scan. Any bytes are accepted: what cannot be read is
// reported as unknown (size 0, no metadata) or upright (orientation 1).
#include <cstdint>
#include <span>

#include "core/exif_colour.h"
#include "core/picture_metadata.h"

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
    // The rating from the XMP packet where it has one, else from EXIF; the day taken
    // from EXIF where it has one, else from the XMP packet (core/metadata_values.h).
    PictureMetadata metadata;
    // The walk reached the first scan (or the end of the image): every header was read.
    // When it is false for the beginning of a file, more of it may tell more.
    bool headers_complete = false;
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
