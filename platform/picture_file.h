#pragma once
// Photographs from files: read with long and Unicode paths and a size cap, JPEGs decoded
// by our own decoder (reduced and turned upright, see core/photo_preparation.h), every
// other format by the system's imaging component (WIC): PNG, BMP, GIF, TIFF and whatever
// codecs the system has (HEIC, WebP, ...), turned upright by the orientation it reports.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/folder_walk.h"
#include "core/own_photos.h"

namespace quorvane::win {

// The whole file, or an exception when it cannot be read or is larger than the cap.
std::vector<uint8_t> read_picture_file(const std::string& path);

// The file name extensions of the pictures we can show: JPEG's and those of every decoder
// the imaging component has.
PictureExtensions picture_extensions();

// Reads and prepares one picture file for the target; raises PlatformError when it
// cannot. The thread must have COM set up (multithreaded) for formats other than JPEG.
void load_picture_file(const std::string& path, const ShowTarget& target, PreparedPicture& out);

// The loader the own-photographs source runs on its worker thread.
std::unique_ptr<PictureLoader> make_picture_loader();

}  // namespace quorvane::win
