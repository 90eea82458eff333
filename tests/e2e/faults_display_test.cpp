// The display changing under a running saver, and a display of 8 bits per pixel. The
// first needs a display whose mode can change, the second an 8-bit one: scripts/test runs
// them on a Wine virtual desktop (explorer /desktop=...,1024x768) and on an 8-bit X
// display; elsewhere they are skipped.
#include <gtest/gtest.h>

#include "faults_support.h"

namespace quorvane::e2e {
namespace {

bool mode_listed(DWORD width, DWORD height) {
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i)
        if (mode.dmPelsWidth == width && mode.dmPelsHeight == height) return true;
    return false;
}

bool change_display(DWORD width, DWORD height) {
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL &&
           wait_until([&] {
               return screen_width() == static_cast<int>(width) &&
                      screen_height() == static_cast<int>(height);
           });
}

int display_bits() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

class FaultsDisplay : public testing::Test {
protected:
    void SetUp() override {
        if (screen_width() != 1024 || screen_height() != 768 || !mode_listed(800, 600))
            GTEST_SKIP() << "needs a 1024x768 display whose mode can change (a virtual desktop)";
    }
    void TearDown() override {
        ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
        wait_until([] { return screen_width() == 1024 && screen_height() == 768; });
        delete_settings();
    }
};

TEST_F(FaultsDisplay, SizeChangeIsFollowedByTheNextTransition) {
    store_settings(3);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    long long differences = -1;
    ASSERT_TRUE(wait_for_frame(compose_expected("aa", 1024, 768), 0, differences))
        << differences << " pixels differ from aa";

    // Before the first tick the screen becomes 800 x 600. That tick brings "ab" placed
    // again for the new size, and so does every tick after it.
    ASSERT_TRUE(change_display(800, 600));
    EXPECT_TRUE(wait_for_frame(compose_expected("ab", 800, 600), 0, differences))
        << differences << " pixels differ from ab placed for 800 x 600";
    EXPECT_TRUE(wait_for_frame(compose_expected("ac", 800, 600), 0, differences))
        << differences << " pixels differ from ac placed for 800 x 600";
    EXPECT_TRUE(saver.running());
    EXPECT_EQ(find_message_box(saver.id()), nullptr);
}

TEST_F(FaultsDisplay, AScreenThatGrowsIsDissolvedWhole) {
    // Started at 800 x 600; before the first tick (the cell dissolve) the screen grows to
    // 1024 x 768: the dissolve covers all of it with "ab" placed for the new size.
    ASSERT_TRUE(change_display(800, 600));
    store_settings(3);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    long long differences = -1;
    ASSERT_TRUE(wait_for_frame(compose_expected("aa", 800, 600), 0, differences))
        << differences << " pixels differ from aa";
    ASSERT_TRUE(change_display(1024, 768));
    EXPECT_TRUE(wait_for_frame(compose_expected("ab", 1024, 768), 0, differences))
        << differences << " pixels differ from ab placed for 1024 x 768";
    EXPECT_TRUE(saver.running());
}

TEST(FaultsEightBitDisplay, TheShowRunsThroughItsTicks) {
    // On a display of 8 bits per pixel each photograph goes through the library's
    // two-pass quantizer. What reaches the screen is the system's mapping of the frame
    // onto its palette, so this looks only for what must hold: the frame changes with
    // each tick, and the saver neither fails nor stops.
    if (display_bits() != 8) GTEST_SKIP() << "needs a display of 8 bits per pixel";
    store_settings(2);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const long long area = static_cast<long long>(screen_width()) * screen_height();
    Frame shown = capture_screen(), last = shown;
    auto last_change = std::chrono::steady_clock::now();
    int ticks = 0;
    wait_until([&] {
        Frame now = capture_screen();
        const auto at = std::chrono::steady_clock::now();
        if (count_differences(now, last) != 0) {
            last = std::move(now);
            last_change = at;
        } else if (at - last_change > std::chrono::milliseconds(1000) &&
                   count_differences(last, shown) > area / 20) {
            shown = last;  // a new frame has come and stays: one tick
            ++ticks;
        }
        return ticks >= 3 || !saver.running() || find_message_box(saver.id()) != nullptr;
    }, std::chrono::seconds(120), std::chrono::milliseconds(200));
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(saver.running());
    EXPECT_EQ(find_message_box(saver.id()), nullptr);
    delete_settings();
}

}  // namespace
}  // namespace quorvane::e2e
