// The saver asked to close while a transition runs: once the close is granted the
// program ends at once, in the middle of the effect. Measured up to the moment its
// window goes from the screen: after that, Wine on a display without a window manager
// waits up to 2 s for the window's withdrawal, which is not the program's doing.
#include <gtest/gtest.h>

#include "faults_support.h"

namespace quorvane::e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kBound = std::chrono::milliseconds(100);

// Waits for the next effect to be under way: the screen leaves the frame it showed.
bool wait_for_effect_to_start(const Frame& before, const Frame& after) {
    return wait_until([&] {
        const Frame now = capture_screen();
        return count_differences(now, before) > 0 && count_differences(now, after) > 0;
    }, std::chrono::seconds(30), std::chrono::milliseconds(5));
}

// Posts the close and returns how long the window stayed on the screen after it.
Clock::duration close_and_time(HWND form) {
    const Clock::time_point asked = Clock::now();
    PostMessageW(form, WM_CLOSE, 0, 0);
    while (IsWindow(form) && IsWindowVisible(form) && Clock::now() - asked < std::chrono::seconds(5))
        Sleep(1);
    return Clock::now() - asked;
}

TEST(FaultsClose, CloseDuringATransitionEndsAtOnce) {
    // The first tick's cell dissolve is slow (about a second); the second tick's wipe down
    // is fast. Each is asked to close as soon as it is under way.
    store_settings(2);
    const int w = screen_width(), h = screen_height();
    const Frame aa = compose_expected("aa", w, h), ab = compose_expected("ab", w, h),
                ac = compose_expected("ac", w, h);
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        SaverProcess saver(L"/s");
        HWND form = saver.wait_for_window();
        ASSERT_NE(form, nullptr);
        long long differences = -1;
        ASSERT_TRUE(wait_for_frame(aa, 0, differences)) << differences << " pixels differ from aa";
        if (kind == 2) {
            ASSERT_TRUE(wait_for_frame(ab, 0, differences)) << differences << " from ab";
            ASSERT_TRUE(wait_for_effect_to_start(ab, ac));
        } else {
            ASSERT_TRUE(wait_for_effect_to_start(aa, ab));
        }
        const auto on_screen = close_and_time(form);
        EXPECT_LT(on_screen, kBound)
            << std::chrono::duration_cast<std::chrono::milliseconds>(on_screen).count()
            << " ms from the close to the window's going";
        EXPECT_TRUE(saver.wait_for_exit().has_value()) << "the saver did not end";
    }
    delete_settings();
}

}  // namespace
}  // namespace quorvane::e2e
