#pragma once
// The picture timer's period, in milliseconds, from the interval setting in seconds.
#include <cstdint>

namespace quorvane {

// The longest period the system's timers take (USER_TIMER_MAXIMUM, about 24.8 days).
inline constexpr uint32_t kLongestTimerPeriod = 0x7FFFFFFF;

// interval x 1000, formed without overflow. The settings dialog keeps interval within
// 2..100, but the store may hold anything: 0 or less gives no ticks at all (as 0 always
// has), and a period too long for the timer becomes the longest one instead of wrapping
// round to a short one that would keep the saver busy.
constexpr uint32_t timer_period_ms(int32_t interval) {
    if (interval <= 0) return 0;
    const int64_t milliseconds = int64_t{interval} * 1000;
    return milliseconds > kLongestTimerPeriod ? kLongestTimerPeriod
                                              : static_cast<uint32_t>(milliseconds);
}

}  // namespace quorvane
