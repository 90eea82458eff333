#pragma once
// What the chosen folder holds, for the settings dialog's line under its path: counted by
// the show's own walk (core/folder_walk.h) on a worker thread, so that the dialog never
// waits for the disk, however large the folder or slow its drive.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "core/folder_walk.h"

namespace quorvane {

class FolderCount {
public:
    // Starts counting. `extensions` is asked for on the worker (finding the system's
    // decoders takes a while); `changed` is called on the worker whenever the count has
    // moved on (at most every tenth of a second) and once when it is complete.
    FolderCount(std::string folder, std::unique_ptr<DirectoryLister> lister,
                std::function<PictureExtensions()> extensions, std::function<void()> changed);
    // Stops the worker without waiting for it: it ends on its own, on what it owns.
    ~FolderCount();
    FolderCount(const FolderCount&) = delete;
    FolderCount& operator=(const FolderCount&) = delete;

    struct Now {
        WalkCount count;  // so far
        bool complete = false;
    };
    Now now() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// The dialog's line for a count: "1,234 photographs" (one "photograph"), with " and 56 only
// online" after it when pictures only online were passed over, "No photographs found"
// when there are none; while the count goes on, the count so far followed by "...", and
// nothing before the first picture is found.
std::string folder_count_line(const FolderCount::Now& now);

}  // namespace quorvane
