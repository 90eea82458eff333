#pragma once
// The user's own photographs as a source of frames: the folder walked and its pictures
// prepared by workers (core/own_photos.h) for the screen as it is now; the show takes a
// picture only when one is ready.
#include <functional>
#include <memory>

#include "core/frame_source.h"
#include "core/own_photos.h"
#include "core/random.h"
#include "core/settings.h"

namespace quorvane {

class OwnPhotoSource final : public FrameSource {
public:
    // Starts walking the folder at once. The order's seed is drawn from the run's
    // generator; `target` tells what the screen and the settings ask for at each frame.
    OwnPhotoSource(const std::string& folder, RandomGenerator& generator,
                   std::function<ShowTarget()> target);

    // NotNow while nothing of the folder can be shown (a missing folder, an unplugged
    // drive, no picture that decodes): the built-in photographs are shown meanwhile, and
    // the folder is looked for again. Never only once the source cannot go on.
    Supply next(const FrameRequest& request, const Compose& compose) override;
    // A picture of the folder is not kept once composed.
    bool again(const Compose&) override { return false; }

private:
    std::function<ShowTarget()> target_;
    OwnPhotos photos_;
};

}  // namespace quorvane
