/*
 * Turns a frame shown before into a list of files to load, and loads them on one detached thread.
 * A wish travels through Shared: ask puts it in wanted, run moves its id to in_hand and ends with
 * the pictures in ready or the id in failed, and take empties ready. The mutex guards these states
 * but is released during loading and during the news callback.
 */
#include "core/picture_recall.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace quorvane {

RecallWish recall_wish(const ShownFiles& files, const ShowTarget& target) {
    RecallWish wish;
    if (files.empty()) return wish;
    if (files.front().second.width <= 0 || !picture_per_screen(target)) {
        wish.pictures.push_back({files.front().first, target, PictureSize{}});
        return wish;
    }
    const std::vector<PictureSize> screens = screens_of(target);
    // With files A and B and three screens this gives A, B, A; with fewer screens than files, the
    // surplus files are left out.
    for (size_t k = 0; k < screens.size(); ++k)
        wish.pictures.push_back({files[k % files.size()].first, on_screen(target, screens[k]), screens[k]});
    return wish;
}

struct PictureRecall::Shared {
    Shared(std::unique_ptr<PictureLoader> loader_, std::function<void()> news_)
        : loader(std::move(loader_)), news(std::move(news_)) {}

    void run();

    std::unique_ptr<PictureLoader> loader;
    std::function<void()> news;
    mutable std::mutex lock;
    std::condition_variable wanted_changed;
    bool started = false;
    bool stop = false;
    std::optional<std::pair<uint64_t, RecallWish>> wanted;  // not begun yet
    std::optional<uint64_t> in_hand;                        // being made
    std::optional<std::pair<uint64_t, std::vector<PreparedPicture>>> ready;
    std::optional<uint64_t> failed;
};

void PictureRecall::Shared::run() {
    loader->thread_begins();
    std::unique_lock<std::mutex> held(lock);
    while (true) {
        wanted_changed.wait(held, [&] { return stop || wanted.has_value(); });
        if (stop) break;
        auto [id, wish] = std::move(*wanted);
        // Moving the value out leaves the optional engaged, so without the reset the same wish
        // would be begun again. in_hand is set under the same lock, so making(id) sees no gap
        // between the two.
        wanted.reset();
        in_hand = id;
        held.unlock();
        std::vector<PreparedPicture> made;
        bool ok = true;
        for (const RecallWish::Picture& picture : wish.pictures) {
            PreparedPicture prepared;
            try {
                loader->load(picture.path, picture.target, prepared);
            } catch (...) {
                // One file that fails fails the whole frame, and the pictures already made for it
                // are discarded.
                ok = false;
                break;
            }
            if (!prepared.decoded()) {
                ok = false;
                break;
            }
            prepared.screen = picture.screen;
            prepared.path = picture.path;
            made.push_back(std::move(prepared));
        }
        held.lock();
        in_hand.reset();
        // A stop that came during the load ends the thread before the result is stored or
        // announced.
        if (stop) break;
        // A frame still waiting in ready is replaced by this one. A wish without pictures counts
        // as failed.
        if (ok && !made.empty()) ready.emplace(id, std::move(made));
        else failed = id;
        held.unlock();
        // Called without the lock, because the callback may itself call take or failed, which lock
        // the same mutex.
        if (news) news();
        held.lock();
    }
    held.unlock();
    loader->thread_ends();
}

PictureRecall::PictureRecall(std::unique_ptr<PictureLoader> loader, std::function<void()> news)
    : shared_(std::make_shared<Shared>(std::move(loader), std::move(news))) {}

PictureRecall::~PictureRecall() {
    {
        const std::lock_guard<std::mutex> held(shared_->lock);
        shared_->stop = true;
        shared_->ready.reset();  // its pixels go now, not when the thread ends
    }
    shared_->wanted_changed.notify_all();
}

void PictureRecall::ask(uint64_t id, RecallWish wish) {
    bool start = false;
    {
        const std::lock_guard<std::mutex> held(shared_->lock);
        // Asking again for a frame that failed clears the old result, so that failed(id) does not
        // answer for the earlier attempt.
        if (shared_->failed == id) shared_->failed.reset();
        shared_->wanted.emplace(id, std::move(wish));
        start = !std::exchange(shared_->started, true);
    }
    shared_->wanted_changed.notify_all();
    // The thread owns what it works on: it may outlive this object.
    if (start) std::thread([shared = shared_] { shared->run(); }).detach();
}

std::optional<std::vector<PreparedPicture>> PictureRecall::take(uint64_t id) {
    const std::lock_guard<std::mutex> held(shared_->lock);
    // A ready frame with another id stays in place for its own caller.
    if (!shared_->ready || shared_->ready->first != id) return std::nullopt;
    std::vector<PreparedPicture> pictures = std::move(shared_->ready->second);
    shared_->ready.reset();
    return pictures;
}

bool PictureRecall::failed(uint64_t id) const {
    const std::lock_guard<std::mutex> held(shared_->lock);
    return shared_->failed == id;
}

bool PictureRecall::making(uint64_t id) const {
    const std::lock_guard<std::mutex> held(shared_->lock);
    return (shared_->wanted && shared_->wanted->first == id) || shared_->in_hand == id;
}

}  // namespace quorvane
