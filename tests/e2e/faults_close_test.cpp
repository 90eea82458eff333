// The saver asked to close while a transition runs: the effect finishes, the program
// ends, and nothing is drawn after the effect's last copy.
#include <gtest/gtest.h>

#include "faults_support.h"

namespace quorvane::e2e {
namespace {

TEST(FaultsClose, CloseDuringATransitionLetsItFinish) {
    store_settings(2);
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    const int w = screen_width(), h = screen_height();
    const Frame aa = compose_expected("aa", w, h), ab = compose_expected("ab", w, h);
    long long differences = -1;
    ASSERT_TRUE(wait_for_frame(aa, 0, differences)) << differences << " pixels differ from aa";

    // The first tick's cell dissolve: ask to close as soon as it is under way.
    long long from_aa = 0, from_ab = 0;
    ASSERT_TRUE(wait_until([&] {
        const Frame now = capture_screen();
        from_aa = count_differences(now, aa);
        from_ab = count_differences(now, ab);
        return from_aa > 0;
    }, std::chrono::seconds(30), std::chrono::milliseconds(5)));
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_GT(from_ab, 0) << "the effect had already ended when the close was asked";

    // Watch until the window goes: the last screen seen with the window there is the
    // complete new frame.
    Frame last;
    bool seen = false;
    while (IsWindow(form) && saver.running()) {
        Frame now = capture_screen();
        if (!IsWindow(form)) break;  // it may have gone during the capture
        last = std::move(now);
        seen = true;
    }
    EXPECT_TRUE(saver.wait_for_exit().has_value()) << "the saver did not end";
    ASSERT_TRUE(seen);
    EXPECT_EQ(count_differences(last, ab), 0) << "the effect did not finish, or more was drawn";
    delete_settings();
}

}  // namespace
}  // namespace quorvane::e2e
