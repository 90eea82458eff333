/*
 * Fills and copies rectangles after clipping them to their surfaces in 64 bits, so that far-off
 * coordinates cannot overflow. Fills may use streaming stores; copies go row by row.
 */
#include "core/frame.h"

#include <algorithm>
#include <cstring>

#include "core/frame_stores.h"

namespace quorvane {

void fill_rect(const FrameView& frame, int x, int y, int w, int h, Pixel colour) {
    if (frame.empty() || w <= 0 || h <= 0) return;
    const long long x0 = std::max<long long>(x, 0);
    const long long y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, frame.width);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, frame.height);
    if (x0 >= x1 || y0 >= y1) return;
    // Decided once, by the size of the whole frame and not of the rectangle, so all rows are
    // written the same way and one finish_streaming after the last is enough.
    const bool streamed = streams_writes(frame);
    for (long long row = y0; row < y1; ++row)
        fill_pixels(frame.row(static_cast<int>(row)) + x0, static_cast<size_t>(x1 - x0), colour,
                    streamed);
    if (streamed) finish_streaming();
}

ClippedCopy clip_copy(int x, int y, int w, int h, int sx, int sy, int dst_width, int dst_height,
                      int src_width, int src_height) {
    if (w <= 0 || h <= 0) return {};
    long long dx0 = x, dy0 = y, sx0 = sx, sy0 = sy, cw = w, ch = h;
    auto clip_start = [](long long& d, long long& s, long long& len) {
        // The larger overhang of the two starts moves both, which keeps source and destination in
        // step: d = -3, s = 2, len = 10 become 0, 5 and 7.
        const long long shift = std::max({0LL, -d, -s});
        d += shift;
        s += shift;
        len -= shift;
    };
    clip_start(dx0, sx0, cw);
    clip_start(dy0, sy0, ch);
    cw = std::min({cw, dst_width - dx0, src_width - sx0});
    ch = std::min({ch, dst_height - dy0, src_height - sy0});
    if (cw <= 0 || ch <= 0) return {};
    // Everything now lies inside both surfaces, so it fits in an int.
    return {static_cast<int>(dx0), static_cast<int>(dy0), static_cast<int>(cw),
            static_cast<int>(ch),  static_cast<int>(sx0), static_cast<int>(sy0)};
}

void copy_rect(const FrameView& dst, int x, int y, int w, int h, const FrameView& src, int sx,
               int sy) {
    if (dst.empty() || src.empty()) return;
    const ClippedCopy c = clip_copy(x, y, w, h, sx, sy, dst.width, dst.height, src.width, src.height);
    if (c.empty()) return;

    const size_t bytes = static_cast<size_t>(c.w) * sizeof(Pixel);
    // When rows move down within one frame, copying from the top would overwrite source rows not
    // yet read, so the last goes first. Overlap within a row is left to memmove.
    const bool bottom_up = src.pixels == dst.pixels && c.y > c.sy;
    for (int i = 0; i < c.h; ++i) {
        const int r = bottom_up ? c.h - 1 - i : i;
        std::memmove(dst.row(c.y + r) + c.x, src.row(c.sy + r) + c.sx, bytes);
    }
}

}  // namespace quorvane
