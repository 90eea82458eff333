#include "core/own_photos.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>

#include "core/picture_failure.h"
#include "core/picture_order.h"
#include "core/picture_paths.h"
#include "core/random.h"

namespace quorvane {

// Everything the threads touch. Each thread holds a share of it, so that a thread that
// outlives the source (held up by the disk) still works on live objects.
struct OwnPhotos::Shared {
    Shared(std::string folder_, std::unique_ptr<DirectoryLister> lister_,
           ExtensionsOfPictures extensions_, std::unique_ptr<PictureLoader> loader_, uint64_t seed,
           OwnPhotosTiming timing_)
        : folder(std::move(folder_)), lister(std::move(lister_)),
          extensions(std::move(extensions_)), loader(std::move(loader_)), timing(timing_),
          random(seed) {}

    void walk();
    void prepare();
    void run_rounds();
    // Under the lock: a new round, with a new walk of the folder asked for.
    void begin_round();
    // Under the lock: nothing more can come from this source.
    void give_up();
    // Under the lock: tells the show there is news.
    void tell();

    const std::string folder;
    const std::unique_ptr<DirectoryLister> lister;
    const ExtensionsOfPictures extensions;
    const std::unique_ptr<PictureLoader> loader;
    const OwnPhotosTiming timing;
    std::function<void()> news;  // set before the threads start

    std::mutex mutex;
    std::condition_variable wanted;       // to the preparer: a picture is wanted, or stop
    std::condition_variable walk_wanted;  // to the walker: a round wants a walk, or stop
    std::condition_variable ready;        // to the show: a picture is ready, or nothing can be
    ShowTarget target;
    // The round: its walk's paths, its order, how many of its pictures came out well.
    std::shared_ptr<PicturePaths> paths;
    PictureOrder order;
    size_t prepared_this_round = 0;
    bool walk_asked = false;
    // Pictures that cannot be decoded, dropped for the run.
    std::unordered_set<std::string> dropped;
    RandomGenerator random;
    std::optional<PreparedPicture> ready_picture;
    bool taken_in_use = false;  // the show still holds the picture it took last
    bool exhausted = false;
    bool given_up = false;
    size_t skipped = 0;
    size_t rounds = 0;
    std::atomic<bool> stop{false};
};

void OwnPhotos::Shared::begin_round() {
    paths = std::make_shared<PicturePaths>();
    order = PictureOrder();
    prepared_this_round = 0;
    ++rounds;
    walk_asked = true;
    walk_wanted.notify_all();
}

void OwnPhotos::Shared::give_up() {
    exhausted = true;
    given_up = true;
    stop = true;
    walk_wanted.notify_all();
    ready.notify_all();
    tell();
}

void OwnPhotos::Shared::tell() {
    // Under the lock; what the show does with it (a message to its window) may not throw
    // into the worker.
    try {
        if (news) news();
    } catch (...) {
    }
}

void OwnPhotos::Shared::walk() {
    // Without the system's list of decoders, JPEGs at least.
    PictureExtensions pictures = jpeg_extensions();
    try {
        pictures = extensions();
    } catch (...) {
    }
    for (;;) {
        std::shared_ptr<PicturePaths> into;
        {
            std::unique_lock lock(mutex);
            walk_wanted.wait(lock, [&] { return stop || walk_asked; });
            if (stop) return;
            walk_asked = false;
            into = paths;
        }
        try {
            walk_folder(folder, *lister, pictures,
                        [&into](std::vector<std::string>&& batch) { into->append(batch); }, stop);
        } catch (...) {
            // Out of memory while collecting paths, a lister that failed: what was found
            // stands, and the round goes on with it.
        }
        into->finish();
    }
}

void OwnPhotos::Shared::prepare() {
    try {
        loader->thread_begins();
        run_rounds();
    } catch (...) {
        // Whatever failed outside a picture's loading ends the source, never the program:
        // the show falls back to the built-in photographs.
        const std::lock_guard lock(mutex);
        give_up();
    }
    try {
        loader->thread_ends();
    } catch (...) {
    }
}

void OwnPhotos::Shared::run_rounds() {
    std::unique_lock lock(mutex);
    begin_round();
    for (;;) {
        // Wait until a picture is wanted (none is ready, and the show has let go of the one
        // it took: its memory goes before the next one's is made), then find one to try.
        wanted.wait(lock, [&] { return stop || (!ready_picture && !taken_in_use); });
        if (stop) return;
        const std::shared_ptr<PicturePaths> round_paths = paths;
        const size_t known = round_paths->size();
        if (known > order.count()) order.add(known - order.count(), random);
        const std::optional<uint32_t> next = order.next();
        if (!next) {
            if (!round_paths->finished()) {
                // More may still be found: wait for the walk, without our lock.
                lock.unlock();
                round_paths->wait_for(order.count() + 1,
                                      std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
                lock.lock();
                continue;
            }
            // The round is over. One that had nothing to show (nothing found, or all
            // failed) lets the show fall back, and the folder is looked for again later.
            if (prepared_this_round == 0) {
                exhausted = true;
                ready.notify_all();
                tell();
                wanted.wait_for(lock, timing.look_again, [&] { return stop.load(); });
                if (stop) return;
            }
            begin_round();
            continue;
        }
        std::string path = round_paths->at(*next);
        if (dropped.count(path)) continue;
        const ShowTarget for_target = target;
        lock.unlock();

        PreparedPicture picture;
        std::exception_ptr failure;
        try {
            loader->load(path, for_target, picture);
            if (picture.pixels.pixels().empty() || picture.full.width <= 0 || picture.full.height <= 0)
                throw PictureUnreadable(PictureFailure::Undecodable, "nothing decoded");
        } catch (...) {
            failure = std::current_exception();
        }

        lock.lock();
        if (failure) {
            // Skipped without a word: tried again next round, or dropped for the run.
            ++skipped;
            if (!retried_later(failure_of(failure))) dropped.insert(std::move(path));
            continue;
        }
        ready_picture = std::move(picture);
        ++prepared_this_round;
        exhausted = false;
        ready.notify_all();
        tell();
    }
}

OwnPhotos::OwnPhotos(std::string folder, std::unique_ptr<DirectoryLister> lister,
                     ExtensionsOfPictures extensions, std::unique_ptr<PictureLoader> loader,
                     uint64_t seed, OwnPhotosTiming timing)
    : shared_(std::make_shared<Shared>(std::move(folder), std::move(lister),
                                       std::move(extensions), std::move(loader), seed, timing)) {}

OwnPhotos::OwnPhotos(std::string folder, std::unique_ptr<DirectoryLister> lister,
                     PictureExtensions extensions, std::unique_ptr<PictureLoader> loader,
                     uint64_t seed, OwnPhotosTiming timing)
    : OwnPhotos(std::move(folder), std::move(lister),
                [extensions = std::move(extensions)] { return extensions; }, std::move(loader),
                seed, timing) {}

OwnPhotos::~OwnPhotos() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.stop = true;
    s.news = nullptr;  // the show is going: nothing more is told to it
    s.wanted.notify_all();
    s.walk_wanted.notify_all();
    const std::shared_ptr<PicturePaths> paths = s.paths;
    lock.unlock();
    if (paths) paths->finish();  // wakes a preparer waiting for the walk
}

void OwnPhotos::start(const ShowTarget& target, std::function<void()> news) {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->target = target;
        shared_->news = std::move(news);
    }
    // Each thread keeps the shared state alive until it ends. A thread the system will not
    // make leaves the show with the built-in photographs.
    for (void (Shared::*work)() : {&Shared::walk, &Shared::prepare}) {
        try {
            std::thread([s = shared_, work] {
                // Nothing a worker meets may end the program: what escapes its work ends
                // the thread, quietly.
                try {
                    (s.get()->*work)();
                } catch (...) {
                }
            }).detach();
        } catch (...) {
            const std::lock_guard lock(shared_->mutex);
            shared_->give_up();
        }
    }
}

