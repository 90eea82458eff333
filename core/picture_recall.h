#pragma once
// Photographs of the user's that the show has shown before, made ready again when the user
// steps back to them: on a worker thread of its own, through a loader of its own, so that
// the show never waits for the disk and the round's own preparation goes on undisturbed.
// The show asks for a frame by the name its source gave it and takes the pictures once
// they are ready (it is told when, by the news callback); one frame is kept ready at a
// time. The thread begins at the first wish, so a run without steps back has none.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/own_photos.h"
#include "core/photo_preparation.h"

namespace quorvane {

// One frame's pictures to make again: each file for the target it is shown on (a
// monitor's own, when each monitor shows a picture of its own).
struct RecallWish {
    struct Picture {
        std::string path;
        ShowTarget target;
        PictureSize screen{};  // as PreparedPicture::screen
    };
    std::vector<Picture> pictures;
};

// The files of a frame shown before, primary monitor first, each with the screen it was
// prepared for (0 x 0: one picture served every monitor).
using ShownFiles = std::vector<std::pair<std::string, PictureSize>>;

// What to make again for the monitors as they are now: one picture for every monitor when
// the frame had one, or when the target no longer gives each monitor its own; otherwise
// each monitor's own file for that monitor alone, a monitor that came since taking the
// files of the others in turn.
RecallWish recall_wish(const ShownFiles& files, const ShowTarget& target);

class PictureRecall {
public:
    PictureRecall(std::unique_ptr<PictureLoader> loader, std::function<void()> news);
    // Stops the thread without waiting for it: one held up by the disk ends on its own.
    ~PictureRecall();
    PictureRecall(const PictureRecall&) = delete;
    PictureRecall& operator=(const PictureRecall&) = delete;

    // The pictures of frame `id` are wanted; a wish not yet begun gives way to this one.
    void ask(uint64_t id, RecallWish wish);
    // The pictures of frame `id`, once all are ready (they go to the caller); none before.
    std::optional<std::vector<PreparedPicture>> take(uint64_t id);
    // Whether frame `id` was asked for and cannot be made (a file gone or undecodable).
    bool failed(uint64_t id) const;
    // Whether frame `id` is asked for or being made.
    bool making(uint64_t id) const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace quorvane
