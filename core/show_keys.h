#pragma once
// The keys that move through the full-screen show rather than end it: Right and Page Down
// bring the next photograph, Left and Page Up the one before, Pause holds the show. None
// of them types a character, so none ends the run (every key that types one does). Keys
// by their virtual-key codes, as the system gives them.
#include <cstdint>

namespace quorvane {

enum class ShowKey { None, Next, Previous, Hold };

inline constexpr uint32_t kKeyPause = 0x13;     // VK_PAUSE
inline constexpr uint32_t kKeyPageUp = 0x21;    // VK_PRIOR
inline constexpr uint32_t kKeyPageDown = 0x22;  // VK_NEXT
inline constexpr uint32_t kKeyLeft = 0x25;      // VK_LEFT
inline constexpr uint32_t kKeyRight = 0x27;     // VK_RIGHT

constexpr ShowKey show_key_of(uint32_t virtual_key) {
    switch (virtual_key) {
        case kKeyRight:
        case kKeyPageDown: return ShowKey::Next;
        case kKeyLeft:
        case kKeyPageUp: return ShowKey::Previous;
        case kKeyPause: return ShowKey::Hold;
        default: return ShowKey::None;
    }
}

}  // namespace quorvane
