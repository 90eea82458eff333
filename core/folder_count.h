#pragma once
// What the chosen folders hold, for the settings dialog's count line: counted by the
// show's own walk (core/folder_walk.h) on a worker thread, so that the dialog never waits
// for the disk, however large the folders or slow their drives. A folder inside another
// listed one is counted with it, once; a folder that is away counts nothing.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/folder_walk.h"

namespace quorvane {

// Whether a picture found counts, asked on the worker (its rating, read from the file):
// none counts every picture found without opening any.
using PictureFilter = std::function<bool(const std::string& path)>;

class FolderCount {
public:
    // Starts counting. `extensions` is asked for on the worker (finding the system's
    // decoders takes a while); `changed` is called on the worker whenever the count has
    // moved on (at most every tenth of a second) and once when it is complete.
    FolderCount(std::vector<std::string> folders, std::unique_ptr<DirectoryLister> lister,
                std::function<PictureExtensions()> extensions, PictureFilter counts,
                std::function<void()> changed);
    // One folder, every picture.
    FolderCount(std::string folder, std::unique_ptr<DirectoryLister> lister,
                std::function<PictureExtensions()> extensions, std::function<void()> changed);
    // Stops the worker without waiting for it: it ends on its own, on what it owns.
    ~FolderCount();
    FolderCount(const FolderCount&) = delete;
    FolderCount& operator=(const FolderCount&) = delete;

    struct Now {
        WalkCount count;  // so far
        bool complete = false;
        size_t folders = 1;  // in the list
    };
    Now now() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// The dialog's line for a count: "1,234 photographs" (one "photograph"), with " and 56 only
// online" after it when pictures only online were passed over, "No photographs found"
// when there are none; for several folders "1,234 photographs in 3 folders", with ", 56
// only online"; while the count goes on, the count so far followed by "...", and nothing
// before the first picture is found.
std::string folder_count_line(const FolderCount::Now& now);

}  // namespace quorvane
