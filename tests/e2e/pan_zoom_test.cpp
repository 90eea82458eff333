// Pan and zoom as a person sees it: with "panzoom" on, the photograph moves many times a
// second between its transitions, inside the place the placement rules give it with black
// around it; a key during the motion ends the run at once; Pause holds the motion and the
// arrows still step; on battery the pictures stand still; on three monitors every
// monitor's picture moves.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <thread>
#include <vector>

#include "core/placement.h"
#include "faults_support.h"
#include "harness.h"
#include "own_photos_harness.h"
#include "user_input_harness.h"

namespace quorvane::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// A row of the screen across its middle.
Frame middle_row(const RECT& area) {
    const LONG y = (area.top + area.bottom) / 2;
    return capture_area({area.left, y, area.right, y + 1});
}

// How often the row through the area's middle changed in one second of looking.
int changes_in_a_second(const RECT& area) {
    int changes = 0;
    Frame last = middle_row(area);
    const auto end = Clock::now() + 1s;
    while (Clock::now() < end) {
        Sleep(5);
        Frame now = middle_row(area);
        changes += count_differences(now, last) != 0;
        last = std::move(now);
    }
    return changes;
}

// Whether some pixel at the area's middle is lit: a photograph is on the screen.
bool lit_in_the_middle(const RECT& area) {
    const Frame row = middle_row(area);
    for (const Pixel p : row.pixels())
        if ((p & 0xFFFFFF) != 0) return true;
    return false;
}

// The pixels outside the placed rectangle that are not black.
long long lit_outside(const Frame& shot, const Placement& p) {
    long long lit = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool inside = x >= p.PlacedLeft && x < p.PlacedLeft + p.PlacedWidth &&
                                y >= p.PlacedTop && y < p.PlacedTop + p.PlacedHeight;
            lit += !inside && (shot.at(x, y) & 0xFFFFFF) != 0;
        }
    return lit;
}

RECT whole_screen() { return {0, 0, screen_width(), screen_height()}; }

class PanZoom : public testing::Test {
protected:
    // A long interval: the first photograph moves for 10 seconds before a transition.
    void SetUp() override {
        store_settings(10, 80, 0);
        write_setting_dword(L"panzoom", 1);
    }
    void TearDown() override { delete_settings(); }
};

TEST_F(PanZoom, ThePhotographMovesManyTimesASecondInsideItsPlace) {
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    ASSERT_TRUE(wait_until([] { return lit_in_the_middle(whole_screen()); })) << saver.describe();
    const auto shown = Clock::now();
    // The built-in photographs are 1920x1200: at 80 % they have black on every side.
    const Placement p = place_picture({1920, 1200, screen_width(), screen_height(), 80, false});
    // Into the motion, where it goes at some speed (it eases in from rest).
    std::this_thread::sleep_until(shown + 2500ms);
    const int changes = changes_in_a_second(whole_screen());
    const Frame first = capture_screen();
    Sleep(1000);
    const Frame second = capture_screen();
    ASSERT_LT(Clock::now() - shown, 9s) << "measured too late: a transition may have come";
    EXPECT_GE(changes, 10) << "the line through the middle changed " << changes << " times in a second";
    EXPECT_GT(count_differences(first, second), static_cast<long long>(p.PlacedWidth) * p.PlacedHeight / 20)
        << "two shots a second apart";
    EXPECT_EQ(lit_outside(first, p), 0);
    EXPECT_EQ(lit_outside(second, p), 0);
}

