#include "saver/transitions/transitions.h"

namespace quorvane {

void run_transition(int kind, TransitionTarget& target, const CellGrid& grid) {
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

}  // namespace quorvane
