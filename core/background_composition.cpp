#include "core/background_composition.h"

#include <system_error>

namespace quorvane {

void BackgroundComposition::start(std::vector<Job> jobs) {
    finish();
    if (jobs.empty()) return;
    const auto given = std::make_shared<std::vector<Job>>(std::move(jobs));
    try {
        thread_ = std::thread([this, given] { run(*given, stretcher_); });
    } catch (const std::system_error&) {
        run(*given, stretcher_);  // no thread to be had: done here and now
    }
}

void BackgroundComposition::finish() {
    if (thread_.joinable()) thread_.join();
}

void BackgroundComposition::run(std::vector<Job>& jobs, AreaStretcher& stretcher) noexcept {
    for (Job& job : jobs) {
        // A stretcher short of memory for its rows leaves that frame as it was: the monitor
        // shows its last picture once more, and the show goes on.
        try {
            compose_frame(job.frame, job.picture, job.placement, stretcher);
        } catch (...) {
        }
        job.keep.reset();
    }
}

}  // namespace quorvane
