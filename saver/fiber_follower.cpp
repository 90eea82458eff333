// MinGW's inline GetCurrentFiber reads the thread's block through a zero-length array,
// which GCC's bounds check takes for a fault when it inlines it.
#pragma GCC diagnostic ignored "-Warray-bounds"
#include "saver/fiber_follower.h"

#include "saver/transitions/transitions.h"

namespace quorvane {

namespace {
// The effects need little stack; the system's drawing calls under them a little more.
constexpr SIZE_T kFiberStack = 256 * 1024;
}  // namespace

ThreadAsFiber::ThreadAsFiber() {
    if (!IsThreadAFiber()) converted_ = ConvertThreadToFiberEx(nullptr, FIBER_FLAG_FLOAT_SWITCH) != nullptr;
}

ThreadAsFiber::~ThreadAsFiber() {
    if (converted_) ConvertFiberToThread();
}

FiberFollower::FiberFollower(int kind, TransitionTarget& target, const CellGrid& grid)
    : kind_(kind), target_(target), grid_(grid) {
    if (IsThreadAFiber())
        fiber_ = CreateFiberEx(0, kFiberStack, FIBER_FLAG_FLOAT_SWITCH, &FiberFollower::start, this);
}

FiberFollower::~FiberFollower() {
    if (fiber_) DeleteFiber(fiber_);
}

void WINAPI FiberFollower::start(void* self) {
    auto* follower = static_cast<FiberFollower*>(self);
    try {
        run_transition(follower->kind_, follower->yielding_, follower->grid_);
    } catch (...) {
        // Nothing may leave a fiber's first function; an effect that failed has ended.
    }
    follower->ended_ = true;
    // A fiber's first function must never return: hand back for good.
    for (;;) SwitchToFiber(follower->resumer_);
}

void FiberFollower::resume() {
    if (ended_) return;
    if (!fiber_) {
        // No fiber to be had: the effect runs to its end at once, without its pauses.
        run_transition(kind_, yielding_, grid_);
        ended_ = true;
        return;
    }
    resumer_ = GetCurrentFiber();
    SwitchToFiber(fiber_);
}

void FiberFollower::yield() {
    ++pumps_;
    if (fiber_ && GetCurrentFiber() == fiber_) SwitchToFiber(resumer_);
}

void FiberFollower::run_to_pump(int32_t pumps) {
    while (!ended_ && pumps_ < pumps) resume();
}

void FiberFollower::run_to_end() {
    while (!ended_) resume();
}

}  // namespace quorvane
