/*
 * Keeps the shown frames as a history with a cursor, at_, and tracks apart what the back buffer
 * holds. plan changes nothing: the caller acts on the Step, then reports stepped or forget. A
 * Step's index is a position in shown_, so it goes stale once the history changes.
 */
#include "core/show_steps.h"

namespace quorvane {

void ShowSteps::made_ready(std::optional<ShownFrame> frame) {
    ready_ = frame;
    back_buffer_ = frame;
}

void ShowSteps::composed(const ShownFrame& frame) { back_buffer_ = frame; }

void ShowSteps::ready_shown() {
    // Frames after the one on the screen are passed over for the new one.
    if (at_ < shown_.size()) shown_.resize(at_ + 1);
    if (ready_) {
        shown_.push_back(*ready_);
        at_ = shown_.size() - 1;
    } else {
        at_ = shown_.size();  // a frame that cannot be named: steps back start before it
    }
    // At 52 frames with at_ 51, the oldest goes and at_ becomes 50, still naming the same frame.
    while (shown_.size() > kEarlier + 1) {
        shown_.pop_front();
        --at_;
    }
    ready_.reset();
}

std::optional<Step> ShowSteps::plan(StepDirection direction) const {
    if (direction == StepDirection::Back) {
        if (at_ == 0 || shown_.empty()) return std::nullopt;
        const ShownFrame& frame = shown_[at_ - 1];
        return Step{frame, back_buffer_ == frame, false, at_ - 1};
    }
    if (at_ + 1 < shown_.size()) {
        const ShownFrame& frame = shown_[at_ + 1];
        return Step{frame, back_buffer_ == frame, false, at_ + 1};
    }
    if (!ready_) return std::nullopt;
    return Step{*ready_, back_buffer_ == ready_, true, shown_.size()};
}

void ShowSteps::stepped(const Step& step) {
    if (step.brings_ready) ready_shown();
    else at_ = step.index;
}

void ShowSteps::forget(const Step& step) {
    if (step.brings_ready) {
        ready_.reset();
        return;
    }
    if (step.index >= shown_.size()) return;
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(step.index));
    // Removing an earlier frame shifts the one on the screen down by one, so at_ follows it.
    if (step.index < at_) --at_;
}

bool ShowSteps::ticks_plainly() const {
    // Adding to at_ avoids wrapping size() - 1 on an empty history, and also covers an unnamed
    // frame, where at_ equals size().
    return at_ + 1 >= shown_.size() && (!ready_ || back_buffer_ == ready_);
}

}  // namespace quorvane
