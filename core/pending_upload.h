#pragma once
// What has been drawn on a window since the drawing last went to the display, kept as the
// one rectangle around it all: that is how the display receives it when the system holds
// a window's drawing in a surface of its own and uploads the rectangle around everything
// drawn there at once (Wine does, each time the thread waits). Pieces drawn far apart,
// such as four blocks sliding in from the corners, then carry along everything between
// them, on a large screen many times what changed. Sending what is pending before such a
// piece costs one more round trip, which is worth it once the upload would otherwise
// carry more than a couple of megapixels that nobody drew.
#include <cstdint>

#include "core/window_sync.h"

namespace quorvane {

class PendingUpload {
public:
    // Pixels that may be uploaded needlessly rather than pay one more round trip.
    static constexpr int64_t kWorthARoundTrip = int64_t{1} << 21;

    // Whether what is pending should go to the display before `r` is drawn.
    bool send_first(const CopyRect& r) const;
    // `r` has been drawn.
    void add(const CopyRect& r);
    // What was pending has gone to the display.
    void clear() { x0_ = y0_ = x1_ = y1_ = 0; }
    bool empty() const { return x0_ >= x1_ || y0_ >= y1_; }

private:
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // [x0, x1) x [y0, y1)
};

}  // namespace quorvane
