#pragma once
// Finding the pictures in a folder and all its subfolders. The walk itself is portable;
// the system's directory listing comes through a small interface (the Win32 one in
// platform/, a POSIX one in the tests). It skips hidden entries, folders it cannot read
// and folders it has already been in (a junction or symbolic link that loops, or a
// second way into the same folder), passes over pictures that are only online (counting
// them), and hands what it finds on in small batches, so that the show can start long
// before a large folder has been read to its end.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct DirectoryEntry {
    std::string name;  // UTF-8, no path
    bool folder = false;
    bool hidden = false;  // hidden or system entries are left out, as Explorer leaves them
    bool online_only = false;  // a placeholder of a file in the cloud (core/cloud_files.h)
    uint64_t size = 0;         // of a file: its length in bytes
    int64_t modified = 0;      // of a file: its last-write time, as the system gives it
};

// Identifies a folder however it was reached: by its volume and file number where the
// system gives them; some network and FUSE-backed drives give 0 for every folder, and
// then by its path as the system resolves it (links and junctions followed), or, where it
// says nothing, as the walk reached it.
struct FolderIdentity {
    uint64_t volume = 0;
    uint64_t file = 0;      // 0: no file number
    std::string resolved{};  // the resolved path, where the system says it
    auto operator<=>(const FolderIdentity&) const = default;
};

class DirectoryLister {
public:
    virtual ~DirectoryLister() = default;
    // Calls `entry` for each entry of the folder ("." and ".." excepted) until it returns
    // false. Returns false when the folder cannot be read at all.
    virtual bool list(const std::string& folder,
                      const std::function<bool(const DirectoryEntry&)>& entry) = 0;
    // The folder's identity; nothing when the system cannot say.
    virtual std::optional<FolderIdentity> identity(const std::string& folder) = 0;
    // The path of an entry inside a folder: the name joined as it is.
    virtual std::string join(const std::string& folder, const std::string& name) const = 0;
};

// File name extensions of the pictures to show, compared without regard to ASCII case.
class PictureExtensions {
public:
    PictureExtensions() = default;
    explicit PictureExtensions(const std::vector<std::string>& extensions);  // ".jpg", ...
    void add(std::string_view extension);
    bool matches(std::string_view file_name) const;
    const std::vector<std::string>& list() const { return extensions_; }

private:
    std::vector<std::string> extensions_;  // lower case, with the dot
};

// The JPEG extensions, which our own decoder reads whatever else the system has.
PictureExtensions jpeg_extensions();

struct WalkLimits {
    size_t batch = 256;          // pictures handed on at a time (and at each folder's end)
    int deepest = 128;           // folder levels below the chosen one
    size_t longest_path = 32000; // characters; the system's limit for long paths is 32767
};

// What a walk found: the pictures handed on, and those passed over as only online.
struct WalkCount {
    size_t pictures = 0;
    size_t online_only = 0;
};

// Walks the folder tree from `root`, calling `found` with each batch of picture paths,
// until the tree is done or `stop` is set.
WalkCount walk_folder(const std::string& root, DirectoryLister& lister,
                      const PictureExtensions& pictures,
                      const std::function<void(std::vector<std::string>&&)>& found,
                      const std::atomic<bool>& stop, const WalkLimits& limits = {});

// A picture file found, with the size and time its folder's listing gave.
struct FoundFile {
    std::string path;
    uint64_t size = 0;
    int64_t modified = 0;
};

// Walks several folder trees, each on a thread of its own (the first on the caller's), so
// that a folder held up by the disk or the network costs the others nothing. A folder
// reached from two of them (one inside another, or one folder listed twice) is walked
// once. `found` is called from one thread at a time.
WalkCount walk_folders(const std::vector<std::string>& roots, DirectoryLister& lister,
                       const PictureExtensions& pictures,
                       const std::function<void(std::vector<FoundFile>&&)>& found,
                       const std::atomic<bool>& stop, const WalkLimits& limits = {});

}  // namespace quorvane
