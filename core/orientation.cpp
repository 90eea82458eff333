#include "core/orientation.h"

#include <algorithm>
#include <cstddef>

namespace quorvane {
namespace {

// For every upright pixel (x, y), the stored pixel it comes from is
//   stored(ox + x * dxx + y * dxy,  oy + x * dyx + y * dyy)
// with the steps of the orientation. Worked out from the EXIF meaning of each value: where
// the stored picture's first row and first column belong on the upright screen.
struct Mapping {
    int ox, oy;
    int dxx, dxy;  // stored x per upright x, per upright y
    int dyx, dyy;  // stored y per upright x, per upright y
};

Mapping mapping_for(int orientation, int w, int h) {
    switch (orientation) {
        case 2: return {w - 1, 0, -1, 0, 0, 1};           // first column on the right
        case 3: return {w - 1, h - 1, -1, 0, 0, -1};      // half a turn
        case 4: return {0, h - 1, 1, 0, 0, -1};           // first row at the bottom
        case 5: return {0, 0, 0, 1, 1, 0};                // first row on the left, column on top
        case 6: return {0, h - 1, 0, 1, -1, 0};           // first row on the right, column on top
        case 7: return {w - 1, h - 1, 0, -1, -1, 0};      // first row on the right, column at the bottom
        case 8: return {w - 1, 0, 0, -1, 1, 0};           // first row on the left, column at the bottom
        default: return {0, 0, 1, 0, 0, 1};
    }
}

}  // namespace

void make_upright(const FrameView& stored, int orientation, Frame& upright) {
    const PictureSize size = upright_size({stored.width, stored.height}, orientation);
    if (stored.empty()) {
        upright.resize(0, 0);
        return;
    }
    if (upright.width() != size.width || upright.height() != size.height)
        upright.resize(size.width, size.height);
    const FrameView out = upright.view();
    const Mapping m = mapping_for(orientation, stored.width, stored.height);
    const std::ptrdiff_t stride = stored.stride;
    // Steps through the stored pixels, in pixels of memory.
    const std::ptrdiff_t step_x = m.dxx + m.dyx * stride;  // per upright column
    const std::ptrdiff_t step_y = m.dxy + m.dyy * stride;  // per upright row
    const Pixel* origin = stored.pixels + m.ox + static_cast<std::ptrdiff_t>(m.oy) * stride;
    // Tiles keep both the rows read and the rows written in the cache when a quarter
    // turn makes the stored picture be read down its columns.
    constexpr int kTile = 64;
    for (int ty = 0; ty < out.height; ty += kTile) {
        const int y_end = std::min(out.height, ty + kTile);
        for (int tx = 0; tx < out.width; tx += kTile) {
            const int x_end = std::min(out.width, tx + kTile);
            for (int y = ty; y < y_end; ++y) {
                Pixel* row = out.row(y);
                const Pixel* in = origin + step_y * y + step_x * tx;
                for (int x = tx; x < x_end; ++x, in += step_x) row[x] = *in;
            }
        }
    }
}

}  // namespace quorvane
