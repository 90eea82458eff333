#include "core/background_composition.h"

#include <system_error>

namespace quorvane {

BackgroundComposition::~BackgroundComposition() {
    finish();
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundComposition::start(std::vector<Job> jobs) {
    finish();
    if (jobs.empty()) return;
    {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { serve(); });
            } catch (const std::system_error&) {
                lock.unlock();
                run(jobs, stretcher_);  // no thread to be had: done here and now
                return;
            }
        }
        jobs_ = std::move(jobs);
        busy_ = true;
    }
    changed_.notify_all();
}

void BackgroundComposition::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundComposition::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || ending_; });
        if (!busy_) return;  // ending, with nothing left to do
        std::vector<Job> jobs = std::move(jobs_);
        jobs_.clear();
        lock.unlock();
        run(jobs, stretcher_);
        jobs.clear();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void BackgroundComposition::run(std::vector<Job>& jobs, AreaStretcher& stretcher) noexcept {
    for (Job& job : jobs) {
        // A stretcher short of memory for its rows leaves that frame as it was: the monitor
        // shows its last picture once more, and the show goes on.
        try {
            if (job.view) compose_view(job.frame, job.picture, job.placement, *job.view, stretcher);
            else compose_frame(job.frame, job.picture, job.placement, stretcher);
        } catch (...) {
        }
        job.keep.reset();
    }
}

}  // namespace quorvane
