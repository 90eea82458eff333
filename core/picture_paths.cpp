/*
 * Keeps the packed text and the parallel starts_ and notes_ under one mutex, so that a reader sees
 * a path and its note together or not at all. Nothing is removed, so an index once given stays
 * valid. Appending and finishing wake whoever is blocked in wait_for.
 */
#include "core/picture_paths.h"

namespace quorvane {

void PicturePaths::append(const std::vector<std::string>& paths) {
    {
        const std::lock_guard lock(mutex_);
        for (const std::string& path : paths) {
            starts_.push_back(text_.size());
            text_ += path;
            text_ += '\0';
        }
        // Paths that come without notes get empty ones, or the notes of a later FoundPicture would
        // land at the wrong index.
        notes_.resize(starts_.size());
    }
    changed_.notify_all();
}

void PicturePaths::append(const std::vector<FoundPicture>& pictures) {
    {
        const std::lock_guard lock(mutex_);
        for (const FoundPicture& picture : pictures) {
            starts_.push_back(text_.size());
            text_ += picture.path;
            text_ += '\0';
            notes_.push_back(picture.note);
        }
    }
    changed_.notify_all();
}

PictureNote PicturePaths::note(size_t index) const {
    const std::lock_guard lock(mutex_);
    return index < notes_.size() ? notes_[index] : PictureNote{};
}

void PicturePaths::finish() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

size_t PicturePaths::size() const {
    const std::lock_guard lock(mutex_);
    return starts_.size();
}

bool PicturePaths::finished() const {
    const std::lock_guard lock(mutex_);
    return finished_;
}

std::string PicturePaths::at(size_t index) const {
    const std::lock_guard lock(mutex_);
    if (index >= starts_.size()) return {};
    // The copy ends at the NUL after the path: "a.jpg" and "b.png" start at 0 and 6.
    return std::string(text_.c_str() + starts_[index]);
}

size_t PicturePaths::wait_for(size_t count, std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(mutex_);
    // At the deadline the count returned may be below the one asked for.
    changed_.wait_until(lock, deadline, [&] { return finished_ || starts_.size() >= count; });
    return starts_.size();
}

}  // namespace quorvane
