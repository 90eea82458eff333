#pragma once
// The user's own photographs as a source for the show. Two worker threads do everything
// that touches the disk: one walks the folder and collects the paths of its pictures, the
// other keeps the next picture decoded and ready, in the random order, skipping every
// file that cannot be shown. The show (on the user-interface thread) only takes what is
// ready; when nothing of the folder can be shown it says so, and the show falls back to
// the built-in photographs.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/folder_walk.h"
#include "core/photo_preparation.h"

namespace quorvane {

// Reads and decodes one picture file for the target. Raises an exception (any) when the
// file cannot be shown; the source then skips it.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // The worker thread that loads begins or ends (the system's imaging library needs
    // its per-thread setup).
    virtual void thread_begins() {}
    virtual void thread_ends() {}
    virtual void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) = 0;
};

class OwnPhotos {
public:
    OwnPhotos(std::string folder, std::unique_ptr<DirectoryLister> lister,
              PictureExtensions extensions, std::unique_ptr<PictureLoader> loader,
              uint64_t seed);
    // Stops both threads. A thread still held up by the disk (an offline share) after a
    // moment is left to end on its own: it owns what it uses, and the show goes now.
    ~OwnPhotos();
    OwnPhotos(const OwnPhotos&) = delete;
    OwnPhotos& operator=(const OwnPhotos&) = delete;

    // Starts the walk and the preparation of the first picture.
    void start(const ShowTarget& target);
    // The show's screen or settings changed: later pictures are prepared for this.
    void set_target(const ShowTarget& target);

    // The next picture, if one is ready by the deadline (the show passes "now" while it
    // runs, so it never waits for the disk). The preparation of the one after begins.
    std::optional<PreparedPicture> take(std::chrono::steady_clock::time_point deadline);
    // Nothing of the folder can be shown: the walk has ended and every picture found
    // (if any) failed.
    bool exhausted() const;

    // For tests and diagnostics.
    size_t found() const;
    bool walk_finished() const;
    size_t skipped() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace quorvane
