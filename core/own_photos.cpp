#include "core/own_photos.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "core/picture_order.h"
#include "core/picture_paths.h"
#include "core/random.h"

namespace quorvane {

// Everything the threads touch. Each thread holds a share of it, so that a thread that
// outlives the source (held up by the disk) still works on live objects.
struct OwnPhotos::Shared {
    Shared(std::string folder_, std::unique_ptr<DirectoryLister> lister_,
           PictureExtensions extensions_, std::unique_ptr<PictureLoader> loader_, uint64_t seed)
        : folder(std::move(folder_)), lister(std::move(lister_)),
          extensions(std::move(extensions_)), loader(std::move(loader_)), random(seed) {}

    void walk();
    void prepare();

    const std::string folder;
    const std::unique_ptr<DirectoryLister> lister;
    const PictureExtensions extensions;
    const std::unique_ptr<PictureLoader> loader;
    PicturePaths paths;

    std::mutex mutex;
    std::condition_variable wanted;  // to the preparer: a picture is wanted, or stop
    std::condition_variable ready;   // to the show: a picture is ready, or nothing can be
    std::condition_variable ended;   // to the destructor: a thread has ended
    ShowTarget target;
    PictureOrder order;
    RandomGenerator random;
    std::optional<PreparedPicture> ready_picture;
    bool exhausted = false;
    size_t skipped = 0;
    int running = 0;  // threads not yet ended
    std::atomic<bool> stop{false};
};

void OwnPhotos::Shared::walk() {
    walk_folder(folder, *lister, extensions,
                [this](std::vector<std::string>&& batch) { paths.append(batch); }, stop);
    paths.finish();
}

void OwnPhotos::Shared::prepare() {
    loader->thread_begins();
    for (;;) {
        // Wait until a picture is wanted (none is ready), then find one to try.
        std::unique_lock lock(mutex);
        wanted.wait(lock, [&] { return stop || !ready_picture; });
        if (stop) break;
        size_t known = paths.size();
        if (known == order.count() && order.usable() > 0 &&
            order.shown_this_round() >= order.usable() && !paths.finished()) {
            // The round is over but the walk goes on: what it finds next belongs to this
            // round. A moment is given for it before the round starts again.
            lock.unlock();
            known = paths.wait_for(order.count() + 1,
                                   std::chrono::steady_clock::now() + std::chrono::seconds(1));
            lock.lock();
            if (stop) break;
        }
        if (known > order.count()) order.add(known - order.count(), random);
        const std::optional<uint32_t> next = order.next();
        if (!next) {
            if (paths.finished() && paths.size() == order.count()) {
                exhausted = true;  // nothing found, or everything found failed
                ready.notify_all();
                break;
            }
            // More may still be found: wait for the walk, without our lock.
            lock.unlock();
            paths.wait_for(order.count() + 1,
                           std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
            continue;
        }
        const ShowTarget for_target = target;
        lock.unlock();

        PreparedPicture picture;
        bool loaded = false;
        try {
            loader->load(paths.at(*next), for_target, picture);
            loaded = !picture.pixels.pixels().empty() && picture.full.width > 0 &&
                     picture.full.height > 0;
        } catch (...) {
            loaded = false;  // damaged, gone, locked, too large: skipped without a word
        }

        lock.lock();
        if (!loaded) {
            order.drop(*next);
            ++skipped;
            continue;
        }
        ready_picture = std::move(picture);
        ready.notify_all();
    }
    loader->thread_ends();
}

OwnPhotos::OwnPhotos(std::string folder, std::unique_ptr<DirectoryLister> lister,
                     PictureExtensions extensions, std::unique_ptr<PictureLoader> loader,
                     uint64_t seed)
    : shared_(std::make_shared<Shared>(std::move(folder), std::move(lister),
                                       std::move(extensions), std::move(loader), seed)) {}

OwnPhotos::~OwnPhotos() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.stop = true;
    s.wanted.notify_all();
    lock.unlock();
    s.paths.finish();  // wakes a preparer waiting for the walk
    lock.lock();
    s.ended.wait_for(lock, std::chrono::milliseconds(500), [&] { return s.running == 0; });
}

void OwnPhotos::start(const ShowTarget& target) {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->target = target;
        shared_->running = 2;
    }
    // Each thread keeps the shared state alive until it ends, then says so.
    const auto run = [](std::shared_ptr<Shared> s, void (Shared::*work)()) {
        std::thread([s = std::move(s), work] {
            (s.get()->*work)();
            const std::lock_guard lock(s->mutex);
            --s->running;
            s->ended.notify_all();
        }).detach();
    };
    run(shared_, &Shared::walk);
    run(shared_, &Shared::prepare);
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
    lock.unlock();
    s.wanted.notify_all();
    return picture;
}

bool OwnPhotos::exhausted() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->exhausted;
}

size_t OwnPhotos::found() const { return shared_->paths.size(); }
bool OwnPhotos::walk_finished() const { return shared_->paths.finished(); }

size_t OwnPhotos::skipped() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->skipped;
}

}  // namespace quorvane
