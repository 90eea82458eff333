#pragma once
// Frames composed on a thread of their own, beside the show: when each monitor shows a
// picture of its own, the show's thread composes the primary monitor's frame while this
// composes the others', so that a tick on several monitors takes the show no longer than
// on one. The frames are the caller's: nothing else may touch them until finish() has
// returned, which the caller does before it uses them again.
#include <memory>
#include <thread>
#include <vector>

#include "core/compose.h"
#include "core/frame.h"
#include "core/placement.h"
#include "core/stretch.h"

namespace quorvane {

class BackgroundComposition {
public:
    // One frame to compose: the picture placed into it on black. `keep` holds the
    // picture's pixels; it goes as soon as the picture has been composed.
    struct Job {
        FrameView frame;
        FrameView picture;
        Placement placement;
        std::shared_ptr<const void> keep;
    };

    BackgroundComposition() = default;
    ~BackgroundComposition() { finish(); }
    BackgroundComposition(const BackgroundComposition&) = delete;
    BackgroundComposition& operator=(const BackgroundComposition&) = delete;

    // Composes the frames beside the caller (after those it was given before are done).
    // Should the system give no thread, they are composed here and now.
    void start(std::vector<Job> jobs);
    // Returns once every frame given is composed.
    void finish();

private:
    static void run(std::vector<Job>& jobs, AreaStretcher& stretcher) noexcept;

    std::thread thread_;
    AreaStretcher stretcher_;  // the thread's own: a stretcher keeps scratch rows
};

}  // namespace quorvane
