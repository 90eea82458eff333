#pragma once
// A picture file's rating and the day it was taken (core/picture_metadata.h), read on the
// own photographs' worker: a JPEG, a TIFF and a PNG from the head of the file by our own
// readers, any other format (and what those do not hold in their head) through the
// imaging component's metadata query reader; then an XMP sidecar
// beside the file ("photo.jpg.xmp", else "photo.xmp", see core/metadata_values.h), whose
// rating counts over the file's own. A file that is only online (core/cloud_files.h) is
// never opened, nor is such a sidecar. Never raises: what cannot be read is not there.
#include <string>

#include "core/picture_metadata.h"

namespace quorvane::win {

PictureMetadata read_picture_metadata(const std::string& path);

}  // namespace quorvane::win
