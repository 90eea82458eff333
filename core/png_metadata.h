#pragma once
// The rating and the day taken of a PNG file: the XMP packet photo managers write into an
// uncompressed iTXt chunk with the keyword "XML:com.adobe.xmp" (core/xmp_metadata.h).
// Any bytes are accepted; a compressed packet or one cut off is not read.
#include <cstdint>
#include <span>

#include "core/picture_metadata.h"

namespace quorvane {

bool looks_like_png(std::span<const uint8_t> data);
PictureMetadata read_png_metadata(std::span<const uint8_t> png);

}  // namespace quorvane