void OwnPhotos::set_target(const ShowTarget& target) {
    const std::lock_guard lock(shared_->mutex);
    shared_->target = target;
}

std::optional<PreparedPicture> OwnPhotos::take(std::chrono::steady_clock::time_point deadline) {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.ready.wait_until(lock, deadline, [&] { return s.ready_picture.has_value() || s.exhausted; });
    if (!s.ready_picture) return std::nullopt;
    std::optional<PreparedPicture> picture = std::move(s.ready_picture);
    s.ready_picture.reset();
    s.taken_in_use = true;
    // The next picture is made once this one is let go.
    picture->on_release = std::shared_ptr<void>(nullptr, [weak = std::weak_ptr<Shared>(shared_)](void*) noexcept {
        try {
            if (const std::shared_ptr<Shared> source = weak.lock()) {
                {
                    const std::lock_guard released(source->mutex);
                    source->taken_in_use = false;
                }
                source->wanted.notify_all();
            }
        } catch (...) {
        }
    });
    return picture;
}

bool OwnPhotos::exhausted() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->exhausted;
}

bool OwnPhotos::has_news() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->ready_picture.has_value() || shared_->exhausted || shared_->given_up;
}

bool OwnPhotos::ended() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->given_up;
}

size_t OwnPhotos::found() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->paths ? shared_->paths->size() : 0;
}

bool OwnPhotos::walk_finished() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->paths && shared_->paths->finished();
}

size_t OwnPhotos::rounds() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->rounds;
}

size_t OwnPhotos::skipped() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->skipped;
}

}  // namespace quorvane
