#pragma once
// Turning a decoded photograph upright by its EXIF orientation (1..8, see
// picture_facts.h): mirrored, turned by half or quarter turns, or transposed.
#include "core/frame.h"

namespace quorvane {

// Orientations 5 to 8 exchange width and height.
constexpr bool swaps_axes(int orientation) { return orientation >= 5 && orientation <= 8; }

struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The upright size of a picture stored at the given size.
constexpr PictureSize upright_size(PictureSize stored, int orientation) {
    return swaps_axes(orientation) ? PictureSize{stored.height, stored.width} : stored;
}

// Writes the upright picture into `upright`, resized to the upright size. An orientation
// outside 1..8 counts as 1. `stored` and `upright` must not share pixels.
void make_upright(const FrameView& stored, int orientation, Frame& upright);

}  // namespace quorvane
