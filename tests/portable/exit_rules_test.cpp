// The mouse rule of the running saver: the first reported X is the reference for good;
// more than 5 pixels to either side of it asks to close.
#include "core/exit_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

struct MouseRun {
    const char* what;
    std::vector<int32_t> xs;    // the X of each mouse-move event, in order
    std::vector<bool> closes;   // whether each one asks to close
};

TEST(MouseRule, AsksToCloseOnlyBeyondFivePixelsFromTheFirstPosition) {
    const MouseRun runs[] = {
        {"the first event only takes the reference", {700}, {false}},
        {"exactly 5 to either side stays", {100, 105, 95, 100}, {false, false, false, false}},
        {"6 to the right", {100, 106}, {false, true}},
        {"6 to the left", {100, 94}, {false, true}},
        {"small steps add up against the first position", {100, 103, 106}, {false, false, true}},
        {"the reference never moves, not even after a request", {100, 120, 104, 90},
         {false, true, false, true}},
        {"a first position of 0 is a position like any other", {0, 5, 6, -6},
         {false, false, true, true}},
        {"the far ends of the coordinates", {-2147483647 - 1, 2147483647}, {false, true}},
    };
    for (const MouseRun& run : runs) {
        SCOPED_TRACE(run.what);
        int32_t start_x = 0;
        bool start_taken = false;
        for (size_t i = 0; i < run.xs.size(); ++i)
            EXPECT_EQ(mouse_moved_far(start_x, start_taken, run.xs[i]), run.closes[i])
                << "event " << i << " at " << run.xs[i];
        EXPECT_TRUE(start_taken);
        EXPECT_EQ(start_x, run.xs.front());
    }
}

}  // namespace
}  // namespace quorvane
