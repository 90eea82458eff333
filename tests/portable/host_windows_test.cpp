// The host's rules for the windows it is given: where the settings dialog goes over the
// window that opened it, and the preview's size inside its parent.
#include <gtest/gtest.h>

#include "core/centring.h"
#include "core/preview_size.h"

namespace quorvane {
namespace {

TEST(PreviewSize, TheClassicSizeOrTheWholeLargerParent) {
    struct Case {
        int w, h;
        PreviewSize size;
    };
    const Case cases[] = {
        {152, 112, {152, 112}},  // 100 %: nothing changes
        {190, 140, {190, 140}},  // 125 %
        {228, 168, {228, 168}},  // 150 %
        {304, 224, {304, 224}},  // 200 %
        {100, 80, {152, 112}},   // a smaller parent: the classic size, clipped by it
        {0, 0, {152, 112}},
        {200, 100, {200, 112}},  // each side on its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(preview_size(c.w, c.h), c.size) << c.w << " x " << c.h;
}

TEST(CentredOver, TheOwnerOrTheScreenKeptOnTheOwnersMonitor) {
    struct Case {
        const char* what;
        int w, h;
        ScreenRect over;
        std::optional<ScreenRect> keep_within;
        ScreenRect placed;
    };
    const ScreenRect screen{0, 0, 1920, 1080};
    const ScreenRect second{1920, 0, 3200, 1024};  // a monitor to the right, its work area
    const Case cases[] = {
        {"over the screen", 233, 256, screen, std::nullopt, {843, 412, 1076, 668}},
        {"over an owner", 233, 256, {2200, 100, 3000, 700}, second, {2483, 272, 2716, 528}},
        // The same dialog grown by half for its monitor's scale: still over that owner, not
        // back on the primary screen.
        {"grown for the scale", 350, 384, {2200, 100, 3000, 700}, second, {2425, 208, 2775, 592}},
        {"an owner at the right edge", 350, 384, {3100, 0, 3200, 100}, second, {2850, 0, 3200, 384}},
        {"an owner at the top left", 233, 256, {1900, -50, 1950, 20}, second, {1920, 0, 2153, 256}},
        {"larger than the area", 1400, 1200, {2200, 100, 3000, 700}, second, {1920, 0, 3320, 1200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centred_over(c.w, c.h, c.over, c.keep_within), c.placed) << c.what;
}

}  // namespace
}  // namespace quorvane
