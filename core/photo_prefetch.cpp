/*
 * Decodes a list of photographs in order on one worker thread and hands each entry over at most
 * once. The worker puts each check and decoding through step(), which works unlocked, records the
 * outcome under the mutex and wakes the waiters. take(), ready() and known_sound() wait for the
 * flags recorded there. discard() raises a flag that the worker looks at around each piece of
 * work, and the destructor raises it before joining.
 */
#include "core/photo_prefetch.h"

#include <utility>

#include "core/picture_cycle.h"

namespace quorvane {

// Runs the show's own counters rather than a fixed list, so the names follow its order: "aa", then
// "ab".
std::vector<std::string> opening_photographs() {
    PictureCycle cycle;
    cycle.start();
    std::vector<std::string> names{cycle.resource_name()};
    cycle.advance_for_second_picture();
    names.push_back(cycle.resource_name());
    return names;
}

PhotoPrefetch::PhotoPrefetch(std::vector<std::string> names, Decoder decode, Job after_first,
                             Checker check)
    : decode_(std::move(decode)),
      after_first_(std::move(after_first)),
      check_(std::move(check)),
      job_(after_first_ ? JobState::NotBegun : JobState::Done) {
    // The list has its full size before the thread starts; resizing it later would break the
    // references the worker and the waiters hold.
    decodings_.resize(names.size());
    for (size_t n = 0; n < names.size(); ++n) decodings_[n].name = std::move(names[n]);
    worker_ = std::thread([this] { decode_all(); });
}

PhotoPrefetch::~PhotoPrefetch() {
    discard();
    if (worker_.joinable()) worker_.join();
}

void PhotoPrefetch::decode_all() {
    // The list itself never changes once the worker runs: only each entry's result,
    // under the lock.
    if (decodings_.empty()) run_job();
    for (size_t n = 0; n < decodings_.size(); ++n) {
        // False here means discarded, not unsound: a photograph that fails its check is still
        // decoded, and take() reports that decoding's own error.
        if (n > 0 && check_ && !check_one(decodings_[n])) return;
        if (!decode_one(decodings_[n])) return;
        if (n == 0) run_job();
    }
}

template <typename Work, typename Record>
bool PhotoPrefetch::step(Work work, Record record) {
    {
        const std::lock_guard lock(mutex_);
        if (discarded_) return false;
    }
    std::exception_ptr error;
    try {
        work();
    } catch (...) {
        // Kept rather than let out of the thread, where it would end the program.
        error = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    // Looked at again because discard() may have come during the work; recording now would put
    // pixels back into an entry already emptied.
    if (discarded_) return false;
    record(error);
    done_.notify_all();
    return true;
}

bool PhotoPrefetch::check_one(Decoding& decoding) {
    return step([&] { check_(decoding.name); },
                [&](const std::exception_ptr& error) {
                    decoding.checked = true;
                    decoding.check_failed = error != nullptr;
                });
}

bool PhotoPrefetch::decode_one(Decoding& decoding) {
    Frame frame;
    return step([&] { frame = decode_(decoding.name); },
                [&](const std::exception_ptr& error) {
                    decoding.frame = std::move(frame);
                    decoding.error = error;
                    decoding.done = true;
                });
}

void PhotoPrefetch::run_job() {
    {
        const std::lock_guard lock(mutex_);
        if (job_ != JobState::NotBegun || discarded_) return;
        job_ = JobState::Running;
    }
    // A job that fails leaves its work to the show, which does it itself.
    try {
        after_first_();
    } catch (...) {
    }
    const std::lock_guard lock(mutex_);
    // Set after a failure too, or wait_for_job() would never return.
    job_ = JobState::Done;
    done_.notify_all();
}

std::optional<Frame> PhotoPrefetch::take(const std::string& name) {
    std::unique_lock lock(mutex_);
    if (discarded_) return std::nullopt;
    for (Decoding& decoding : decodings_) {
        if (decoding.name != name || decoding.taken) continue;
        // Marked before the wait, which releases the lock, so a second call with the same name
        // cannot take the same entry.
        decoding.taken = true;
        wait_until(lock, [&decoding] { return decoding.done; });
        if (decoding.error) std::rethrow_exception(decoding.error);
        return std::move(decoding.frame);
    }
    return std::nullopt;
}

bool PhotoPrefetch::ready(const std::string& name) {
    std::unique_lock lock(mutex_);
    if (discarded_) return false;
    for (Decoding& decoding : decodings_) {
        if (decoding.name != name || decoding.taken) continue;
        wait_until(lock, [&decoding] { return decoding.done; });
        return !decoding.error;
    }
    return false;
}

bool PhotoPrefetch::known_sound(const std::string& name) {
    std::unique_lock lock(mutex_);
    if (discarded_) return false;
    for (Decoding& decoding : decodings_) {
        if (decoding.name != name || decoding.taken) continue;
        wait_until(lock, [&decoding] { return decoding.done || decoding.checked; });
        // A finished decoding outranks the check, since it is the result take() will give.
        return decoding.done ? !decoding.error : !decoding.check_failed;
    }
    return false;
}

void PhotoPrefetch::wait_for_job() {
    std::unique_lock lock(mutex_);
    // A job begun is waited for even once discarded: its work may not be touched
    // before it ends.
    wait_until(lock, [this] {
        return job_ == JobState::Done || (job_ == JobState::NotBegun && discarded_);
    });
}

void PhotoPrefetch::discard() {
    const std::lock_guard lock(mutex_);
    discarded_ = true;
    // Frees what is already decoded; a decoding still running is dropped by step() when it ends.
    for (Decoding& decoding : decodings_) decoding.frame = Frame();
}

}  // namespace quorvane
