// The picture timer is paused around each transition: however the transition ends, an
// error inside included, the ticks come again afterwards, or the show would stop for good.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "ui/application.h"
#include "ui/timer.h"

namespace quorvane {
namespace {

// Handles messages as the message loop does, for the given time; the ticks counted meanwhile.
int ticks_within(std::chrono::milliseconds time, int& ticks) {
    const int before = ticks;
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        ui::Application::instance().process_messages();
        Sleep(5);
    }
    return ticks - before;
}

TEST(PausedTimer, NoTicksInsideTheScopeAndTicksAgainAfterAnError) {
    int ticks = 0;
    ui::Timer timer("Timer1");
    timer.set_interval(10);
    timer.set_on_timer([&ticks] { ++ticks; });
    ASSERT_GT(ticks_within(std::chrono::milliseconds(200), ticks), 0) << "the timer never ticked";

    EXPECT_THROW(
        {
            const ui::PausedTimer paused(timer);
            EXPECT_FALSE(timer.enabled());
            EXPECT_EQ(ticks_within(std::chrono::milliseconds(100), ticks), 0);
            throw std::runtime_error("a bitmap refused");
        },
        std::runtime_error);
    EXPECT_TRUE(timer.enabled());
    EXPECT_GT(ticks_within(std::chrono::milliseconds(200), ticks), 0) << "the show stopped for good";
}

}  // namespace
}  // namespace quorvane
