#pragma once
// The grid of the cell dissolve: 400 x 400 cells, each a little larger than 1/400 of the
// screen so that the grid always reaches at least 200 pixels past the right and bottom
// edges, and one shuffled order in which every cell dissolve of the run visits them.
#include <cstdint>
#include <span>
#include <vector>

#include "core/random.h"

namespace quorvane {

class CellGrid {
public:
    static constexpr int32_t kColumns = 400;
    static constexpr int32_t kRows = 400;
    static constexpr int32_t kCells = kColumns * kRows;
    static constexpr int32_t kCodeBase = 1000;  // code = column * 1000 + row

    // Allocates the order once, in grid order, with cells of size 0 (so a dissolve before
    // MakeArray draws nothing).
    CellGrid();

    // Sizes the cells for a width x height screen, fills the order in grid order (row by
    // row, the column running fastest) and shuffles it with reseed_and_shuffle().
    void MakeArray(int width, int height, RandomGenerator& generator);

    // Sizes the cells for a width x height screen and keeps the order: another monitor's
    // copy of the grid dissolves in the same order at its own cell size.
    void size_cells(int width, int height);

    // Reseeds the generator from the clock, then shuffles the order. The generator's state
    // afterwards carries on into the ragged sweeps' draws.
    void reseed_and_shuffle(RandomGenerator& generator);

    // The shuffle alone, with the generator as it stands (reproducible from a fixed seed):
    // for each k, exchange entry k with an entry drawn from the whole array.
    void shuffle(RandomGenerator& generator);

    int32_t CellWidth() const { return cell_width_; }
    int32_t CellHeight() const { return cell_height_; }
    std::span<const int32_t> CellOrder() const { return order_; }

    // The side of a cell for a screen dimension: dimension x 0.0025 in extended precision,
    // rounded half to even, plus 1.
    static int32_t cell_size(int dimension);

    static constexpr int32_t column_of(int32_t code) { return code / kCodeBase; }
    static constexpr int32_t row_of(int32_t code) { return code % kCodeBase; }

private:
    void fill_in_grid_order();

    int32_t cell_width_ = 0;
    int32_t cell_height_ = 0;
    std::vector<int32_t> order_;
};

}  // namespace quorvane
