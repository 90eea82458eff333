/*
 * Sizes the dissolve's cells and keeps their codes in a vector that is only ever refilled or
 * swapped within, so it always holds each cell exactly once.
 */
#include "saver/transitions/cell_grid.h"

#include <utility>

#include "core/rounding.h"

namespace quorvane {

CellGrid::CellGrid() : order_(kCells) { fill_in_grid_order(); }

int32_t CellGrid::cell_size(int dimension) {
    // At 1920 pixels, 4.8 rounds to 5 and the cell is 6 wide: 400 cells span 2400.
    return nearest(static_cast<Extended>(dimension) * kCellFactor) + 1;
}

void CellGrid::MakeArray(int width, int height, RandomGenerator& generator) {
    size_cells(width, height);
    // Refilled first, so that the shuffle's result depends on the generator alone, not on an
    // earlier order.
    fill_in_grid_order();
    reseed_and_shuffle(generator);
}

void CellGrid::size_cells(int width, int height) {
    cell_height_ = cell_size(height);
    cell_width_ = cell_size(width);
}

void CellGrid::reseed_and_shuffle(RandomGenerator& generator) {
    generator.randomize();
    shuffle(generator);
}

void CellGrid::shuffle(RandomGenerator& generator) {
    // Deliberately not Fisher-Yates: the partner comes from the whole array every time.
    for (int32_t k = 0; k < kCells; ++k) {
        const int32_t p = generator.random(kCells);
        std::swap(order_[k], order_[p]);
    }
}

void CellGrid::fill_in_grid_order() {
    int32_t k = 0;
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            // Column 3, row 7 gives 3007; rows stay below 1000, so both can be divided out again.
            order_[k++] = column * kCodeBase + row;
        }
    }
}

}  // namespace quorvane
