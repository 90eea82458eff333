// Kind 1: every cell of the grid is copied once, in the shuffled order, with pauses for
// messages that are close together at the start and the end and far apart in between.
#include "saver/transitions/transitions.h"

namespace quorvane {

namespace {

// How many cells go between two pauses, given the number copied so far (1..160000).
constexpr int32_t pause_period(int32_t copied) {
    if (copied <= 500) return 150;
    if (copied <= 4000) return 2000;
    if (copied <= 100000) return 6000;
    if (copied <= 155000) return 1400;
    return 600;
}

}  // namespace

void cell_dissolve(TransitionTarget& target, const CellGrid& grid) {
    const int32_t cw = grid.CellWidth();
    const int32_t ch = grid.CellHeight();
    const auto order = grid.CellOrder();
    int32_t n = 0;
    do {
        const int32_t code = order[static_cast<std::size_t>(n)];
        target.copy(CellGrid::column_of(code) * cw, CellGrid::row_of(code) * ch, cw, ch);
        ++n;
        if (n % pause_period(n) == 0 || n == CellGrid::kCells) {
            target.pump();
            target.sleep(15);
        }
    } while (n < CellGrid::kCells);
}

}  // namespace quorvane
