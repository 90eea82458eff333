#include "core/frame.h"

#include <algorithm>
#include <cstring>

namespace quorvane {

void fill_rect(const FrameView& frame, int x, int y, int w, int h, Pixel colour) {
    if (frame.empty() || w <= 0 || h <= 0) return;
    const long long x0 = std::max<long long>(x, 0);
    const long long y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, frame.width);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, frame.height);
    if (x0 >= x1 || y0 >= y1) return;
    for (long long row = y0; row < y1; ++row) {
        Pixel* p = frame.row(static_cast<int>(row));
        std::fill(p + x0, p + x1, colour);
    }
}

void copy_rect(const FrameView& dst, int x, int y, int w, int h, const FrameView& src, int sx,
               int sy) {
    if (dst.empty() || src.empty() || w <= 0 || h <= 0) return;
    // Work in 64 bits: callers may pass rectangles far beyond either surface.
    long long dx0 = x, dy0 = y, sx0 = sx, sy0 = sy, cw = w, ch = h;
    auto clip_start = [](long long& d, long long& s, long long& len) {
        const long long shift = std::max({0LL, -d, -s});
        d += shift;
        s += shift;
        len -= shift;
    };
    clip_start(dx0, sx0, cw);
    clip_start(dy0, sy0, ch);
    cw = std::min({cw, dst.width - dx0, src.width - sx0});
    ch = std::min({ch, dst.height - dy0, src.height - sy0});
    if (cw <= 0 || ch <= 0) return;

    const size_t bytes = static_cast<size_t>(cw) * sizeof(Pixel);
    const bool bottom_up = src.pixels == dst.pixels && dy0 > sy0;
    for (long long i = 0; i < ch; ++i) {
        const long long r = bottom_up ? ch - 1 - i : i;
        std::memmove(dst.row(static_cast<int>(dy0 + r)) + dx0,
                     src.row(static_cast<int>(sy0 + r)) + sx0, bytes);
    }
}

}  // namespace quorvane
