/*
 * Counts pictures on a detached worker and words the running total for the dialog. The constructor
 * packs what the worker needs into one closure, which walks the folders, adds each batch to the
 * total under a mutex and calls back when there is news. The owner then takes a copy with now()
 * and passes it to folder_count_line(). Object and worker share ownership of the state, so either
 * may end first.
 */
#include "core/folder_count.h"

#include "core/folder_list.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace quorvane {

// The mutex guards now; stop is atomic because the walk and the filter read it without the lock.
struct FolderCount::Shared {
    std::mutex mutex;
    Now now;
    std::atomic<bool> stop{false};
};

FolderCount::FolderCount(std::vector<std::string> folders, std::unique_ptr<DirectoryLister> lister,
                         std::function<PictureExtensions()> extensions, PictureFilter counts,
                         std::function<void()> changed)
    : shared_(std::make_shared<Shared>()) {
    // The list's full length: a folder nested in another is included here although only the
    // outermost ones are walked.
    shared_->now.folders = folders.size();
    // The thread gets a copy of this closure, so the lister goes into a shared_ptr; a unique_ptr
    // would make the closure uncopyable.
    const auto work = [s = shared_, roots = outermost_folders(folders),
                       lister = std::shared_ptr<DirectoryLister>(std::move(lister)),
                       extensions = std::move(extensions), counts = std::move(counts),
                       changed = std::move(changed)] {
        // Nothing met here may end the program: a failure ends the count where it is.
        try {
            const PictureExtensions pictures = extensions();
            auto told = std::chrono::steady_clock::now();
            // The show's own walk: each folder on a thread of its own, so a share that hangs
            // holds up only its own part of the count.
            const WalkCount walked = walk_folders(roots, *lister, pictures, [&](std::vector<FoundFile>&& batch) {
                size_t counted = batch.size();
                if (counts)
                    counted = static_cast<size_t>(std::count_if(
                        batch.begin(), batch.end(), [&](const FoundFile& file) { return !s->stop && counts(file.path); }));
                // Locked only for the addition: the filter may read files before it, and changed()
                // may call now() after it without deadlock.
                std::unique_lock lock(s->mutex);
                s->now.count.pictures += counted;
                lock.unlock();
                if (std::chrono::steady_clock::now() - told >= std::chrono::milliseconds(100)) {
                    told = std::chrono::steady_clock::now();
                    changed();
                }
            }, s->stop);
            const std::lock_guard lock(s->mutex);
            // Pictures were already added batch by batch, after the filter, so only this number
            // comes from the walk's result.
            s->now.count.online_only += walked.online_only;
        } catch (...) {
        }
        // Reached after a failed walk too, so that the line stops ending in "...".
        try {
            {
                const std::lock_guard lock(s->mutex);
                s->now.complete = true;
            }
            if (!s->stop) changed();
        } catch (...) {
        }
    };
    try {
        std::thread(work).detach();
    } catch (...) {
        // No thread: the count stays empty and incomplete, the dialog works on.
    }
}

FolderCount::FolderCount(std::string folder, std::unique_ptr<DirectoryLister> lister,
                         std::function<PictureExtensions()> extensions, std::function<void()> changed)
    : FolderCount(std::vector<std::string>{std::move(folder)}, std::move(lister), std::move(extensions),
                  nullptr, std::move(changed)) {}

FolderCount::~FolderCount() { shared_->stop = true; }

FolderCount::Now FolderCount::now() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->now;
}

namespace {

// A count with a comma between each three digits: "1,234".
std::string grouped(size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: in 1234, at i = 1 with 3
        // left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string folder_count_line(const FolderCount::Now& now) {
    const WalkCount& c = now.count;
    if (!now.complete) {
        if (c.pictures == 0) return {};
        return grouped(c.pictures) + (c.pictures == 1 ? " photograph..." : " photographs...");
    }
    if (c.pictures == 0 && c.online_only == 0) return "No photographs found";
    std::string line = grouped(c.pictures) + (c.pictures == 1 ? " photograph" : " photographs");
    if (now.folders > 1) {
        line += " in " + grouped(now.folders) + " folders";
        if (c.online_only > 0) line += ", " + grouped(c.online_only) + " only online";
    } else if (c.online_only > 0) {
        line += " and " + grouped(c.online_only) + " only online";
    }
    return line;
}

}  // namespace quorvane
