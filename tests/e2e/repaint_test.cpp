// A repaint of the saver's window (an error box dismissed, a display waking, another
// program invalidating it) shows the photograph that is on the screen, never the first.
#include <gtest/gtest.h>

#include "faults_support.h"

namespace quorvane::e2e {
namespace {

TEST(Repaint, AfterTheThirdPhotographShowsTheThird) {
    store_settings(3);
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    const int w = screen_width(), h = screen_height();
    const Frame ac = compose_expected("ac", w, h);
    long long differences = -1;
    ASSERT_TRUE(wait_for_frame(ac, 0, differences)) << differences << " pixels differ from ac";
    // Within the three seconds before the next tick.
    repaint(form);
    InvalidateRect(form, nullptr, TRUE);
    Sleep(500);
    EXPECT_EQ(count_differences(capture_screen(), ac), 0) << "the repaint showed another frame";
    EXPECT_GT(count_differences(ac, compose_expected("aa", w, h)), 0);
    delete_settings();
}

}  // namespace
}  // namespace quorvane::e2e
