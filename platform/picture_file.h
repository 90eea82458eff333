#pragma once
// Photographs from files: read with long and Unicode paths and a size cap, as a stream
// (never whole in memory), JPEGs decoded by our own decoder (reduced and turned upright,
// see core/photo_preparation.h), every other format, and a JPEG our decoder refuses for
// its kind, by the system's imaging component (WIC): PNG, BMP, GIF, TIFF and whatever
// codecs the system has (HEIC, WebP, ...), at the codec's own reduction where it has
// one, kept at the size shown and turned upright by the orientation it reports.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/folder_walk.h"
#include "core/own_photos.h"

namespace quorvane::win {

// The file name extensions of the pictures we can show: JPEG's and those of every decoder
// the imaging component has.
PictureExtensions picture_extensions();

// Reads and prepares one picture file for the target; raises PlatformError when it
// cannot. The thread must have COM set up (multithreaded) for formats other than JPEG.
void load_picture_file(const std::string& path, const ShowTarget& target, PreparedPicture& out);

// The upright size of the picture in a file, from its header where it can (a JPEG's frame
// header and EXIF orientation), else as the imaging component reports it; raises as
// load_picture_file does.
PictureSize measure_picture_file(const std::string& path);

// The loader the own-photographs source runs on its worker thread. Defined in a file of
// its own (picture_loader.cpp), so that a test's program can link a double in its place.
std::unique_ptr<PictureLoader> make_picture_loader();

}  // namespace quorvane::win
