#pragma once
// The rating and the day taken as EXIF records them, in a TIFF structure (the body of a
// JPEG's APP1 "Exif" segment after "Exif\0\0", or a TIFF file's own): Windows' Rating
// (0x4746, stars) and RatingPercent (0x4749) in IFD0, and DateTimeOriginal (0x9003), else
// DateTimeDigitized (0x9004), in the EXIF sub-IFD. Any bytes are accepted; what is not
// there or not valid is left out.
#include <cstdint>
#include <span>

#include "core/picture_metadata.h"

namespace quorvane {

inline constexpr uint16_t kRatingTag = 0x4746;
inline constexpr uint16_t kRatingPercentTag = 0x4749;
inline constexpr uint16_t kDateTimeOriginalTag = 0x9003;
inline constexpr uint16_t kDateTimeDigitizedTag = 0x9004;

// The stars come from Rating; from RatingPercent only when Rating is missing or invalid.
// A rejected picture's Rating is -1, written as a signed SHORT or as 0xFFFF.
PictureMetadata read_exif_metadata(std::span<const uint8_t> tiff);

// A TIFF file's own: its EXIF as above, and the XMP packet it carries in IFD0 (tag 700),
// whose rating counts over EXIF's (core/metadata_values.h).
inline constexpr uint16_t kXmpTag = 0x02BC;
PictureMetadata read_tiff_file_metadata(std::span<const uint8_t> tiff);
bool looks_like_tiff(std::span<const uint8_t> data);

}  // namespace quorvane
