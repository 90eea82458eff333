/*
 * Keeps each picture's stamp, facts and show history in a map keyed by path. The methods that
 * touch the map hold one mutex throughout, and lookups return copies, so no caller keeps a
 * reference into it.
 */
#include "core/memory_picture_index.h"

namespace quorvane {

// Answers line up with `paths` by position; find() locks anew for each path, so a store() may fall
// between two lookups.
std::vector<std::optional<IndexedPicture>> PictureIndex::find_all(const std::vector<std::string>& paths) {
    std::vector<std::optional<IndexedPicture>> found;
    found.reserve(paths.size());
    for (const std::string& path : paths) found.push_back(find(path));
    return found;
}

std::optional<IndexedPicture> MemoryPictureIndex::find(const std::string& path) {
    const std::lock_guard lock(mutex_);
    const auto it = pictures_.find(path);
    if (it == pictures_.end()) return std::nullopt;
    return it->second;
}

void MemoryPictureIndex::store(const std::string& path, FileStamp stamp, const PictureFacts& facts) {
    const std::lock_guard lock(mutex_);
    // A new path gets a default entry; a known one keeps its shown_in_round and last_shown.
    IndexedPicture& picture = pictures_[path];
    picture.stamp = stamp;
    picture.facts = facts;
}

void MemoryPictureIndex::shown(const std::string& path, DayNumber day) {
    const std::lock_guard lock(mutex_);
    IndexedPicture& picture = pictures_[path];
    picture.shown_in_round = true;
    picture.last_shown = day;
}

void MemoryPictureIndex::begin_round() {
    const std::lock_guard lock(mutex_);
    for (auto& [path, picture] : pictures_) picture.shown_in_round = false;
}

}  // namespace quorvane
