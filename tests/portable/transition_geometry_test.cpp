// Where the effects copy: the first and last rectangles, the odd-size closing copy, the
// vertical offset of the quarter slide, the lines of the ragged sweeps and the order of
// the cell dissolve.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "saver/transitions/transitions.h"
#include "tests/portable/recording_target.h"

namespace quorvane {
namespace {

using fakes::CopyRecord;
using fakes::RecordingTarget;

// Returns the copies of one effect in the order they were made. The log has to be switched on
// before the run. The seed parameter feeds only the target's draws; the grid is built from a fixed
// seed, so the dissolve order does not depend on it.
std::vector<CopyRecord> copies_of(int kind, int width, int height, uint64_t seed = 1) {
    CellGrid grid;
    RandomGenerator generator(1);
    grid.MakeArray(width, height, generator);
    RecordingTarget target(width, height, seed, RecordingTarget::Mode::CountOnly);
    target.keep_log();
    run_transition(kind, target, grid);
    return target.log;
}

// Same order as the arguments of a copy: the destination corner, the size, then the source corner.
// The tables below rely on that order in their braces.
struct Rect {
    int x, y, w, h, sx, sy;
};

// Leaves out the step that a record also carries, so the tests check it separately where it
// matters.
bool same(const CopyRecord& c, const Rect& r) {
    return c.x == r.x && c.y == r.y && c.w == r.w && c.h == r.h && c.sx == r.sx && c.sy == r.sy;
}

::testing::AssertionResult is(const CopyRecord& c, const Rect& r) {
    // Returning an assertion result instead of a bool lets a failure print both rectangles.
    if (same(c, r)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "copy (" << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ") from (" << c.sx
           << ", " << c.sy << "), expected (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h
           << ") from (" << r.sx << ", " << r.sy << ")";
}

struct Ends {
    int kind, width, height;
    Rect first, last;
};

// Several ends are not the plain full frame. Kind 2 grows 15 rows a step, so at 768 rows it ends
// at 52 x 15 = 780. Kind 7 runs one row past the top, to -1. Kind 10 goes by the width: 480 steps
// of three rows make it 1440 high on a 1200 screen, starting at -120. The last copy of kind 4 is
// its bottom-right quarter.
TEST(TransitionGeometry, FirstAndLastCopies) {
    const Ends cases[] = {
        {2, 1920, 1200, {0, 0, 1920, 0, 0, 0}, {0, 0, 1920, 1200, 0, 0}},
        {2, 1024, 768, {0, 0, 1024, 0, 0, 0}, {0, 0, 1024, 780, 0, 0}},
        {7, 1920, 1200, {0, 1200, 1920, 1200, 0, 1200}, {0, -1, 1920, 1200, 0, -1}},
        {8, 1920, 1200, {0, 0, 0, 1200, 0, 0}, {0, 0, 1920, 1200, 0, 0}},
        {8, 1024, 768, {0, 0, 0, 768, 0, 0}, {0, 0, 1024, 768, 0, 0}},
        {9, 1920, 1200, {0, 1200, 1920, 0, 0, 0}, {0, 0, 1920, 1200, 0, 0}},
        {9, 1024, 768, {0, 768, 1024, 0, 0, 0}, {0, 0, 1024, 768, 0, 0}},
        {10, 1920, 1200, {960, 600, 0, 0, 960, 600}, {0, -120, 1920, 1440, 0, -120}},
        {10, 1024, 768, {512, 384, 0, 0, 512, 384}, {0, 0, 1024, 768, 0, 0}},
        {10, 1280, 1024, {640, 512, 0, 0, 640, 512}, {0, 32, 1280, 960, 0, 32}},
        {4, 1920, 1200, {-960, -600, 960, 600, 0, 0}, {960, 600, 960, 600, 960, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at " << c.width << "x" << c.height);
        const auto log = copies_of(c.kind, c.width, c.height);
        ASSERT_FALSE(log.empty());
        EXPECT_TRUE(is(log.front(), c.first));
        EXPECT_TRUE(is(log.back(), c.last));
    }
}

// Three rows cannot be split evenly about the centre, so the top edge rises 1, then 2. From 600 it
// goes to 599, 597, 596.
TEST(TransitionGeometry, BoxOpenGrowsCentredByFourColumnsAndThreeRows) {
    const auto log = copies_of(10, 1920, 1200);
    // Starts at 1 because each record is compared with the one before it.
    for (std::size_t i = 1; i < log.size(); ++i) {
        ASSERT_EQ(log[i].w - log[i - 1].w, 4) << "step " << i;
        ASSERT_EQ(log[i].h - log[i - 1].h, 3) << "step " << i;
        ASSERT_EQ(2 * log[i].x + log[i].w, 1920) << "step " << i;  // centred horizontally
        const int rise = log[i - 1].y - log[i].y;
        ASSERT_EQ(rise, i % 2 == 1 ? 1 : 2) << "step " << i;  // the top rises 1, 2, 1, 2 ...
    }
}

TEST(TransitionGeometry, OddSizesEndWithOneCopyOfTheWholeFrame) {
    struct Case {
        int kind, width, height;
        bool closing_copy;
    };
    // What calls for the closing copy differs by kind. In these cases kind 8 needs it for an odd
    // width, kind 4 for an odd width or height, and kind 10 for a width that four does not divide,
    // such as 1366. Kinds 2, 7 and 9 do without it even at 1023x767.
    const Case cases[] = {
        {8, 1023, 767, true},   {8, 1366, 768, false},  {8, 1920, 1200, false},
        {4, 1023, 767, true},   {4, 1365, 768, true},   {4, 1366, 767, true},
        {4, 1366, 768, false},  {10, 1366, 768, true},  {10, 1023, 767, true},
        {10, 1025, 768, true},  {10, 1280, 1024, false}, {10, 1920, 1200, false},
        {2, 1023, 767, false},  {7, 1023, 767, false},  {9, 1023, 767, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at " << c.width << "x" << c.height);
        // The empty grid is enough because the dissolve, kind 1, is not among the cases.
        CellGrid grid;
        RecordingTarget target(c.width, c.height, 1, RecordingTarget::Mode::CountOnly);
        target.keep_log();
        run_transition(c.kind, target, grid);
        // Copies made after the final pump are the difference between the final total and the
        // total noted at that pump.
        const long after_last_pump = target.copies - target.copies_at_pump.back();
        EXPECT_EQ(after_last_pump, c.closing_copy ? 1 : 0);
        if (c.closing_copy) {
            EXPECT_TRUE(is(target.log.back(), {0, 0, c.width, c.height, 0, 0}));
            EXPECT_EQ(target.log.back().step, target.pumps);  // no pump or sleep after it
        }
    }
}

// The top-left quarter's y at each step is the vertical offset dy.
std::vector<int> quarter_slide_offsets(int width, int height) {
    std::vector<int> dy;
    const auto log = copies_of(4, width, height);
    // Each step logs four copies with the top-left quarter first, so every fourth record belongs
    // to it.
    for (std::size_t i = 0; i < log.size(); i += 4) dy.push_back(log[i].y);
    return dy;
}

// The first offset is minus half the height, but from the second step on dy follows three quarters
// of dx, cut towards zero. At 1920x1200 dx is then -959, which gives -719, so the picture jumps up
// from -600. At 1280x1024 it jumps down, from -512 to -479.
TEST(TransitionGeometry, QuarterSlideTiesDyToDxFromTheSecondStep) {
    struct Case {
        int width, height;
        int first_dy, second_dy;
    };
    for (const Case& c : {Case{1920, 1200, -600, -719}, Case{1024, 768, -384, -383},
                          Case{1280, 1024, -512, -479}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        const auto dy = quarter_slide_offsets(c.width, c.height);
        // One step for each dx from minus half the width up to and including 0.
        ASSERT_EQ(dy.size(), static_cast<std::size_t>(c.width / 2 + 1));
        EXPECT_EQ(dy[0], c.first_dy);
        EXPECT_EQ(dy[1], c.second_dy);
        EXPECT_EQ(dy.back(), 0);
        // Starts at 2 to leave out the jump between the first two steps.
        for (std::size_t i = 2; i < dy.size(); ++i) {
            const int change = dy[i] - dy[i - 1];
            ASSERT_TRUE(change == 0 || change == 1) << "step " << i;  // smooth from here on
        }
    }
}

// The right quarters mirror dx and the bottom ones mirror dy, so at dx = -512 the right pair
// starts at x = 1024, just off the screen. The source corners stay fixed: each quarter shows its
// own part of the frame while it moves.
TEST(TransitionGeometry, QuarterSlideMovesTheFourQuartersSymmetrically) {
    const auto log = copies_of(4, 1024, 768);
    const int rw = 512, rh = 384;
    for (std::size_t i = 0; i < log.size(); i += 4) {
        const int dx = log[i].x, dy = log[i].y;
        ASSERT_TRUE(is(log[i], {dx, dy, rw, rh, 0, 0}));
        ASSERT_TRUE(is(log[i + 1], {rw - dx, dy, rw, rh, rw, 0}));
        ASSERT_TRUE(is(log[i + 2], {dx, rh - dy, rw, rh, 0, rh}));
        ASSERT_TRUE(is(log[i + 3], {rw - dx, rh - dy, rw, rh, rw, rh}));
        ASSERT_EQ(dx, -rw + static_cast<int>(i / 4));
    }
}

// One ragged sweep's rules at 1920 x 1200: its first two steps and its last band.
struct Sweep {
    int kind;
    int b0, b1;        // sweep position at the first two steps
    int line;          // squares per line at 1920 x 1200
    int first_square;  // position of the first square along the line
    int stride;
    // Gives the square expected for a sweep position, a place along the line and a draw. It is a
    // plain function pointer, so the lambdas in the table cannot capture.
    Rect (*square)(int b, int position, int r);  // at 1920 x 1200
    Rect band0;                                  // the first step's band; none at the second
    Rect last_band;
};

// Kept outside the test so that the captureless lambdas and the table can share them.
constexpr int W = 1920;
constexpr int H = 1200;

TEST(TransitionGeometry, RaggedSweepsLayLinesOfSquaresThenTheBand) {
    // Lines begin before the screen edge and run past the far one: kind 3 goes from -19 to 1931 in
    // single pixels, kind 5 from -15 to 1935 in fives. Kind 6 subtracts its position from W + 300,
    // so it moves left as b grows. The bands trail at a fixed distance: for kind 3 at b - 100,
    // which is 1400 when b is 1500.
    const Sweep sweeps[] = {
        {3, 1500, 1490, 1951, -19, 1,
         [](int b, int x, int r) { return Rect{x, b - r, 10, 10, x, b - r}; },
         {0, 1400, W, 10, 0, 1400}, {0, -80, W, 10, 0, -80}},
        {5, -300, -298, 391, -15, 5,
         [](int b, int x, int r) { return Rect{x, b - r, 10, 10, x, b - r}; },
         {0, -600, W, 20, 0, -600}, {0, 1190, W, 20, 0, 1190}},
        {6, 0, 2, 261, -15, 5,
         [](int b, int y, int r) { return Rect{W + 300 - r - b, y, 10, 10, W + 300 - r - b, y}; },
         {2120, 0, 100, H, 2120, 0}, {-80, 0, 100, H, -80, 0}},
        {11, -300, -298, 247, -15, 5,
         [](int b, int y, int r) { return Rect{b - r, y, 10, 10, b - r, y}; },
         {-500, 0, 100, H, -500, 0}, {2000, 0, 100, H, 2000, 0}},
    };
    for (const auto& s : sweeps) {
        SCOPED_TRACE(::testing::Message() << "kind " << s.kind);
        constexpr uint64_t kSeed = 31;
        const auto log = copies_of(s.kind, W, H, kSeed);
        // Same seed as the target, so it yields the same sequence as long as the effect takes
        // exactly one random(300) per square and nothing else. One extra or missing draw puts
        // every later square out of place.
        RandomGenerator twin(kSeed);  // the draws the target handed out, in order

        // Runs on through both steps, so the second line is checked right where the first step's
        // copies end.
        std::size_t i = 0;
        for (const int b : {s.b0, s.b1}) {
            const long step = log[i].step;
            for (int k = 0; k < s.line; ++k, ++i) {
                const int r = twin.random(300);
                ASSERT_EQ(log[i].step, step);
                ASSERT_TRUE(is(log[i], s.square(b, s.first_square + k * s.stride, r))) << "square " << k;
            }
            // The band comes after its line of squares, and only in the first of these two steps,
            // since bands are laid every second or fifth step.
            if (b == s.b0) {
                ASSERT_TRUE(is(log[i], s.band0));
                ++i;
            }
            ASSERT_EQ(log[i].step, step + 1);  // the next copy belongs to the next step
        }

        // Searched from the back because steps after the last band lay squares only. Size tells
        // the two apart: no band in the table is 10 x 10.
        const auto last_band = std::find_if(log.rbegin(), log.rend(), [](const CopyRecord& c) {
            return !(c.w == 10 && c.h == 10);
        });
        ASSERT_NE(last_band, log.rend());
        EXPECT_TRUE(is(*last_band, s.last_band));
    }
}

// Both runs share one grid, and the order must come from it alone, so a second run cannot use up
// or reshuffle the order.
TEST(TransitionGeometry, CellDissolveCopiesTheCellsInTheSameOrderEachTime) {
    CellGrid grid;
    RandomGenerator generator(1);
    grid.MakeArray(1920, 1200, generator);
    std::vector<CopyRecord> runs[2];
    for (auto& run : runs) {
        RecordingTarget target(1920, 1200, 1, RecordingTarget::Mode::CountOnly);
        target.keep_log();
        run_transition(1, target, grid);
        run = std::move(target.log);
    }
    // Compares whole records, so the split into steps must repeat as well as the rectangles.
    EXPECT_EQ(runs[0], runs[1]);
    const auto order = grid.CellOrder();
    ASSERT_EQ(runs[0].size(), order.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
        // An entry packs the column in the thousands and the row below it: 12034 is column 12, row
        // 34. With cells of 6 x 4 pixels that is the copy at (72, 136).
        const int column = order[n] / 1000, row = order[n] % 1000;
        ASSERT_TRUE(is(runs[0][n], {column * 6, row * 4, 6, 4, column * 6, row * 4})) << "cell " << n;
    }
}

}  // namespace
}  // namespace quorvane
