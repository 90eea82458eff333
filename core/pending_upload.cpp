/*
 * Grows one rectangle around the drawn pieces and weighs, before a piece is drawn, how many
 * undrawn pixels joining it would add.
 */
#include "core/pending_upload.h"

#include <algorithm>

namespace quorvane {

namespace {
// Widened before multiplying, so a large product does not overflow int.
int64_t area(int x0, int y0, int x1, int y1) {
    return x0 < x1 && y0 < y1 ? int64_t{x1 - x0} * (y1 - y0) : 0;
}
}  // namespace

bool PendingUpload::send_first(const CopyRect& r) const {
    if (empty() || r.w <= 0 || r.h <= 0) return false;
    const int64_t joined = area(std::min(x0_, r.x), std::min(y0_, r.y), std::max(x1_, r.x + r.w),
                                std::max(y1_, r.y + r.h));
    // What one upload of both would carry beyond the two rectangles themselves.
    const int64_t needless = joined - area(x0_, y0_, x1_, y1_) - int64_t{r.w} * r.h;
    // Pieces of 100 x 100 at (0, 0) and (1900, 1900) join to 4,000,000 pixels, 3,980,000 of them
    // needless: true. Overlap is subtracted twice, which only lowers the figure.
    return needless > kWorthARoundTrip;
}

void PendingUpload::add(const CopyRect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (empty()) {
        x0_ = r.x;
        y0_ = r.y;
        x1_ = r.x + r.w;
        y1_ = r.y + r.h;
        return;
    }
    x0_ = std::min(x0_, r.x);
    y0_ = std::min(y0_, r.y);
    x1_ = std::max(x1_, r.x + r.w);
    y1_ = std::max(y1_, r.y + r.h);
}

}  // namespace quorvane
