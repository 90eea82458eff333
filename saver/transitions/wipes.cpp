// Kinds 2, 7 and 8: the new picture is uncovered in place, the copied region growing
// from one edge. Each loop tests its condition before its first step, and the pump
// comes after the step's copy.
#include "saver/transitions/transitions.h"

namespace quorvane {

// Kind 2: bands from the top growing by 15 rows, with a 5 ms pause after every step.
// The last band is at least H high and may reach past the bottom edge.
void wipe_down(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    for (int y = H; y > -15;) {
        target.copy(0, 0, W, H - y);
        y -= 15;
        target.pump();
        target.sleep(5);
    }
}

// Kind 7: everything from row y downward, y rising one row per step from H (wholly
// below the screen) to -1.
void wipe_up(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    for (int y = H; y > -2;) {
        target.copy(0, y, W, H);
        y -= 1;
        target.pump();
        if (y % 10 == 0) target.sleep(1);
    }
}

// Kind 8: everything left of column x, x growing two columns per step from 0 to the
// last even value not above W.
void wipe_right(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    for (int x = 0; x < W + 1;) {
        target.copy(0, 0, x, H);
        x += 2;
        target.pump();
        if (x % 10 == 0) target.sleep(1);
    }
    // With an odd width the last step stops one column short of the right edge; one
    // copy of the whole frame closes that gap (even widths need and get nothing).
    if (W % 2 != 0) target.copy(0, 0, W, H);
}

}  // namespace quorvane
