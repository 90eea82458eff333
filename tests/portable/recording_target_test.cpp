// The in-memory screen the effect tests rely on: copies are clipped to both surfaces.
#include "tests/portable/recording_target.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

using fakes::RecordingTarget;

TEST(RecordingTarget, ClipsCopiesToTheScreenAndTheBackBuffer) {
    // A 4 x 3 screen; back buffer pixel (x, y) is y * 4 + x + 1, the old frame is 0.
    struct Case {
        int x, y, w, h, sx, sy;
        std::vector<uint32_t> screen;
    };
    const Case cases[] = {
        {0, 0, 4, 3, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {-1, -1, 3, 3, -1, -1, {1, 2, 0, 0, 5, 6, 0, 0, 0, 0, 0, 0}},
        {2, 1, 9, 9, 2, 1, {0, 0, 0, 0, 0, 0, 7, 8, 0, 0, 11, 12}},
        {1, 0, 2, 1, 0, 2, {0, 9, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}},   // another source point
        {0, 2, 4, 3, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}},    // source clipped by screen
        {0, 0, 4, 3, 0, 2, {9, 10, 11, 12, 0, 0, 0, 0, 0, 0, 0, 0}}, // screen clipped by source
        {-2, 0, 4, 1, 0, 0, {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, 0, 0, 3, 0, 0, std::vector<uint32_t>(12, 0)},             // empty
        {4, 0, 2, 2, 4, 0, std::vector<uint32_t>(12, 0)},             // wholly beyond
    };
    for (const auto& c : cases) {
        RecordingTarget target(4, 3);
        target.copy(c.x, c.y, c.w, c.h, c.sx, c.sy);
        EXPECT_EQ(target.screen(), c.screen)
            << "copy (" << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ") from (" << c.sx
            << ", " << c.sy << ")";
        EXPECT_EQ(target.copies, 1);
    }
}

}  // namespace
}  // namespace quorvane
