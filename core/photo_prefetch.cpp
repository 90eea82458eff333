#include "core/photo_prefetch.h"

#include <utility>

#include "core/picture_cycle.h"

namespace quorvane {

std::vector<std::string> opening_photographs() {
    PictureCycle cycle;
    cycle.start();
    std::vector<std::string> names{cycle.resource_name()};
    cycle.advance_for_second_picture();
    names.push_back(cycle.resource_name());
    return names;
}

PhotoPrefetch::PhotoPrefetch(std::vector<std::string> names, Decoder decode)
    : decode_(std::move(decode)) {
    decodings_.resize(names.size());
    for (size_t n = 0; n < names.size(); ++n) decodings_[n].name = std::move(names[n]);
    worker_ = std::thread([this] { decode_all(); });
}

PhotoPrefetch::~PhotoPrefetch() {
    discard();
    if (worker_.joinable()) worker_.join();
}

void PhotoPrefetch::decode_all() {
    // The list itself never changes once the worker runs: only each entry's result,
    // under the lock.
    for (Decoding& decoding : decodings_) {
        {
            const std::lock_guard lock(mutex_);
            if (discarded_) return;
        }
        Frame frame;
        std::exception_ptr error;
        try {
            frame = decode_(decoding.name);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        if (discarded_) return;
        decoding.frame = std::move(frame);
        decoding.error = error;
        decoding.done = true;
        done_.notify_all();
    }
}

std::optional<Frame> PhotoPrefetch::take(const std::string& name) {
    std::unique_lock lock(mutex_);
    if (discarded_) return std::nullopt;
    for (Decoding& decoding : decodings_) {
        if (decoding.name != name || decoding.taken) continue;
        decoding.taken = true;
        wait_until_done(lock, decoding);
        if (decoding.error) std::rethrow_exception(decoding.error);
        return std::move(decoding.frame);
    }
    return std::nullopt;
}

bool PhotoPrefetch::ready(const std::string& name) {
    std::unique_lock lock(mutex_);
    if (discarded_) return false;
    for (Decoding& decoding : decodings_) {
        if (decoding.name != name || decoding.taken) continue;
        wait_until_done(lock, decoding);
        return !decoding.error;
    }
    return false;
}

void PhotoPrefetch::wait_until_done(std::unique_lock<std::mutex>& lock, const Decoding& decoding) {
    // In short slices, each checking again: should a wake-up ever go missing, the window
    // comes a slice later instead of never.
    constexpr std::chrono::milliseconds kSlice{20};
    while (!decoding.done) done_.wait_for(lock, kSlice);
}

void PhotoPrefetch::discard() {
    const std::lock_guard lock(mutex_);
    discarded_ = true;
    for (Decoding& decoding : decodings_) decoding.frame = Frame();
}

}  // namespace quorvane
