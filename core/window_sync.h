#pragma once
// Remembers which pixels of the window already show the back buffer, so that copying
// the back buffer onto the window can leave them out. An effect such as a wipe copies
// the whole uncovered area again at every step; with this only the rows or columns that
// really change are copied, and what the window shows after each step is the same.
//
// A copy from the same point it lands on (the usual case) is planned against what is
// known; a copy from another point moves the picture, so it is made in full and the
// pixels it covers are no longer known to match.
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane {

struct CopyRect {
    int x, y, w, h, sx, sy;
    bool operator==(const CopyRect&) const = default;
};

class WindowSync {
public:
    // Starts over for a window (and back buffer) of the given size: nothing is known.
    void reset(int width, int height);
    // Someone else drew on the window (a paint): nothing is known any more.
    void forget();

    // The rectangles that must really be copied for this copy, already clipped to the
    // window; the pixels they cover are then known to match.
    std::span<const CopyRect> plan(int x, int y, int w, int h, int sx, int sy);

private:
    bool any_unsynced(int x0, int x1, int y0, int y1) const;
    void unsynced_runs(int row, int x0, int x1, std::vector<int>& runs) const;
    void scan_runs(int row, int x0, int x1, std::vector<int>& runs) const;
    void mark(int x0, int x1, int y0, int y1, bool synced, bool update_runs);
    void flush(int first_row, int end_row);

    int width_ = 0, height_ = 0, words_per_row_ = 0;
    bool anything_known_ = false;
    std::vector<uint64_t> bits_;  // one bit per pixel, set where the window matches
    // Per row, one run of columns [lo, hi) known to match as a whole: the wipes and the
    // growing box keep one such run per row, and a copy over it needs no bit scanning.
    std::vector<int> run_lo_, run_hi_;
    std::vector<int> runs_, pending_runs_;
    std::vector<CopyRect> plan_;
};

}  // namespace quorvane
