// Kinds 9 and 4: the new picture moves into place over the old one. Each loop tests its
// condition before its first step, and the pump comes after the step's copies.
#include "saver/transitions/transitions.h"

#include "core/rounding.h"

namespace quorvane {

// Kind 9: the top H - y rows of the frame are placed with their top at row y, y rising
// one row per step from H (an empty copy) to 0 (the whole frame in place).
void slide_up(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    for (int y = H; y > -1;) {
        target.copy(0, y, W, H - y, 0, 0);
        y -= 1;
        target.pump();
        if (y % 10 == 0) target.sleep(1);
    }
}

// Kind 4: the frame's four quarters start beyond their corners and slide diagonally home,
// the horizontal offset shrinking by one pixel per step. The vertical offset starts at a
// full quarter's height and from the second step on is tied to the horizontal one at
// 3 : 4, so on screens other than 4 : 3 it jumps once after the first step.
void quarter_slide(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    const int32_t rw = nearest(static_cast<Extended>(W) * 0.5L);
    const int32_t rh = nearest(static_cast<Extended>(H) * 0.5L);
    int32_t dx = -rw;
    int32_t dy = -rh;
    while (dx < 1) {
        target.copy(dx, dy, rw, rh, 0, 0);                 // top left
        target.copy(rw - dx, dy, rw, rh, rw, 0);           // top right
        target.copy(dx, rh - dy, rw, rh, 0, rh);           // bottom left
        target.copy(rw - dx, rh - dy, rw, rh, rw, rh);     // bottom right
        dx += 1;
        dy = nearest(static_cast<Extended>(dx) * 0.75L);
        target.pump();
        if (dx % 10 == 0) target.sleep(1);
    }
    // With an odd width or height, half of it rounded can fall one pixel short, leaving
    // the last column or row with a trail of the sliding quarters; one copy of the whole
    // frame closes that gap (even sizes need and get nothing).
    if (W % 2 != 0 || H % 2 != 0) target.copy(0, 0, W, H);
}

}  // namespace quorvane
