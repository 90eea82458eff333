#pragma once
// The user's own photographs as a source of frames: the folders walked and their pictures
// prepared by workers (core/own_photos.h) for the screen as it is now, their facts and the
// round kept in the index in the user's local application data; the show takes a picture
// only when one is ready, and is told by a message to its window when there is news, so
// that it never waits for the disk (nor for the index, which only the workers open).
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_source.h"
#include "core/own_photos.h"
#include "core/picture_recall.h"
#include "core/random.h"
#include "core/settings.h"

namespace quorvane {

class OwnPhotoSource final : public FrameSource {
public:
    // The order's seed is drawn from the run's generator; `target` tells what the screen
    // and the settings ask for at each frame; `told` is posted own_photo_news_message()
    // whenever there is news.
    OwnPhotoSource(const Settings& settings, RandomGenerator& generator,
                   std::function<ShowTarget()> target, HWND told);
    // The workers begin: the folder is walked and the first picture prepared.
    void start();

    // NotNow while nothing of the folder can be shown (a missing folder, an unplugged
    // drive, no picture that decodes): the built-in photographs are shown meanwhile, and
    // the folder is looked for again. Never only once the source cannot go on.
    Supply next(const FrameRequest& request, const Compose& compose) override;
    // A picture of the folder is not kept once composed.
    bool again(const Compose&) override { return false; }
    // The pictures made ahead for the next tick are laid onto the monitors as they are
    // now, and one is made for a monitor that has none of its own among them.
    void screens_changed() override { photos_.set_target(target_()); }
    // A picture is ready, or nothing of the folder can be shown for now, or the source
    // has ended: next() has something to say.
    bool has_news() const { return photos_.has_news(); }

    // Each frame it gives is named by a number; the files of the last frames it gave (one
    // for each monitor that had its own) are kept, so that a step back can have them made
    // again, on a worker of their own, for the monitors as they are then.
    std::optional<uint64_t> last_given() const override { return last_given_; }
    Supply recall(uint64_t id, const FrameRequest& request, const Compose& compose) override;

private:
    // The files of a frame given, primary monitor first, each with the screen it was
    // prepared for (0 x 0: one picture for every monitor).
    struct GivenFrame {
        uint64_t id = 0;
        ShownFiles files;
    };
    // Hands a tick's pictures to the composition, as next() and recall() give them, and
    // keeps their files under a new name.
    void give(std::vector<PreparedPicture> set, const ShowTarget& target, const FrameRequest& request,
              const Compose& compose, std::optional<uint64_t> id);

    std::function<ShowTarget()> target_;
    HWND told_;
    OwnPhotos photos_;
    std::deque<GivenFrame> given_;  // the oldest first
    uint64_t next_id_ = 1;
    std::optional<uint64_t> last_given_;
    PictureRecall recall_;
};

// The message the source posts to its window when there is news.
UINT own_photo_news_message();

}  // namespace quorvane
