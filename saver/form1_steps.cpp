// The keys that move through the full-screen show: Right and Page Down bring the next
// photograph at once, Left and Page Up the one before (up to the last 50 of the run), each
// with the cycle's next transition; Pause holds the show on its photograph until Pause or
// an arrow. None of them types a character, so none ends the run; every other key ends it
// through FormKeyPress as before.
#include <utility>

#include "saver/form1.h"
#include "ui/application.h"

namespace quorvane {

bool TForm1::take_show_key(WPARAM virtual_key) {
    // Only the full-screen show moves by keys: the settings dialog's controls take them,
    // and the preview gets none.
    if (!screensaver1->runs_full_screen() || Panel2.visible()) return false;
    const ShowKey key = show_key_of(static_cast<uint32_t>(virtual_key));
    if (key == ShowKey::None) return false;
    ui::Application::instance().guarded([&] {
        if (key == ShowKey::Hold) set_held(!held_);
        else take_step(key == ShowKey::Next ? StepDirection::Forward : StepDirection::Back);
    });
    return true;
}

void TForm1::set_held(bool held) {
    if (held_ == held) return;
    held_ = held;
    // Let go, the show goes on a full interval from now.
    if (!held_ && Timer1.enabled()) Timer1.set_enabled(true);
    // A photograph that moves while it is shown holds with the show, and goes on from
    // where it held.
    if (held_) motions_.pause(PictureMotions::Clock::now());
    else motions_.resume(PictureMotions::Clock::now());
    follow_motion();
}

void TForm1::take_step(StepDirection direction) {
    set_held(false);  // an arrow ends a pause
    // The way back to where the show stands while a step waits for its picture: nothing
    // to do, and nothing to wait for.
    if (awaited_step_ && asked_steps_.empty() && direction != *awaited_step_) {
        awaited_step_.reset();
        return;
    }
    // Every press is a step, also one that comes during an effect (in its pumps) or while
    // a step waits for its picture: taken in turn.
    if (asked_steps_.size() < ShowSteps::kEarlier) asked_steps_.push_back(direction);
    take_asked_steps();
}

void TForm1::take_asked_steps() {
    const ui::Application& app = ui::Application::instance();
    while (!asked_steps_.empty() && !awaited_step_ && !in_effect_ && !app.terminating()) {
        const StepDirection direction = asked_steps_.front();
        asked_steps_.pop_front();
        step_once(direction);
    }
}

void TForm1::step_once(StepDirection direction) {
    SlideshowState& s = state_;
    // While the show waits for its first photograph, there is nothing to step through.
    if (awaiting_own_frame_ || !s.frames_made || !handle_allocated()) return;
    awaited_step_.reset();
    // A frame that cannot be given any more is passed over, to the next one that way.
    for (size_t tries = 0; tries <= ShowSteps::kEarlier + 1; ++tries) {
        const std::optional<Step> step = steps_.plan(direction);
        if (!step) {
            // Nothing before the earliest kept; forward, no next frame made yet (pictures
            // that move are made just before their transition): a tick makes it now.
            if (direction == StepDirection::Forward) tick_show();
            return;
        }
        if (!step->composed) {
            const PictureCycle& cycle = s.cycle;
            const Supply supply = frames_.recall(
                step->frame,
                {cycle.resource_name(), cycle.SlotNumber, std::chrono::steady_clock::now(),
                 [this](std::vector<MonitorPicture> pictures) { compose_each(std::move(pictures)); }},
                composition());
            // Not ready yet (the picture is read again on a worker): the step is taken when
            // it is, unless the show has gone on meanwhile.
            if (supply == Supply::NotNow) {
                awaited_step_ = direction;
                return;
            }
            if (supply == Supply::Never) {
                steps_.forget(*step);
                continue;
            }
            steps_.composed(step->frame);
            // The picture shown until now stops moving: the transition takes its place.
            motions_.drop_current();
            follow_motion();
        }
        if (step->brings_ready) {
            // The show's next new frame: as a tick brings it, and the show moves on after it.
            s.cycle.tick();
            advance_show();
            return;
        }
        s.cycle.next_transition();
        DoTransition(s.cycle.TransitionKind);
        steps_.stepped(*step);
        begin_motion(draws_something(s.cycle.TransitionKind) && handle_allocated());
        return;
    }
}

void TForm1::take_awaited_step() {
    const std::optional<StepDirection> direction = std::exchange(awaited_step_, std::nullopt);
    if (!direction) return;
    // First of the steps asked for; during an effect, taken once it has ended.
    asked_steps_.push_front(*direction);
    take_asked_steps();
}

}  // namespace quorvane
