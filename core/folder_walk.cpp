#include "core/folder_walk.h"

#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace quorvane {
namespace {

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower_ascii(c);
    return out;
}

}  // namespace

PictureExtensions::PictureExtensions(const std::vector<std::string>& extensions) {
    for (const std::string& e : extensions) add(e);
}

void PictureExtensions::add(std::string_view extension) {
    if (extension.empty()) return;
    std::string e = lower(extension);
    if (e.front() != '.') e.insert(e.begin(), '.');
    for (const std::string& known : extensions_)
        if (known == e) return;
    extensions_.push_back(std::move(e));
}

bool PictureExtensions::matches(std::string_view file_name) const {
    const size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string extension = lower(file_name.substr(dot));
    for (const std::string& known : extensions_)
        if (known == extension) return true;
    return false;
}

PictureExtensions jpeg_extensions() {
    return PictureExtensions({".jpg", ".jpeg", ".jpe", ".jfif"});
}

namespace {

// The folders walked so far, shared by the walks of several trees.
class VisitedFolders {
public:
    // Whether the folder is new (and now known).
    bool first_time(FolderIdentity id) {
        const std::lock_guard lock(mutex_);
        return visited_.insert(std::move(id)).second;
    }

private:
    std::mutex mutex_;
    std::set<FolderIdentity> visited_;
};

WalkCount walk_tree(const std::string& root, DirectoryLister& lister, const PictureExtensions& pictures,
                    const std::function<void(std::vector<FoundFile>&&)>& found, const std::atomic<bool>& stop,
                    const WalkLimits& limits, VisitedFolders& visited) {
    struct Pending {
        std::string path;
        int depth;
    };
    std::vector<Pending> pending{{root, 0}};
    std::vector<FoundFile> batch;
    WalkCount count;
    const auto hand_on = [&] {
        if (batch.empty()) return;
        count.pictures += batch.size();
        found(std::move(batch));
        batch.clear();
    };

    while (!pending.empty() && !stop.load(std::memory_order_relaxed)) {
        Pending folder = std::move(pending.back());
        pending.pop_back();
        // A folder reached again (through a link, a junction or a loop) is walked once:
        // known by its number, else by its resolved path, else by the path it was reached
        // by (a loop of links then ends at the depth limit).
        FolderIdentity id = lister.identity(folder.path).value_or(FolderIdentity{});
        if (id.file != 0) {
            id.resolved.clear();
        } else {
            id.volume = 0;
            if (id.resolved.empty()) id.resolved = folder.path;
        }
        if (!visited.first_time(std::move(id))) continue;
        std::vector<std::string> subfolders;
        lister.list(folder.path, [&](const DirectoryEntry& entry) {
            if (stop.load(std::memory_order_relaxed)) return false;
            if (entry.hidden) return true;
            std::string path = lister.join(folder.path, entry.name);
            if (path.size() > limits.longest_path) return true;
            if (entry.folder) {
                if (folder.depth < limits.deepest) subfolders.push_back(std::move(path));
            } else if (pictures.matches(entry.name)) {
                // Opening a placeholder would download it: counted, never handed on.
                if (entry.online_only) {
                    ++count.online_only;
                    return true;
                }
                batch.push_back({std::move(path), entry.size, entry.modified});
                if (batch.size() >= limits.batch) hand_on();
            }
            return true;
        });
        hand_on();
        // Walked in the order listed: the last pushed is taken first, so push in reverse.
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
            pending.push_back({std::move(*it), folder.depth + 1});
    }
    hand_on();
    return count;
}

}  // namespace

WalkCount walk_folder(const std::string& root, DirectoryLister& lister,
                      const PictureExtensions& pictures,
                      const std::function<void(std::vector<std::string>&&)>& found,
                      const std::atomic<bool>& stop, const WalkLimits& limits) {
    VisitedFolders visited;
    return walk_tree(
        root, lister, pictures,
        [&found](std::vector<FoundFile>&& files) {
            std::vector<std::string> paths;
            paths.reserve(files.size());
            for (FoundFile& f : files) paths.push_back(std::move(f.path));
            found(std::move(paths));
        },
        stop, limits, visited);
}

WalkCount walk_folders(const std::vector<std::string>& roots, DirectoryLister& lister,
                       const PictureExtensions& pictures,
                       const std::function<void(std::vector<FoundFile>&&)>& found,
                       const std::atomic<bool>& stop, const WalkLimits& limits) {
    VisitedFolders visited;
    std::mutex handing_on;
    const auto found_one_at_a_time = [&](std::vector<FoundFile>&& files) {
        const std::lock_guard lock(handing_on);
        found(std::move(files));
    };
    std::mutex counting;
    WalkCount total;
    const auto walk_one = [&](const std::string& root) {
        WalkCount count;
        try {
            count = walk_tree(root, lister, pictures, found_one_at_a_time, stop, limits, visited);
        } catch (...) {
            // A tree that failed part-way: what it found stands, the others go on.
        }
        const std::lock_guard lock(counting);
        total.pictures += count.pictures;
        total.online_only += count.online_only;
    };
    std::vector<std::thread> others;
    for (size_t i = 1; i < roots.size(); ++i) {
        try {
            others.emplace_back(walk_one, roots[i]);
        } catch (...) {
            walk_one(roots[i]);  // no thread to be had: walked here, after the others
        }
    }
    if (!roots.empty()) walk_one(roots.front());
    for (std::thread& t : others) t.join();
    return total;
}

}  // namespace quorvane
