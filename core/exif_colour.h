#pragma once
// What a photograph's EXIF says of its colours: the ColorSpace tag (0xA001) of the EXIF
// IFD, 1 for sRGB or 0xFFFF for "uncalibrated", and, for an uncalibrated one, the
// interoperability index (tag 0x0001 of the interoperability IFD): "R03" is what cameras
// write in their Adobe RGB mode (DCF's option file), "R98" their sRGB.
#include <cstdint>
#include <span>

namespace quorvane {

enum class ExifColour {
    Unstated,      // no EXIF, or no colour space in it
    Srgb,          // ColorSpace 1
    Uncalibrated,  // ColorSpace 0xFFFF without the Adobe RGB index
    AdobeRgb,      // ColorSpace 0xFFFF with the interoperability index "R03"
};

// From a TIFF structure (the EXIF segment's body after "Exif\0\0").
ExifColour read_exif_colour(std::span<const uint8_t> tiff);

}  // namespace quorvane
