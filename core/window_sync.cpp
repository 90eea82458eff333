#include "core/window_sync.h"

#include <algorithm>
#include <bit>

namespace quorvane {

namespace {
// Below this area a copy is made whole when any of it is new: one small copy costs less
// than working out several smaller ones.
constexpr long long kSmallArea = 1024;

uint64_t bits_from(int first) { return first >= 64 ? 0 : ~uint64_t{0} << first; }
uint64_t bits_below(int end) { return end >= 64 ? ~uint64_t{0} : (uint64_t{1} << end) - 1; }
}  // namespace

WindowSync::Span WindowSync::hull(Span a, Span b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

void WindowSync::reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    words_per_row_ = (width_ + 63) / 64;
    bits_.assign(static_cast<size_t>(words_per_row_) * static_cast<size_t>(height_), 0);
    run_lo_.assign(static_cast<size_t>(height_), 0);
    run_hi_.assign(static_cast<size_t>(height_), 0);
    anything_known_ = false;
    // Nothing known of either: any column may be lit.
    window_lit_.assign(static_cast<size_t>(height_), Span{0, width_});
    back_lit_.assign(static_cast<size_t>(height_), Span{0, width_});
}

void WindowSync::new_frame(const FrameView& back) {
    if (back.width != width_ || back.height != height_) reset(back.width, back.height);
    if (anything_known_) {
        std::fill(bits_.begin(), bits_.end(), 0);
        std::fill(run_hi_.begin(), run_hi_.end(), 0);
        std::fill(run_lo_.begin(), run_lo_.end(), 0);
        anything_known_ = false;
    }
    // Each row's lit columns, from its first and last pixel that is not black.
    for (int y = 0; y < height_; ++y) {
        const Pixel* row = back.row(y);
        int lo = 0, hi = width_;
        while (lo < hi && row[lo] == kBlack) ++lo;
        while (hi > lo && row[hi - 1] == kBlack) --hi;
        back_lit_[static_cast<size_t>(y)] = {lo, hi};
    }
}

void WindowSync::forget() {
    std::fill(window_lit_.begin(), window_lit_.end(), Span{0, width_});
    if (!anything_known_) return;
    std::fill(bits_.begin(), bits_.end(), 0);
    std::fill(run_hi_.begin(), run_hi_.end(), 0);
    std::fill(run_lo_.begin(), run_lo_.end(), 0);
    anything_known_ = false;
}

void WindowSync::note_outside_drawings(uint64_t count) {
    if (drawings_told_ && count == drawings_seen_) return;
    drawings_told_ = true;
    drawings_seen_ = count;
    forget();
}

void WindowSync::mark(int x0, int x1, int y0, int y1, bool synced, bool update_runs) {
    const int first_word = x0 / 64, last_word = (x1 - 1) / 64;
    for (int y = y0; y < y1; ++y) {
        uint64_t* row = bits_.data() + static_cast<size_t>(y) * words_per_row_;
        for (int wd = first_word; wd <= last_word; ++wd) {
            uint64_t mask = ~uint64_t{0};
            if (wd == first_word) mask &= bits_from(x0 - wd * 64);
            if (wd == last_word) mask &= bits_below(x1 - wd * 64);
            row[wd] = synced ? row[wd] | mask : row[wd] & ~mask;
        }
        if (!update_runs) continue;
        int& lo = run_lo_[static_cast<size_t>(y)];
        int& hi = run_hi_[static_cast<size_t>(y)];
        if (synced) {
            if (x0 <= hi && x1 >= lo && hi > lo) {  // touches the run: they join
                lo = std::min(lo, x0);
                hi = std::max(hi, x1);
            } else if (x1 - x0 > hi - lo) {
                lo = x0;
                hi = x1;
            }
        } else if (x0 < hi && x1 > lo) {
            // Keep the longer part of the run that the new picture leaves alone.
            if (x0 - lo >= hi - x1) hi = std::max(lo, x0);
            else lo = std::min(hi, x1);
        }
    }
    if (synced) anything_known_ = true;
}

bool WindowSync::any_unsynced(int x0, int x1, int y0, int y1) const {
    const int first_word = x0 / 64, last_word = (x1 - 1) / 64;
    for (int y = y0; y < y1; ++y) {
        const uint64_t* row = bits_.data() + static_cast<size_t>(y) * words_per_row_;
        for (int wd = first_word; wd <= last_word; ++wd) {
            uint64_t mask = ~uint64_t{0};
            if (wd == first_word) mask &= bits_from(x0 - wd * 64);
            if (wd == last_word) mask &= bits_below(x1 - wd * 64);
            if ((~row[wd] & mask) != 0) return true;
        }
    }
    return false;
}

void WindowSync::unsynced_runs(int y, int x0, int x1, std::vector<int>& runs) const {
    runs.clear();
    // Only what lies outside the row's known run needs its bits read.
    const int lo = run_lo_[static_cast<size_t>(y)], hi = run_hi_[static_cast<size_t>(y)];
    if (hi > lo && lo < x1 && hi > x0) {
        scan_runs(y, x0, std::max(x0, lo), runs);
        scan_runs(y, std::min(x1, hi), x1, runs);
        return;
    }
    scan_runs(y, x0, x1, runs);
}

void WindowSync::scan_runs(int y, int x0, int x1, std::vector<int>& runs) const {
    if (x0 >= x1) return;
    const uint64_t* row = bits_.data() + static_cast<size_t>(y) * words_per_row_;
    // Walks the row's bits a word at a time, noting where unsynced runs start and end.
    int x = x0;
    bool inside = false;
    while (x < x1) {
        const int wd = x / 64, bit = x % 64;
        uint64_t word = inside ? row[wd] : ~row[wd];  // set bits: where the state flips
        word &= bits_from(bit);
        const int word_end = std::min(x1, (wd + 1) * 64);
        if (word == 0) {
            x = word_end;
            continue;
        }
        const int flip = wd * 64 + std::countr_zero(word);
        if (flip >= word_end) {
            x = word_end;
            continue;
        }
        runs.push_back(flip);
        inside = !inside;
        x = flip;
    }
    if (inside) runs.push_back(x1);
}

void WindowSync::flush(int first_row, int end_row) {
    for (size_t i = 0; i + 1 < pending_runs_.size(); i += 2) {
        const int x0 = pending_runs_[i], x1 = pending_runs_[i + 1];
        plan_.push_back({x0, first_row, x1 - x0, end_row - first_row, x0, first_row});
    }
}

void WindowSync::note_lit(int x0, int x1, int y0, int y1, int shift_x, int shift_y) {
    // Columns [x0, x1) of rows [y0, y1) now show the back buffer's pixels from shift_x
    // columns and shift_y rows further on: what stays lit of each row is what is lit
    // outside the copy, and the copied part of the back buffer's lit columns.
    for (int y = y0; y < y1; ++y) {
        Span& lit = window_lit_[static_cast<size_t>(y)];
        const Span left{lit.lo, std::min(lit.hi, x0)}, right{std::max(lit.lo, x1), lit.hi};
        const Span from = back_lit_[static_cast<size_t>(y + shift_y)];
        const Span moved{std::max(from.lo - shift_x, x0), std::min(from.hi - shift_x, x1)};
        lit = hull(hull(left, right), moved);
    }
}

void WindowSync::plan_move(int x0, int x1, int y0, int y1, int shift_x, int shift_y) {
    // A row changes only where the window or the moved picture is lit; rows with the
    // same such columns are copied together.
    Span pending{};
    int pending_from = y0;
    auto flush_move = [&](int end_row) {
        if (!pending.empty() && end_row > pending_from)
            plan_.push_back({pending.lo, pending_from, pending.hi - pending.lo, end_row - pending_from,
                             pending.lo + shift_x, pending_from + shift_y});
    };
    for (int y = y0; y < y1; ++y) {
        const Span shown = window_lit_[static_cast<size_t>(y)];
        const Span from = back_lit_[static_cast<size_t>(y + shift_y)];
        Span need = hull({std::max(shown.lo, x0), std::min(shown.hi, x1)},
                         {std::max(from.lo - shift_x, x0), std::min(from.hi - shift_x, x1)});
        if (need.empty()) need = {};
        if (need.lo != pending.lo || need.hi != pending.hi) {
            flush_move(y);
            pending = need;
            pending_from = y;
        }
    }
    flush_move(y1);
}

std::span<const CopyRect> WindowSync::plan(int x, int y, int w, int h, int sx, int sy) {
    plan_.clear();
    // Clip to the window and to the back buffer (of the same size): only what lies on
    // both can change the window.
    const ClippedCopy c = clip_copy(x, y, w, h, sx, sy, width_, height_, width_, height_);
    if (c.empty()) return plan_;
    const int cx0 = c.x, cy0 = c.y;
    const int cx1 = c.x + c.w, cy1 = c.y + c.h;
    // Where the copied pixels come from, relative to where they land.
    const int shift_x = c.sx - c.x, shift_y = c.sy - c.y;

    if (shift_x != 0 || shift_y != 0) {
        // The picture moves: what it covers no longer matches the buffer at the same point.
        plan_move(cx0, cx1, cy0, cy1, shift_x, shift_y);
        if (anything_known_) mark(cx0, cx1, cy0, cy1, false, true);
        note_lit(cx0, cx1, cy0, cy1, shift_x, shift_y);
        return plan_;
    }
    note_lit(cx0, cx1, cy0, cy1, 0, 0);

    const long long area = static_cast<long long>(c.w) * c.h;
    if (!anything_known_ || area <= kSmallArea) {
        if (!anything_known_ || any_unsynced(cx0, cx1, cy0, cy1))
            plan_.push_back({cx0, cy0, cx1 - cx0, cy1 - cy0, cx0, cy0});
        // Small pieces only set their bits: a row's known run is for the long stretches.
        mark(cx0, cx1, cy0, cy1, true, area > kSmallArea);
        return plan_;
    }

    // Rows with the same unsynced runs are copied together, one rectangle per run.
    pending_runs_.clear();
    int pending_from = cy0;
    for (int row = cy0; row < cy1; ++row) {
        unsynced_runs(row, cx0, cx1, runs_);
        if (runs_ != pending_runs_) {
            flush(pending_from, row);
            pending_runs_.swap(runs_);
            pending_from = row;
        }
    }
    flush(pending_from, cy1);
    mark(cx0, cx1, cy0, cy1, true, true);
    return plan_;
}

}  // namespace quorvane
