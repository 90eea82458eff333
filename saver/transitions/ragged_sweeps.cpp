// Kinds 3, 5, 6 and 11: a sweep position b travels across the screen; at every step a
// line of 10 x 10 squares is laid across the whole screen in increasing order, each
// square set back from b by a fresh random 0..299, so a speckled zone about 300 pixels
// deep travels with b. At some steps a solid band at a fixed place relative to b fills
// in what the squares missed. Per step: the squares, then the band, then the pump.
// Each loop tests its condition before its first step. "Multiple of" includes zero and
// negative multiples, which is what % gives in C++.
#include "saver/transitions/transitions.h"

namespace quorvane {

namespace {

constexpr int kSquare = 10;
constexpr int kSpread = 300;  // squares land 0..299 pixels behind b

}  // namespace

// Kind 3: rises from the bottom ten rows per step, a square at every column. Bands only
// on every other step, so the stripes between them are reached by squares alone and may
// keep a few isolated pixels of the old frame.
void ragged_sweep_up(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    int s = 0;  // the step counter
    for (int b = H + 300; b > 0;) {
        for (int x = -19;; ++x) {
            const int r = target.random(kSpread);
            target.copy(x, b - r, kSquare, kSquare);
            if (x > W + 10) break;  // the first square past the bound is still laid
        }
        if (s % 2 == 0) target.copy(0, b - 100, W, 10);
        s += 1;
        b -= 10;
        target.pump();
        if (s % 2 == 0) target.sleep(3);
    }
}

// Kind 5: moves down from the top two rows per step; 20-row bands every 10 rows, 300 rows
// behind b, overlap one another and leave everything above them complete.
void ragged_sweep_down(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    for (int b = -300; b < H + 300;) {
        for (int x = -15;; x += 5) {
            const int r = target.random(kSpread);
            target.copy(x, b - r, kSquare, kSquare);
            if (x > W + 10) break;
        }
        if (b % 10 == 0) target.copy(0, b - 300, W, 20);
        b += 2;
        target.pump();
        if (b % 10 == 0) target.sleep(1);
    }
}

// Kind 6: moves from the right edge to the left two columns per step; 100-column bands,
// 100 apart, tile the screen from W + 300 leftward behind the zone.
void ragged_sweep_left(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    for (int b = 0; b < W + 300;) {
        for (int y = -15;; y += 5) {
            const int r = target.random(kSpread);
            target.copy(W + 300 - r - b, y, kSquare, kSquare);
            if (y > H + 80) break;
        }
        if (b % 100 == 0) target.copy(W + 200 - b, 0, 100, H);
        b += 2;
        target.pump();
        if (b % 10 == 0) target.sleep(1);
    }
}

// Kind 11: moves from the left edge to the right two columns per step; 100-column bands,
// 100 apart, tile the screen from -500 rightward inside the zone.
void ragged_sweep_right(TransitionTarget& target) {
    const int W = target.width();
    const int H = target.height();
    for (int b = -300; b < W + 300;) {
        for (int y = -15;; y += 5) {
            const int r = target.random(kSpread);
            target.copy(b - r, y, kSquare, kSquare);
            if (y > H + 10) break;
        }
        if (b % 100 == 0) target.copy(b - 200, 0, 100, H);
        b += 2;
        target.pump();
        if (b % 10 == 0) target.sleep(1);
    }
}

}  // namespace quorvane
