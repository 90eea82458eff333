/*
 * Decodes pictures and converts them for the screens' colours on a worker thread, so that one
 * asked for early can be ready when it is taken. ask() leaves a job in a single slot, run() moves
 * it in hand and makes it with the mutex released, and take() waits for the result and moves it
 * out. One mutex guards the slots, the target and the generation, a number that tells results for
 * the present screens from those for earlier ones.
 */
#include "core/converted_ahead.h"

#include <chrono>
#include <utility>

namespace quorvane {

// The thread starts inside this list, so everything run() touches must be constructed before
// worker_.
ConvertedAhead::ConvertedAhead(Decoder decode, ShowTarget target)
    : decode_(std::move(decode)), target_(std::move(target)), worker_([this] { run(); }) {}

ConvertedAhead::~ConvertedAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        asked_.reset();
    }
    changed_.notify_all();
    // A picture in hand is still made to its end before the join returns.
    worker_.join();
}

bool ConvertedAhead::needed(const ShowTarget& target) {
    if (!target.colours || target.quantize) return false;
    const size_t screens = screens_of(target).size();
    for (size_t screen = 0; screen < screens; ++screen)
        if (!screen_colour(target, screen).is_srgb()) return true;
    return false;
}

void ConvertedAhead::retarget(ShowTarget target) {
    const std::lock_guard lock(mutex_);
    target_ = std::move(target);
    // With a job taken at generation 4, this makes 5: matches() no longer finds it, and run()
    // drops its result.
    ++generation_;
    asked_.reset();
    made_.reset();
}

bool ConvertedAhead::matches(const std::optional<Job>& job, const std::string& name) const {
    return job && job->name == name && job->generation == generation_;
}

bool ConvertedAhead::made(const std::string& name) const {
    return made_ && made_->name == name && made_->generation == generation_;
}

// Reads all three slots, so the caller must hold mutex_.
bool ConvertedAhead::known(const std::string& name) const {
    return matches(asked_, name) || matches(in_hand_, name) || made(name);
}

bool ConvertedAhead::has(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    return known(name);
}

void ConvertedAhead::ask(const std::string& name) {
    {
        const std::lock_guard lock(mutex_);
        if (known(name)) return;
        // Replaces another name not yet begun; a picture in hand carries on.
        asked_ = Job{name, generation_, std::nullopt};
    }
    changed_.notify_all();
}

PreparedPicture ConvertedAhead::take(const std::string& name, std::optional<Frame> decoded) {
    std::unique_lock lock(mutex_);
    const auto ready = [&] { return made(name); };
    // Pixels the caller has already decoded replace even a waiting job of the same name, sparing a
    // second decode.
    if (!ready() && !matches(in_hand_, name)) {
        // Not made, nor being made: this one comes next, in place of any other asked.
        if (!matches(asked_, name) || decoded) asked_ = Job{name, generation_, std::move(decoded)};
        changed_.notify_all();
    }
    // In short slices, each looking again: should a wake-up go missing, the picture comes
    // a slice later rather than never.
    while (!ready()) changed_.wait_for(lock, std::chrono::milliseconds(20));
    Made made = std::move(*made_);
    // Emptied for failures too, so a later request for the name tries afresh.
    made_.reset();
    if (made.error) std::rethrow_exception(made.error);
    return std::move(made.picture);
}

PreparedPicture ConvertedAhead::make(Job& job, const ShowTarget& target) const {
    PreparedPicture out;
    out.pixels = job.decoded ? std::move(*job.decoded) : decode_(job.name);
    out.full = {out.pixels.width(), out.pixels.height()};
    // The built-in photographs are sRGB.
    convert_for_screens(ColourSpace{}, target, out);
    return out;
}

void ConvertedAhead::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_ || asked_; });
        if (stopping_) return;
        if (!asked_) continue;
        Job job = std::move(*asked_);
        asked_.reset();
        // Keeps name and generation visible while the lock is released, so the same picture isn't
        // queued twice.
        in_hand_ = Job{job.name, job.generation, std::nullopt};
        const ShowTarget target = target_;
        Made made{job.name, job.generation, {}, nullptr};
        lock.unlock();
        try {
            made.picture = make(job, target);
        } catch (...) {
            // An exception leaving the thread would end the program; take() rethrows it to its
            // caller instead.
            made.error = std::current_exception();
        }
        lock.lock();
        in_hand_.reset();
        // Made for screens that have gone meanwhile: made again when asked for.
        if (made.generation == generation_) made_ = std::move(made);
        changed_.notify_all();
    }
}

}  // namespace quorvane
