#pragma once
// Which reduced size a large JPEG is decoded at: libjpeg-turbo can decode at 1/2, 1/4 or
// 1/8 of the stored size almost for the price of the smaller picture. We take the largest
// reduction whose picture still covers the size the photograph is shown at, so that the
// area-averaging stretch always shrinks (never enlarges) what the screen shows.
#include "core/orientation.h"

namespace quorvane {

// The denominator (1, 2, 4 or 8) for a picture stored at `stored` that is shown at
// `shown` (both in the stored orientation). The library rounds reduced sizes up.
int jpeg_reduction(PictureSize stored, PictureSize shown);

}  // namespace quorvane
