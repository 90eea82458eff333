/*
 * Tries the strongest reduction first and settles for full size when none still covers the shown
 * size.
 */
#include "core/jpeg_reduction.h"

namespace quorvane {

int jpeg_reduction(PictureSize stored, PictureSize shown) {
    const auto reduced = [](int size, int denominator) {
        // Rounds up: 1001 at 8 gives 126.
        return (static_cast<long long>(size) + denominator - 1) / denominator;
    };
    for (const int denominator : {8, 4, 2}) {
        if (reduced(stored.width, denominator) >= shown.width &&
            reduced(stored.height, denominator) >= shown.height)
            return denominator;
    }
    return 1;
}

}  // namespace quorvane
