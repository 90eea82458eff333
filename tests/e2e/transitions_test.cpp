// Every transition kind runs on real GDI: with a 2-second interval, after each of the
// first eleven ticks the screen shows the photograph prepared for that tick.
#include <gtest/gtest.h>

#include "harness.h"

namespace quorvane::e2e {
namespace {

TEST(Transitions, EachOfTheElevenKindsBringsItsPhotograph) {
    delete_settings();
    write_setting_dword(L"interval", 2);
    write_setting_dword(L"scale", 100);
    write_setting_dword(L"enlarge", 0);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const int w = screen_width(), h = screen_height();
    for (int tick = 1; tick <= 11; ++tick) {
        // Tick n brings the photograph prepared before it: "ab" for the first.
        const std::string name{'a', static_cast<char>('a' + tick % 15)};
        const Frame expected = compose_expected(name, w, h);
        // The ragged sweep up may leave a few isolated pixels of the previous frame.
        const long long allowed = tick == 3 ? w * h / 2000 : 0;
        long long differences = -1;
        EXPECT_TRUE(wait_until([&] {
            differences = count_differences(capture_screen(), expected);
            return differences >= 0 && differences <= allowed;
        }, std::chrono::seconds(90), std::chrono::milliseconds(100)))
            << "tick " << tick << " (kind " << tick << "): " << differences << " pixels differ";
    }
    delete_settings();
}

}  // namespace
}  // namespace quorvane::e2e
