#pragma once
// The eleven transition effects that bring the back buffer onto the window, and the
// dispatcher that runs one by its kind number. Every effect paces itself only through
// its target's pump and sleep; none reads a clock or allocates.
#include <cstdint>

#include "core/transition_kind.h"
#include "saver/transitions/cell_grid.h"
#include "saver/transitions/transition_target.h"

namespace quorvane {

void cell_dissolve(TransitionTarget& target, const CellGrid& grid);  // kind 1
void wipe_down(TransitionTarget& target);                            // kind 2
void ragged_sweep_up(TransitionTarget& target);                      // kind 3
void quarter_slide(TransitionTarget& target);                        // kind 4
void ragged_sweep_down(TransitionTarget& target);                    // kind 5
void ragged_sweep_left(TransitionTarget& target);                    // kind 6
void wipe_up(TransitionTarget& target);                              // kind 7
void wipe_right(TransitionTarget& target);                           // kind 8
void slide_up(TransitionTarget& target);                             // kind 9
void box_open(TransitionTarget& target);                             // kind 10
void ragged_sweep_right(TransitionTarget& target);                   // kind 11

// Runs the effect of one kind to its end, with the target's fine sleeps asked for while
// it runs; a kind that draws nothing (draws_something) asks for nothing. A pump that throws
// TransitionStopped ends the effect there, and the fine sleeps are given back all the same.
void run_transition(int kind, TransitionTarget& target, const CellGrid& grid);

}  // namespace quorvane
