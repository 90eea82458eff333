#include "saver/transitions/transitions.h"

#include <iterator>

#include "core/scope_exit.h"

namespace quorvane {

namespace {
// An effect that needs no grid, in the table's shape.
template <void (*Effect)(TransitionTarget&)>
void without_grid(TransitionTarget& target, const CellGrid&) {
    Effect(target);
}

struct EffectEntry {
    TransitionEffect kind;
    void (*run)(TransitionTarget& target, const CellGrid& grid);
};

// One entry per kind, in the order of the kinds.
constexpr EffectEntry kEffects[] = {
    {TransitionEffect::CellDissolve, cell_dissolve},
    {TransitionEffect::WipeDown, without_grid<wipe_down>},
    {TransitionEffect::RaggedSweepUp, without_grid<ragged_sweep_up>},
    {TransitionEffect::QuarterSlide, without_grid<quarter_slide>},
    {TransitionEffect::RaggedSweepDown, without_grid<ragged_sweep_down>},
    {TransitionEffect::RaggedSweepLeft, without_grid<ragged_sweep_left>},
    {TransitionEffect::WipeUp, without_grid<wipe_up>},
    {TransitionEffect::WipeRight, without_grid<wipe_right>},
    {TransitionEffect::SlideUp, without_grid<slide_up>},
    {TransitionEffect::BoxOpen, without_grid<box_open>},
    {TransitionEffect::RaggedSweepRight, without_grid<ragged_sweep_right>},
};

constexpr bool in_kind_order() {
    for (int32_t n = 0; n < static_cast<int32_t>(std::size(kEffects)); ++n)
        if (static_cast<int32_t>(kEffects[n].kind) != n + 1) return false;
    return true;
}
static_assert(std::size(kEffects) == kTransitionKinds && in_kind_order(),
              "one effect per kind, in the order of the kinds");

}  // namespace

void run_transition(int kind, TransitionTarget& target, const CellGrid& grid) {
    if (!draws_something(kind)) return;
    // The fine sleeps for the length of the effect, given back on every path.
    target.fine_sleeps(true);
    const ScopeExit coarse_again([&target] { target.fine_sleeps(false); });
    try {
        kEffects[kind - 1].run(target, grid);
    } catch (const TransitionStopped&) {
        // The program is ending: the effect stops where it is.
    }
}

}  // namespace quorvane
