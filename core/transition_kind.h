#pragma once
// The transition effects by kind number: 1 to 11, in the order the ticks take them, and 0
// before the first tick. This list is the one table of kinds: the effects' table
// (saver/transitions/transitions.cpp) holds one entry per kind, in this order, checked
// against it when it is compiled; the cycle's count follows from its last kind.
#include <cstdint>

namespace quorvane {

enum class TransitionEffect : int32_t {
    None = 0,  // before the first tick: nothing is drawn
    CellDissolve = 1,
    WipeDown = 2,
    RaggedSweepUp = 3,
    QuarterSlide = 4,
    RaggedSweepDown = 5,
    RaggedSweepLeft = 6,
    WipeUp = 7,
    WipeRight = 8,
    SlideUp = 9,
    BoxOpen = 10,
    RaggedSweepRight = 11,  // the last: kTransitionKinds follows from it
};

inline constexpr int32_t kTransitionKinds = static_cast<int32_t>(TransitionEffect::RaggedSweepRight);

// A kind number that runs an effect (any other draws nothing).
constexpr bool draws_something(int32_t kind) { return kind >= 1 && kind <= kTransitionKinds; }

}  // namespace quorvane
