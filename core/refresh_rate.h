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

}  // namespace quorvane