TEST_F(PanZoom, AKeyDuringMotionEndsTheRunAtOnce) {
    SaverProcess saver(L"/s");
    const HWND window = saver.wait_for_window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(wait_until([] { return lit_in_the_middle(whole_screen()); }));
    Sleep(2500);
    ASSERT_GT(changes_in_a_second(whole_screen()), 0) << "nothing moves";
    const auto pressed = Clock::now();
    press_key('A');
    EXPECT_TRUE(wait_until([&] { return !IsWindowVisible(window); }, 2s, 5ms));
    const auto hidden = Clock::now() - pressed;
    EXPECT_TRUE(saver.wait_for_exit(5s).has_value());
    EXPECT_LT(hidden, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(hidden).count() << " ms";
}

// Pause holds the motion where it is and lets it go on; the arrows still step, and the
// picture they bring moves too.
TEST_F(PanZoom, PauseHoldsTheMotionAndThePictureAnArrowBringsMoves) {
    SaverProcess saver(L"/s");
    const HWND window = saver.wait_for_window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(wait_until_in_front(window));
    ASSERT_TRUE(wait_until([] { return lit_in_the_middle(whole_screen()); }));
    Sleep(2500);
    ASSERT_GT(changes_in_a_second(whole_screen()), 0) << "nothing moves";
    press_key(VK_PAUSE);
    Sleep(300);
    const Frame held = capture_screen();
    EXPECT_EQ(changes_in_a_second(whole_screen()), 0) << "the motion goes on while paused";
    Sleep(2000);
    EXPECT_EQ(count_differences(capture_screen(), held), 0);
    press_key(VK_PAUSE);
    Sleep(300);
    EXPECT_GT(changes_in_a_second(whole_screen()), 0) << "the motion does not go on after the pause";
    for (const WORD key : std::initializer_list<WORD>{VK_RIGHT, VK_LEFT}) {
        SCOPED_TRACE(testing::Message() << "virtual key " << key);
        press_key(key);
        Sleep(3000);  // its transition, then into its motion
        EXPECT_GT(changes_in_a_second(whole_screen()), 0) << "the picture it brought stands still";
        EXPECT_TRUE(saver.running()) << saver.describe();
    }
    press_key('A');
    EXPECT_TRUE(saver.wait_for_exit(5s).has_value());
}

TEST_F(PanZoom, OnBatteryThePicturesStandStill) {
    // The saver's variant that runs on battery for good: the first photograph stands
    // exactly as the still show composes it, and stays.
    SaverProcess saver(L"/s", sibling_program(L"QuorvaneOnBattery.scr"));
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const Frame expected = compose_expected("aa", screen_width(), screen_height(), 80);
    long long differences = -1;
    ASSERT_TRUE(wait_for_frame(expected, 0, differences, 20s)) << differences << " pixels differ";
    Sleep(2500);
    EXPECT_EQ(changes_in_a_second(whole_screen()), 0);
    EXPECT_EQ(count_differences(capture_screen(), expected), 0);
}

// Once every monitor shows a picture, and it has moved on a while: a shot of each monitor,
// and another a second later.
testing::AssertionResult two_shots_of_every_monitor(const SaverProcess& saver,
                                                    const std::vector<RECT>& monitors,
                                                    std::vector<Frame>& before, std::vector<Frame>& after) {
    if (!saver.wait_for_window()) return testing::AssertionFailure() << "no window: " << saver.describe();
    const bool lit = wait_until([&] {
        for (const RECT& m : monitors)
            if (!lit_in_the_middle(m)) return false;
        return true;
    }, 30s);
    if (!lit) return testing::AssertionFailure() << "not every monitor shows a picture: " << saver.describe();
    Sleep(3000);
    for (const RECT& m : monitors) before.push_back(capture_area(m));
    Sleep(1000);
    for (const RECT& m : monitors) after.push_back(capture_area(m));
    return testing::AssertionSuccess();
}

// On the three-monitor desktop: each monitor's picture moves, inside its own place.
TEST(EveryMonitorPanZoom, EveryMonitorsPictureMoves) {
    store_settings(10, 80, 0);
    write_setting_dword(L"panzoom", 1);
    SaverProcess saver(L"/s");
    const std::vector<RECT> monitors = monitor_rects();
    ASSERT_GE(monitors.size(), 2u);
    std::vector<Frame> before, after;
    ASSERT_TRUE(two_shots_of_every_monitor(saver, monitors, before, after));
    for (size_t n = 0; n < monitors.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "monitor " << n);
        const RECT& m = monitors[n];
        const int w = m.right - m.left, h = m.bottom - m.top;
        const Placement p = place_picture({1920, 1200, w, h, 80, false});
        EXPECT_GT(count_differences(before[n], after[n]), static_cast<long long>(p.PlacedWidth) * p.PlacedHeight / 20);
        EXPECT_EQ(lit_outside(after[n], p), 0);
    }
    delete_settings();
}

// The user's own photographs, a picture of its own on each monitor: each moves.
TEST(EveryMonitorPanZoom, APictureOfItsOwnOnEachMonitorMoves) {
    PictureFolder folder(L"pan-zoom-each");
    folder.write(L"wide-1.jpg", jpeg_bytes(quarters_picture(1600, 1200)));
    folder.write(L"wide-2.jpg", jpeg_bytes(quarters_picture(1500, 1000)));
    folder.write(L"tall-1.jpg", jpeg_bytes(quarters_picture(1000, 1500)));
    store_own_photo_settings(10, 1, folder.path());
    write_setting_dword(L"scale", 100);
    write_setting_dword(L"enlarge", 0);
    write_setting_dword(L"eachmonitor", 1);
    write_setting_dword(L"panzoom", 1);
    SaverProcess saver(L"/s");
    const std::vector<RECT> monitors = monitor_rects();
    ASSERT_GE(monitors.size(), 2u);
    // The first pictures come by a transition once they are ready; then they move.
    std::vector<Frame> before, after;
    ASSERT_TRUE(two_shots_of_every_monitor(saver, monitors, before, after));
    for (size_t n = 0; n < monitors.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "monitor " << n);
        EXPECT_GT(count_differences(before[n], after[n]), monitors[n].right - monitors[n].left);
    }
    EXPECT_EQ(find_message_box(saver.id()), nullptr);
    delete_settings();
}

}  // namespace
}  // namespace quorvane::e2e
