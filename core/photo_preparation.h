#pragma once
// A photograph from the user's folder made ready to be composed: decoded (a large JPEG at
// a reduced size, never below the size it is shown at), turned upright, with the upright
// size of the whole picture kept for the placement, which places every photograph by its
// true size whatever size it was decoded at.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/frame.h"
#include "core/orientation.h"

namespace quorvane {

// Files larger than this are not read: no photograph within the decoder's pixel limit
// needs more.
inline constexpr long long kMaxPictureFileBytes = 256LL * 1024 * 1024;

// Where and how the picture will be shown.
struct ShowTarget {
    int screen_width = 0;
    int screen_height = 0;
    int32_t scale = 100;
    bool enlarge = false;
    bool quantize = false;  // a display of 8 bits per pixel or fewer
};

struct PreparedPicture {
    Frame pixels;      // upright, possibly reduced
    PictureSize full;  // the upright size of the whole picture, for the placement
};

// The size at which a picture of the given upright size is shown on the target.
PictureSize shown_size(PictureSize upright, const ShowTarget& target);

// Decodes a JPEG for the target; raises PlatformError("JPEG error #n") when it cannot.
void prepare_jpeg(std::span<const uint8_t> data, const ShowTarget& target, PreparedPicture& out);

// Turns a decoded picture upright into `out` (the picture is moved, not copied, when it
// already stands upright).
void set_upright(Frame&& stored, int orientation, PictureSize full_stored, PreparedPicture& out);

}  // namespace quorvane
