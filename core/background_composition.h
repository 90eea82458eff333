#pragma once
// Frames composed on a thread of their own, beside the show: when each monitor shows a
// picture of its own, the show's thread composes the primary monitor's frame and hands
// the others' to this, which composes them while the show waits for its next tick, so
// that a tick on several monitors holds the show up no longer than on one. The frames are
// the caller's: nothing else may touch them until finish() has returned, which the caller
// does before it uses them again.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/compose.h"
#include "core/frame.h"
#include "core/placement.h"
#include "core/stretch.h"

namespace quorvane {

class BackgroundComposition {
public:
    // One frame to compose: the picture placed into it on black (only the part `view`
    // gives of it, for a picture that moves). `keep` holds the picture's pixels; it goes
    // as soon as the picture has been composed.
    struct Job {
        FrameView frame;
        FrameView picture;
        Placement placement;
        std::shared_ptr<const void> keep;
        std::optional<AreaStretcher::SubpixelRect> view{};
    };

    BackgroundComposition() = default;
    // Finishes what it was given, then its thread ends.
    ~BackgroundComposition();
    BackgroundComposition(const BackgroundComposition&) = delete;
    BackgroundComposition& operator=(const BackgroundComposition&) = delete;

    // Composes the frames beside the caller (after those it was given before are done).
    // Should the system give no thread, they are composed here and now.
    void start(std::vector<Job> jobs);
    // Returns once every frame given is composed.
    void finish();

private:
    void serve();
    static void run(std::vector<Job>& jobs, AreaStretcher& stretcher) noexcept;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> jobs_;
    bool busy_ = false;    // frames given and not yet composed
    bool ending_ = false;
    std::thread thread_;   // made at the first frames, kept for the next ones
    AreaStretcher stretcher_;  // the thread's own: a stretcher keeps scratch rows
};

}  // namespace quorvane
