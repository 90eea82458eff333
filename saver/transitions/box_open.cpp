// Kind 10: a box of the new picture, 4 wide for every 3 high, opens at the centre of the
// screen and grows until it spans the screen's width. The loop tests its condition before
// its first step, and the pump comes after the step's copy.
#include "saver/transitions/transitions.h"

#include "core/rounding.h"

namespace quorvane {

void box_open(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    const Extended half_w = static_cast<Extended>(W) * 0.5L;
    const Extended half_h = static_cast<Extended>(H) * 0.5L;
    const int32_t last = integer_part(half_w) + 1;
    int32_t e = 0;  // always even: the box is 2e wide and 1.5e high
    int32_t x = nearest(half_w);
    int32_t y = nearest(half_h);
    while (e < last) {
        target.copy(x, y, 2 * e, nearest(static_cast<Extended>(e) * 1.5L));
        e += 2;
        x = nearest(half_w - static_cast<Extended>(e));
        y = nearest(half_h - static_cast<Extended>(integer_part(static_cast<Extended>(e) * 0.75L)));
        target.pump();
        if (e % 10 == 0) target.sleep(1);
    }
    // When W is not a multiple of 4 the last box falls one or two columns short of the
    // screen's width; one copy of the whole frame closes that gap. Where W is a multiple
    // of 4 nothing extra is drawn, so on screens narrower than 4 : 3 the rows above and
    // below the last box keep the previous frame until the next transition.
    if (W % 4 != 0) target.copy(0, 0, W, H);
}

}  // namespace quorvane
