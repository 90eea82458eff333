#pragma once
// Whether the pictures stand still to save power: on battery (the system's AC line status
// says offline), or with the system's battery saver on (bit 0 of its status flag). An
// unknown line status (255) counts as mains power: a desktop without a battery moves.
#include <cstdint>

namespace quorvane {

inline constexpr uint8_t kLineOffline = 0;
inline constexpr uint8_t kBatterySaverOn = 1;

constexpr bool saves_power(uint8_t ac_line_status, uint8_t system_status_flag) {
    return ac_line_status == kLineOffline || (system_status_flag & kBatterySaverOn) != 0;
}

}  // namespace quorvane
