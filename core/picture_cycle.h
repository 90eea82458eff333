#pragma once
// The counters of the photograph cycle: which photograph is prepared next, into which
// of the three slots, and which transition kind the tick runs.
#include <cstdint>
#include <string>

#include "core/transition_kind.h"

namespace quorvane {

inline constexpr int32_t kPictureCount = 15;
inline constexpr int32_t kSlotCount = 3;

struct PictureCycle {
    int32_t PictureNumber = 0;
    int32_t FirstLetter = 0;
    int32_t SecondLetter = 0;
    int32_t SlotNumber = 0;
    int32_t TransitionKind = 0;

    // State at creation: the first photograph, "aa", goes into slot 1; no kind has run.
    void start();
    // The second photograph of creation: each of the three counters moves on by one.
    void advance_for_second_picture();
    // One tick: photograph, slot and kind move on, each wrapping around.
    void tick();
    // A photograph shown again (a step back or forward through those shown): only the kind
    // moves on, so that it comes with the cycle's next transition.
    void next_transition();
    // The resource name of the photograph being prepared: two lower-case letters.
    std::string resource_name() const;
    // The photograph the next tick prepares.
    std::string next_resource_name() const;
};

}  // namespace quorvane
