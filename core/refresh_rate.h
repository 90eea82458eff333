#pragma once
// The display's refresh rate as the system reports it (EnumDisplaySettingsW's frequency),
// for pacing frames where the display's composition does not: 0 and 1 mean the hardware's
// default, which is unknown, and count as 60 Hz, as does anything beyond reason.
#include <chrono>
#include <cstdint>

namespace quorvane {

inline constexpr int kUnknownRefreshHz = 60;

constexpr int refresh_rate_hz(uint32_t reported) {
    return reported <= 1 || reported > 1000 ? kUnknownRefreshHz : static_cast<int>(reported);
}

constexpr std::chrono::nanoseconds refresh_period(int hz) {
    return std::chrono::nanoseconds(1'000'000'000LL / (hz > 0 ? hz : kUnknownRefreshHz));
}

// The next instant of the refresh grid after `last_due`, past `now`: a wait that came late
// skips the instants already gone (their frames are missed) rather than crowding frames
// after them, and the grid keeps its phase.
template <typename TimePoint>
constexpr TimePoint next_refresh(TimePoint last_due, TimePoint now, std::chrono::nanoseconds period) {
    TimePoint next = last_due + period;
    if (next <= now) next += period * ((now - next) / period + 1);
    return next;
}

}  // namespace quorvane
