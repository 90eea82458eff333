#pragma once
// Remembers what the window already shows, so that copying the back buffer onto the
// window can leave out what would not change it. An effect such as a wipe copies the
// whole uncovered area again at every step; with this only the rows or columns that
// really change are copied, and what the window shows after each step is the same.
//
// Two kinds of knowledge, both kept only while nobody else draws on the window:
// - which pixels show the back buffer at the same point (a copy from the same point it
//   lands on is planned against these, the usual case);
// - per row, the columns outside which the window is black, and the same for the back
//   buffer. A copy from another point moves the picture: wherever both the window and the
//   moved picture are black nothing changes, so each row's copy shrinks to the columns
//   that are lit on either side. A photograph centred on black moves over black borders
//   without copying them.
#include <cstdint>
#include <span>
#include <vector>

#include "core/frame.h"

namespace quorvane {

struct CopyRect {
    int x, y, w, h, sx, sy;
    bool operator==(const CopyRect&) const = default;
};

class WindowSync {
public:
    // Starts over for a window (and back buffer) of the given size: nothing is known.
    void reset(int width, int height);
    // The back buffer now holds a new frame (of the window's size): no pixel of the
    // window is known to show it, but what the window shows stays known.
    void new_frame(const FrameView& back);
    // Someone else drew on the window (a paint): nothing is known any more.
    void forget();
    // The same, told as a count of such drawings: forgets when it changed since the last
    // time it was told (and the first time).
    void note_outside_drawings(uint64_t count);

    // The rectangles that must really be copied for this copy, clipped to the window and
    // to the back buffer; afterwards the window is known to show what the copy asked for.
    std::span<const CopyRect> plan(int x, int y, int w, int h, int sx, int sy);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    // Columns [lo, hi) of a row; empty when lo >= hi.
    struct Span {
        int lo = 0, hi = 0;
        bool empty() const { return lo >= hi; }
    };
    static Span hull(Span a, Span b);

    bool any_unsynced(int x0, int x1, int y0, int y1) const;
    void unsynced_runs(int row, int x0, int x1, std::vector<int>& runs) const;
    void scan_runs(int row, int x0, int x1, std::vector<int>& runs) const;
    void mark(int x0, int x1, int y0, int y1, bool synced, bool update_runs);
    void flush(int first_row, int end_row);
    void plan_move(int x0, int x1, int y0, int y1, int shift_x, int shift_y);
    void note_lit(int x0, int x1, int y0, int y1, int shift_x, int shift_y);

    int width_ = 0, height_ = 0, words_per_row_ = 0;
    bool anything_known_ = false;
    std::vector<uint64_t> bits_;  // one bit per pixel, set where the window matches
    // Per row, one run of columns [lo, hi) known to match as a whole: the wipes and the
    // growing box keep one such run per row, and a copy over it needs no bit scanning.
    std::vector<int> run_lo_, run_hi_;
    std::vector<int> runs_, pending_runs_;
    std::vector<CopyRect> plan_;
    // Per row, the columns outside which the window, or the back buffer, is black.
    std::vector<Span> window_lit_, back_lit_;
    uint64_t drawings_seen_ = 0;
    bool drawings_told_ = false;
};

}  // namespace quorvane
