#pragma once
// The user's own photographs as a source for the show. Two worker threads do everything
// that touches the disk: one walks the folders, checks what it lists against the index of
// pictures (core/picture_index.h) and reads the facts of those new or changed, the other
// keeps the next picture decoded and ready, in the order of the round
// (core/picture_round.h, which also applies the rating and "this day"). The show runs in
// rounds, each picture once a round, and a round goes on across runs as far as the index
// keeps it; each round walks the folders afresh, so pictures added while the saver runs
// come by the next round and those taken away are gone. When each
// monitor shows a picture of its own, a tick's pictures are chosen from the round by their
// shapes (core/monitor_pictures.h), each prepared for its own monitor. A picture
// that fails for a reason that may pass (a share or a drive away for now, a file held by
// another program) is tried again in a later round; one that cannot be decoded is dropped
// for the run (core/picture_failure.h). The show (on the user-interface thread) only takes
// what is ready; while nothing of the folder can be shown it says so, and the show shows
// the built-in photographs meanwhile, while the source keeps looking.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/folder_walk.h"
#include "core/photo_preparation.h"
#include "core/picture_index.h"
#include "core/picture_round.h"
#include "core/picture_rules.h"

namespace quorvane {

// Reads and decodes one picture file for the target. Raises an exception when the file
// cannot be shown: a PictureUnreadable that says why, or any other, which counts as a file
// that cannot be decoded (core/picture_failure.h).
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // The worker thread that loads begins or ends (the system's imaging library needs
    // its per-thread setup).
    virtual void thread_begins() {}
    virtual void thread_ends() {}
    virtual void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) = 0;
    // The upright size of the picture in the file, read as cheaply as its format allows,
    // to choose the monitor it suits; raises as load() does. Unless a loader knows
    // better, the picture is loaded for a screen of one pixel and measured.
    virtual PictureSize measure(const std::string& path);
    // What the file says of itself for choosing it: its upright size and its metadata
    // (rating, day taken); raises as load() does. Unless a loader knows better, the size
    // is measured and the file has no metadata.
    virtual PictureFacts facts(const std::string& path);
};

struct OwnPhotosTiming {
    // How long after a round that had nothing to show (the folder gone, a share offline,
    // every picture failing) the folder is looked for again.
    std::chrono::milliseconds look_again{std::chrono::seconds(30)};
    // How long the pictures of one tick may be looked for among the round's (their sizes
    // read, the walk waited for once it has found any; their loading aside) before a
    // monitor takes a picture not of its shape: a folder of thousands of pictures of one
    // shape on a slow share never holds the show up.
    std::chrono::milliseconds shape_search{std::chrono::seconds(1)};
    // Today's date on the computer's clock, for "this day".
    std::function<CalendarDate()> today = local_today;
};

// Which of the user's pictures are shown: those of the folders (each with its
// subfolders) that the rules let in.
struct PhotoSelection {
    std::vector<std::string> folders;
    RoundRules rules{};
};

// The extensions of the pictures to walk for, asked for on the walking thread (finding
// the system's decoders takes a while, which the show's thread should not wait for).
using ExtensionsOfPictures = std::function<PictureExtensions()>;

class OwnPhotos {
public:
    // `index` keeps the pictures' facts and the round between runs; none: the facts are
    // kept for this run only.
    OwnPhotos(PhotoSelection choice, std::unique_ptr<DirectoryLister> lister,
              ExtensionsOfPictures extensions, std::unique_ptr<PictureLoader> loader,
              std::unique_ptr<PictureIndex> index, uint64_t seed, OwnPhotosTiming timing = {});
    OwnPhotos(std::string folder, std::unique_ptr<DirectoryLister> lister,
              ExtensionsOfPictures extensions, std::unique_ptr<PictureLoader> loader,
              uint64_t seed, OwnPhotosTiming timing = {});
    OwnPhotos(std::string folder, std::unique_ptr<DirectoryLister> lister,
              PictureExtensions extensions, std::unique_ptr<PictureLoader> loader,
              uint64_t seed, OwnPhotosTiming timing = {});
    // Stops both threads without waiting for them: a thread held up by the disk (an
    // offline share) or in the middle of a large picture ends on its own, on what it owns,
    // and the show goes now.
    ~OwnPhotos();
    OwnPhotos(const OwnPhotos&) = delete;
    OwnPhotos& operator=(const OwnPhotos&) = delete;

    // Starts the walk and the preparation of the first picture. `news`, when given, is
    // called on a worker whenever there is something to take or to know: a picture ready,
    // or a round that ended with nothing to show, or the source's end.
    void start(const ShowTarget& target, std::function<void()> news = {});
    // The show's screen or settings changed: later pictures are prepared for this. When
    // the screens each show a picture of their own and one has none among the pictures
    // made for the next tick (a monitor that came, or turned), a picture is made for it
    // and joins them; those made stay ready meanwhile.
    void set_target(const ShowTarget& target);

    // The next picture, if one is ready by the deadline (the show passes "now" while it
    // runs, so it never waits for the disk). The preparation of the one after begins once
    // this one has gone.
    std::optional<PreparedPicture> take(std::chrono::steady_clock::time_point deadline);
    // The same for a target whose screens each show a picture of their own: the pictures
    // of one tick, each prepared for its screen (PreparedPicture::screen), the primary's
    // first; fewer than the screens when the folder has fewer pictures. Otherwise one
    // picture for every screen. Empty when none is ready by the deadline. The next tick's
    // are made once all of these have gone.
    std::vector<PreparedPicture> take_set(std::chrono::steady_clock::time_point deadline);
    // Nothing of the folder can be shown for now: the last round ended without a picture
    // (nothing found, or everything found failed). The source looks again.
    bool exhausted() const;
    // A picture is ready, or nothing of the folder can be shown for now, or the source
    // has ended: what take() says now is worth asking for.
    bool has_news() const;
    // The source cannot go on (its worker met what it could not get past): nothing more
    // will come from it.
    bool ended() const;

    // For tests and diagnostics: pictures the current round's walk has found so far,
    // whether it has ended, rounds begun, and failed loads (retried or dropped).
    size_t found() const;
    bool walk_finished() const;
    size_t rounds() const;
    size_t skipped() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace quorvane
