/*
 * Checks that drawing only the copies WindowSync plans leaves a window looking the same as drawing
 * every copy asked for, with no more pixels copied. Two tests run real transition effects against
 * an in-memory target that draws each request on two frames, and its pump compares them at every
 * step. The other two call plan directly and compare exact rectangles; the order of their calls
 * matters, because plan remembers what already shows.
 */
#include "core/window_sync.h"

#include <gtest/gtest.h>

#include "core/frame.h"
#include "core/random.h"
#include "saver/transitions/cell_grid.h"
#include "saver/transitions/transitions.h"

namespace quorvane {
namespace {

// Runs an effect twice over: once with every copy made as asked, once with the copies
// the window sync plans, and compares the two screens after every step.
class TwinTarget final : public TransitionTarget {
public:
    TwinTarget(int w, int h) : plain_(w, h, rgb(1, 1, 1)), planned_(w, h, rgb(1, 1, 1)), back_(w, h) {
        // Each colour depends on both coordinates, so a copy taken from a neighbouring row or
        // column shows up as a mismatch.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) back_.at(x, y) = rgb(x, y, x ^ y);
        sync_.reset(w, h);
    }
    int width() const override { return plain_.width(); }
    int height() const override { return plain_.height(); }
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override {
        copy_rect(plain_.view(), x, y, w, h, back_.view(), sx, sy);
        plain_pixels += visible_area(x, y, w, h);
        // Planning also marks the area as shown, so each request is planned once and its
        // rectangles are drawn straight away.
        for (const CopyRect& r : sync_.plan(x, y, w, h, sx, sy)) {
            copy_rect(planned_.view(), r.x, r.y, r.w, r.h, back_.view(), r.sx, r.sy);
            planned_pixels += static_cast<long long>(r.w) * r.h;
            ++planned_copies;
        }
    }
    void pump() override {
        ++steps;
        if (plain_.pixels() != planned_.pixels()) ++mismatched_steps;
    }
    void sleep(int) override {}
    int32_t random(int32_t n) override { return generator_.random(n); }

    // A paint by someone else: both screens change, and the sync must forget.
    void repaint(Pixel colour) {
        fill(plain_.view(), colour);
        fill(planned_.view(), colour);
        sync_.forget();
    }

    long steps = 0, mismatched_steps = 0, planned_copies = 0;
    long long plain_pixels = 0, planned_pixels = 0;

private:
    // Counts only the part inside the window. A 10 x 10 square at (-3, 0) gives x0 = 0 and x1 = 7,
    // so 70 pixels; at x = -19, x1 is -9 and the result 0.
    long long visible_area(int x, int y, int w, int h) const {
        const long long x0 = std::max(x, 0), y0 = std::max(y, 0);
        const long long x1 = std::min<long long>(static_cast<long long>(x) + w, width());
        const long long y1 = std::min<long long>(static_cast<long long>(y) + h, height());
        return x0 < x1 && y0 < y1 ? (x1 - x0) * (y1 - y0) : 0;
    }
    Frame plain_, planned_, back_;
    WindowSync sync_;
    RandomGenerator generator_{11};
};

TEST(WindowSync, PlannedCopiesShowTheSameAfterEveryStep) {
    // The odd size 333 x 211 reaches the closing whole-frame copies of kinds 4 and 8, which even
    // sizes skip.
    for (const auto& [w, h] : {std::pair{320, 200}, std::pair{333, 211}, std::pair{128, 160}}) {
        RandomGenerator generator(5);
        CellGrid grid;
        grid.MakeArray(w, h, generator);
        for (int kind = 1; kind <= 11; ++kind) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " kind " << kind);
            TwinTarget target(w, h);
            run_transition(kind, target, grid);
            EXPECT_GT(target.steps, 0);
            EXPECT_EQ(target.mismatched_steps, 0);
            EXPECT_LE(target.planned_pixels, target.plain_pixels);
        }
    }
}

TEST(WindowSync, InPlaceWipesCopyOnlyWhatChanges) {
    // Wipes and the growing box touch each pixel about once instead of once per step.
    const int w = 320, h = 200;
    // Left unfilled, since these four kinds run through without_grid, which drops the grid.
    CellGrid grid;
    for (int kind : {2, 7, 8, 10}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        TwinTarget target(w, h);
        run_transition(kind, target, grid);
        // One screen is 64000 pixels. Kind 2 asks for 0, 15, ... 195 and finally 200 visible rows,
        // 1565 in all or nearly 8 screens, where the plan may spend 2.
        EXPECT_LE(target.planned_pixels, 2LL * w * h);
        EXPECT_GT(target.plain_pixels, 5LL * w * h);
    }
}

TEST(WindowSync, ForgetsWhenTheWindowIsPaintedMidway) {
    const int w = 96, h = 64;
    WindowSync sync;
    sync.reset(w, h);
    EXPECT_EQ(sync.plan(0, 0, w, h, 0, 0).size(), 1u);
    EXPECT_TRUE(sync.plan(0, 0, w, h, 0, 0).empty()) << "all of it already shows";
    EXPECT_TRUE(sync.plan(-50, -50, 20, 20, -50, -50).empty()) << "wholly off the window";
    sync.forget();
    const auto again = sync.plan(0, 10, w, 5, 0, 10);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], (CopyRect{0, 10, w, 5, 0, 10}));
    // A moving copy is made whole and unmarks what it covers.
    sync.plan(0, 0, w, h, 0, 0);
    const auto moved = sync.plan(-3, 20, w, 4, 0, 0);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], (CopyRect{0, 20, w - 3, 4, 3, 0}));
    // Columns 93 to 95 of those rows kept their marks, so only 93 x 4 pixels need drawing again.
    const auto back = sync.plan(0, 0, w, h, 0, 0);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], (CopyRect{0, 20, w - 3, 4, 0, 20})) << "only what the move covered";
}

TEST(WindowSync, SeparateRunsInOneRowBecomeSeparateCopies) {
    WindowSync sync;
    sync.reset(200, 50);
    sync.plan(10, 0, 30, 50, 10, 0);         // columns 10..39 of every row
    sync.plan(100, 0, 70, 50, 100, 0);       // columns 100..169
    // Columns 0..9, 40..99 and 170..199 are still unmarked. The runs are the same in all 50 rows,
    // so each becomes one full-height rectangle, listed left to right.
    const auto plan = sync.plan(0, 0, 200, 50, 0, 0);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0], (CopyRect{0, 0, 10, 50, 0, 0}));
    EXPECT_EQ(plan[1], (CopyRect{40, 0, 60, 50, 40, 0}));
    EXPECT_EQ(plan[2], (CopyRect{170, 0, 30, 50, 170, 0}));
}

}  // namespace
}  // namespace quorvane
