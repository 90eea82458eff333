#pragma once
// When mouse movement ends the saver: the first reported position is the reference,
// taken once and never moved; more than 5 pixels to either side asks to close.
#include <cstdint>
#include <cstdlib>

namespace quorvane {

inline constexpr int32_t kMouseThreshold = 5;

inline bool mouse_moved_far(int32_t& start_x, bool& start_taken, int32_t x) {
    if (!start_taken) {
        start_x = x;
        start_taken = true;
    }
    return std::llabs(static_cast<long long>(x) - start_x) > kMouseThreshold;
}

}  // namespace quorvane
