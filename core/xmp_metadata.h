#pragma once
// The rating and the day taken as an XMP packet records them (the XML that photo managers
// write into a JPEG's APP1 segment or into a sidecar file): xmp:Rating (stars, -1
// rejected), else MicrosoftPhoto:Rating (a percentage, as Windows writes it); and
// exif:DateTimeOriginal, else photoshop:DateCreated. Each may stand as an attribute of a
// description or as an element of its own. The prefixes are those the packet binds to
// the properties' namespaces (older packets call xmp "xap"); a packet that binds none uses
// the usual ones. Any text is accepted; what is not there or not valid is left out.
#include <string_view>

#include "core/picture_metadata.h"

namespace quorvane {

// What begins the body of a JPEG APP1 segment that holds an XMP packet, its NUL included.
inline constexpr std::string_view kXmpSegmentSignature{"http://ns.adobe.com/xap/1.0/\0", 29};

PictureMetadata read_xmp_metadata(std::string_view packet);

}  // namespace quorvane
