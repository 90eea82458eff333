#include "saver/transitions/transitions.h"

namespace quorvane {

namespace {
// The target's fine sleeps for the length of one effect, given back on every path.
class FineSleeps {
public:
    explicit FineSleeps(TransitionTarget& target) : target_(target) { target_.fine_sleeps(true); }
    ~FineSleeps() { target_.fine_sleeps(false); }
    FineSleeps(const FineSleeps&) = delete;
    FineSleeps& operator=(const FineSleeps&) = delete;

private:
    TransitionTarget& target_;
};

void run_effect(int kind, TransitionTarget& target, const CellGrid& grid) {
    switch (static_cast<TransitionKind>(kind)) {
        case TransitionKind::CellDissolve: cell_dissolve(target, grid); break;
        case TransitionKind::WipeDown: wipe_down(target); break;
        case TransitionKind::RaggedSweepUp: ragged_sweep_up(target); break;
        case TransitionKind::QuarterSlide: quarter_slide(target); break;
        case TransitionKind::RaggedSweepDown: ragged_sweep_down(target); break;
        case TransitionKind::RaggedSweepLeft: ragged_sweep_left(target); break;
        case TransitionKind::WipeUp: wipe_up(target); break;
        case TransitionKind::WipeRight: wipe_right(target); break;
        case TransitionKind::SlideUp: slide_up(target); break;
        case TransitionKind::BoxOpen: box_open(target); break;
        case TransitionKind::RaggedSweepRight: ragged_sweep_right(target); break;
        case TransitionKind::None: break;
        default: break;  // any other number: no effect
    }
}

}  // namespace

void run_transition(int kind, TransitionTarget& target, const CellGrid& grid) {
    if (kind < kFirstTransitionKind || kind > kLastTransitionKind) return;
    const FineSleeps fine(target);
    try {
        run_effect(kind, target, grid);
    } catch (const TransitionStopped&) {
        // The program is ending: the effect stops where it is.
    }
}

}  // namespace quorvane
