#pragma once
// A frame of random pixels for the stretch's tests, the same for the same seed.
#include <cstdint>
#include <random>

#include "core/frame.h"

namespace quorvane {

inline Frame random_frame(int w, int h, uint32_t seed) {
    std::mt19937 generator(seed);
    Frame f(w, h);
    FrameView v = f.view();
    // The X byte is random too: no path may let it leak into the colours.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.at(x, y) = static_cast<Pixel>(generator());
    return f;
}

}  // namespace quorvane
