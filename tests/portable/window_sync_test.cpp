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
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) back_.at(x, y) = rgb(x, y, x ^ y);
        sync_.reset(w, h);
    }
    int width() const override { return plain_.width(); }
    int height() const override { return plain_.height(); }
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override {
        if (count_changes_) changed_pixels += changes(x, y, w, h, sx, sy);
        copy_rect(plain_.view(), x, y, w, h, back_.view(), sx, sy);
        plain_pixels += visible_area(x, y, w, h);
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
    // The next frame in the back buffer, as after a tick's composition; what the screens
    // show stays as it is.
    void show_next(const Frame& frame) {
        back_ = frame;
        sync_.new_frame(back_.view());
    }
    // A paint told as the form tells it: a count of paints so far.
    void repaint_counted(Pixel colour, uint64_t paints) {
        fill(plain_.view(), colour);
        fill(planned_.view(), colour);
        sync_.note_outside_drawings(paints);
    }
    void note_paints(uint64_t paints) { sync_.note_outside_drawings(paints); }
    const Frame& screen() const { return planned_; }

    // Counts, for every copy, the pixels of the screen that it really changes.
    void count_changes() { count_changes_ = true; }

    long steps = 0, mismatched_steps = 0, planned_copies = 0;
    long long plain_pixels = 0, planned_pixels = 0, changed_pixels = 0;

private:
    long long changes(int x, int y, int w, int h, int sx, int sy) const {
        long long n = 0;
        for (int row = std::max(y, 0); row < std::min(y + h, height()); ++row)
            for (int col = std::max(x, 0); col < std::min(x + w, width()); ++col) {
                const int bx = col - x + sx, by = row - y + sy;
                if (bx >= 0 && by >= 0 && bx < width() && by < height())
                    n += plain_.at(col, row) != back_.at(bx, by);
            }
        return n;
    }
    bool count_changes_ = false;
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
    CellGrid grid;
    for (int kind : {2, 7, 8, 10}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        TwinTarget target(w, h);
        run_transition(kind, target, grid);
        EXPECT_LE(target.planned_pixels, 2LL * w * h);
        EXPECT_GT(target.plain_pixels, 5LL * w * h);
    }
}

// A photograph-like frame: varied pixels in a rectangle (with a black pixel or two of
// its own), black around it.
Frame photo_on_black(int w, int h, int px, int py, int pw, int ph, int seed) {
    Frame f(w, h, kBlack);
    for (int y = py; y < py + ph; ++y)
        for (int x = px; x < px + pw; ++x)
            f.at(x, y) = (x * 7 + y * 3 + seed) % 97 == 0 ? kBlack : rgb(x + seed, y * seed, x ^ y);
    return f;
}

TEST(WindowSync, PhotographsOnBlackShowTheSameAfterEveryStep) {
    // Frames of different placements one after another, the knowledge of what the window
    // shows carried from one effect to the next, with a paint by someone else now and then.
    for (const auto& [w, h] : {std::pair{384, 216}, std::pair{320, 200}, std::pair{333, 211}}) {
        RandomGenerator generator(5);
        CellGrid grid;
        grid.MakeArray(w, h, generator);
        TwinTarget target(w, h);
        target.note_paints(1);  // the first frame came by a paint
        uint64_t paints = 1;
        for (int kind = 1; kind <= 11; ++kind) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " kind " << kind);
            const int pw = w / 2 + kind * 5, ph = h / 2 + kind * 3;
            target.show_next(photo_on_black(w, h, (w - pw) / 2 + kind % 3, (h - ph) / 2, pw, ph, kind));
            if (kind == 6) target.repaint_counted(rgb(40, 50, 60), ++paints);
            target.note_paints(paints);
            const long before = target.steps;
            run_transition(kind, target, grid);
            EXPECT_GT(target.steps, before);
            EXPECT_EQ(target.mismatched_steps, 0);
        }
    }
}

TEST(WindowSync, MovingPicturesLeaveBlackOverBlackAlone) {
    // A 16:10 photograph on a 16:9 screen, the shape of 1920x1200 on 3840x2160: the slides
    // copy little more than the pixels that really change, not the black around them.
    const int w = 384, h = 216;
    CellGrid grid;
    for (int kind : {4, 9}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        TwinTarget target(w, h);
        target.show_next(photo_on_black(w, h, 96, 48, 192, 120, 1));
        run_transition(kind, target, grid);  // the window now shows a known frame
        const long long plain_before = target.plain_pixels, planned_before = target.planned_pixels;
        target.show_next(photo_on_black(w, h, 96, 48, 192, 120, 2));
        target.count_changes();
        run_transition(kind, target, grid);
        EXPECT_EQ(target.mismatched_steps, 0);
        const long long plain = target.plain_pixels - plain_before;
        const long long planned = target.planned_pixels - planned_before;
        EXPECT_LE(planned, target.changed_pixels + target.changed_pixels / 10)
            << planned << " copied for " << target.changed_pixels << " changed";
        EXPECT_LT(planned * 3, plain * 2) << planned << " of " << plain;
    }
}

TEST(WindowSync, BlackMovedOverBlackIsNotCopied) {
    const int w = 64, h = 32;
    Frame back = photo_on_black(w, h, 16, 8, 32, 16, 3);
    WindowSync sync;
    sync.reset(w, h);
    sync.new_frame(back.view());
    sync.plan(0, 0, w, h, 0, 0);  // the window shows the frame
    // Rows 0..7 moved down by 4 land on rows 4..11: rows 4..7 are black on both sides,
    // rows 8..11 take black over the photograph's columns 16..47.
    const auto plan = sync.plan(0, 4, w, 8, 0, 0);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0], (CopyRect{16, 8, 32, 4, 16, 4}));
    // Moved sideways: only the columns lit before or after the move.
    const auto sideways = sync.plan(10, 16, w, 4, 0, 16);
    ASSERT_EQ(sideways.size(), 1u);
    EXPECT_EQ(sideways[0], (CopyRect{16, 16, 42, 4, 6, 16}));
    // After a paint nothing is known: a move is copied whole again.
    sync.forget();
    const auto whole = sync.plan(0, 4, w, 8, 0, 0);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0], (CopyRect{0, 4, w, 8, 0, 0}));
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
    const auto back = sync.plan(0, 0, w, h, 0, 0);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], (CopyRect{0, 20, w - 3, 4, 0, 20})) << "only what the move covered";
}

TEST(WindowSync, SeparateRunsInOneRowBecomeSeparateCopies) {
    WindowSync sync;
    sync.reset(200, 50);
    sync.plan(10, 0, 30, 50, 10, 0);         // columns 10..39 of every row
    sync.plan(100, 0, 70, 50, 100, 0);       // columns 100..169
    const auto plan = sync.plan(0, 0, 200, 50, 0, 0);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0], (CopyRect{0, 0, 10, 50, 0, 0}));
    EXPECT_EQ(plan[1], (CopyRect{40, 0, 60, 50, 40, 0}));
    EXPECT_EQ(plan[2], (CopyRect{170, 0, 30, 50, 170, 0}));
}

}  // namespace
}  // namespace quorvane
