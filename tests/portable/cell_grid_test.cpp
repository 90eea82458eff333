#include "saver/transitions/cell_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

std::vector<int32_t> grid_order() {
    std::vector<int32_t> order;
    for (int32_t row = 0; row < 400; ++row)
        for (int32_t column = 0; column < 400; ++column) order.push_back(column * 1000 + row);
    return order;
}

std::vector<int32_t> as_vector(std::span<const int32_t> order) {
    return {order.begin(), order.end()};
}

struct ScreenCells {
    int width, height;
    int32_t cell_width, cell_height;
    int columns_on_screen, rows_on_screen;
};

TEST(CellGrid, CellSizesFollowTheScreen) {
    const ScreenCells cases[] = {
        {1920, 1200, 6, 4, 320, 300}, {1024, 768, 4, 3, 256, 256},
        {1366, 768, 4, 3, 342, 256},  {1280, 1024, 4, 4, 320, 256},
        {800, 600, 3, 3, 267, 200},
    };
    for (const auto& c : cases) {
        CellGrid grid;
        RandomGenerator generator(1);
        grid.MakeArray(c.width, c.height, generator);
        EXPECT_EQ(grid.CellWidth(), c.cell_width) << c.width << "x" << c.height;
        EXPECT_EQ(grid.CellHeight(), c.cell_height) << c.width << "x" << c.height;
        EXPECT_EQ((c.width + grid.CellWidth() - 1) / grid.CellWidth(), c.columns_on_screen);
        EXPECT_EQ((c.height + grid.CellHeight() - 1) / grid.CellHeight(), c.rows_on_screen);
    }
}

TEST(CellGrid, CellSizeIsDimensionOver400RoundedHalfToEvenPlusOne) {
    EXPECT_EQ(CellGrid::cell_size(200), 1);   // 0.5 goes to 0
    EXPECT_EQ(CellGrid::cell_size(600), 3);   // 1.5 goes to 2
    EXPECT_EQ(CellGrid::cell_size(1000), 3);  // 2.5 goes to 2
    // Exact integer oracle for every dimension up to a wide 8K screen, and the reach of
    // 400 cells at least 200 pixels past the edge.
    for (int d = 1; d <= 8000; ++d) {
        const int q = d / 400;
        const int twice_rest = 2 * (d % 400);
        const int rounded = twice_rest > 400 || (twice_rest == 400 && q % 2 == 1) ? q + 1 : q;
        ASSERT_EQ(CellGrid::cell_size(d), rounded + 1) << "dimension " << d;
        ASSERT_GE(400 * CellGrid::cell_size(d), d + 200) << "dimension " << d;
    }
}

TEST(CellGrid, MakeArrayHoldsEveryCodeOnceInShuffledOrder) {
    CellGrid grid;
    RandomGenerator generator(5);
    grid.MakeArray(1920, 1200, generator);
    auto order = as_vector(grid.CellOrder());
    ASSERT_EQ(order.size(), 160000U);
    EXPECT_NE(order, grid_order());
    // A shuffle leaves about one entry in its grid place; a broken one leaves many.
    const auto reference = grid_order();
    long in_place = 0;
    for (std::size_t k = 0; k < order.size(); ++k) in_place += order[k] == reference[k] ? 1 : 0;
    EXPECT_LT(in_place, 100);

    std::sort(order.begin(), order.end());
    auto sorted_reference = reference;
    std::sort(sorted_reference.begin(), sorted_reference.end());
    EXPECT_EQ(order, sorted_reference);
    for (const int32_t code : order) {
        ASSERT_LT(CellGrid::column_of(code), 400);
        ASSERT_LT(CellGrid::row_of(code), 400);
    }
}

TEST(CellGrid, ShuffleExchangesEachEntryWithOneDrawnFromTheWholeArray) {
    CellGrid grid;
    EXPECT_EQ(as_vector(grid.CellOrder()), grid_order());  // a new grid is in grid order
    EXPECT_EQ(grid.CellWidth(), 0);                         // and copies nothing yet
    RandomGenerator generator(99);
    grid.shuffle(generator);

    auto expected = grid_order();
    RandomGenerator twin(99);
    for (std::size_t k = 0; k < expected.size(); ++k)
        std::swap(expected[k], expected[static_cast<std::size_t>(twin.random(160000))]);
    EXPECT_EQ(as_vector(grid.CellOrder()), expected);
    // The generator carries on from where the shuffle left it.
    EXPECT_EQ(generator.random(1 << 30), twin.random(1 << 30));
}

TEST(CellGrid, SwapReseedsFromTheClock) {
    // Generators in the same state still give different orders: the shuffle reseeds them.
    CellGrid first, second;
    RandomGenerator a(8), b(8);
    first.MakeArray(1024, 768, a);
    second.MakeArray(1024, 768, b);
    EXPECT_NE(as_vector(first.CellOrder()), as_vector(second.CellOrder()));
}

}  // namespace
}  // namespace quorvane
