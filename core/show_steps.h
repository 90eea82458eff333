#pragma once
// The user's steps through what the show has shown in this run (the arrow keys of the
// full-screen saver): back to the photograph before, up to the last 50, and forward again
// through those to the show's next new frame, which the back buffer holds until a step
// back takes its place there. Only names of frames are kept (core/frame_source.h); a
// source gives a frame again when a step needs it.
#include <cstddef>
#include <deque>
#include <optional>

#include "core/frame_source.h"

namespace quorvane {

enum class StepDirection { Back, Forward };

struct Step {
    ShownFrame frame;
    bool composed = false;      // the back buffer holds it already
    bool brings_ready = false;  // it is the show's next new frame: the show moves on after it
    size_t index = 0;           // where it stands in the history
};

class ShowSteps {
public:
    // How many frames before the one on the screen a step back may reach.
    static constexpr size_t kEarlier = 50;

    // The show composed its next new frame into the back buffer; none when its source
    // cannot give it again.
    void made_ready(std::optional<ShownFrame> frame);
    // The back buffer holds this frame now, given again for a step.
    void composed(const ShownFrame& frame);
    // The next new frame came onto the screen (a tick, or a step forward that brings it).
    void ready_shown();

    // What a step that way brings; none when there is nothing: no frame before the first
    // one kept, or no new frame made yet.
    std::optional<Step> plan(StepDirection direction) const;
    // The step's frame came onto the screen.
    void stepped(const Step& step);
    // The step's frame cannot be given again (its source has gone, its file too): it
    // leaves the history, and steps pass over it.
    void forget(const Step& step);

    // Whether the next tick is a plain one: the latest frame on the screen and the next
    // new frame (when there is one) in the back buffer.
    bool ticks_plainly() const;

    // For tests: the frames kept, and which of them is on the screen.
    const std::deque<ShownFrame>& history() const { return shown_; }
    size_t on_screen() const { return at_; }

private:
    std::deque<ShownFrame> shown_;          // the oldest first
    size_t at_ = 0;                         // the one on the screen; shown_.size() for one unnamed
    std::optional<ShownFrame> ready_;       // the next new frame, once made
    std::optional<ShownFrame> back_buffer_; // what the back buffer holds
};

}  // namespace quorvane
