#pragma once
// A folder tree held in memory, listed as a system would list it: for tests of what the
// walk does with what only some systems give (placeholders of files in the cloud, no
// folder identities, names with trailing dots and blanks). Paths are joined with "\",
// as on Windows; every folder asked for is recorded.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/folder_walk.h"

namespace quorvane::test {

class FakeLister : public DirectoryLister {
public:
    struct Folder {
        std::vector<DirectoryEntry> entries;
        std::optional<FolderIdentity> identity;
    };

    explicit FakeLister(std::string root) : root_(std::move(root)) { folders_[root_]; }

    const std::string& root() const { return root_; }
    // A file below the root ("sub\\a.jpg"), its folders made as needed; returns its path.
    std::string file(const std::string& relative, bool online_only = false) {
        DirectoryEntry entry = place(relative);
        entry.online_only = online_only;
        return add(relative, entry);
    }
    std::string folder(const std::string& relative) {
        DirectoryEntry entry = place(relative);
        entry.folder = true;
        const std::string path = add(relative, entry);
        folders_[path];
        return path;
    }
    // What the system says of a folder's identity (nothing unless set).
    void set_identity(const std::string& path, std::optional<FolderIdentity> identity) {
        folders_[path].identity = identity;
    }
    const std::vector<std::string>& listed() const { return listed_; }

    bool list(const std::string& folder, const std::function<bool(const DirectoryEntry&)>& entry) override {
        listed_.push_back(folder);
        const auto it = folders_.find(folder);
        if (it == folders_.end()) return false;
        for (const DirectoryEntry& e : it->second.entries)
            if (!entry(e)) break;
        return true;
    }
    std::optional<FolderIdentity> identity(const std::string& folder) override {
        const auto it = folders_.find(folder);
        return it == folders_.end() ? std::nullopt : it->second.identity;
    }
    std::string join(const std::string& folder, const std::string& name) const override {
        return folder + "\\" + name;
    }

private:
    // The entry's name, its parent folders made.
    DirectoryEntry place(const std::string& relative) {
        const size_t slash = relative.rfind('\\');
        if (slash != std::string::npos) folder(relative.substr(0, slash));
        DirectoryEntry entry;
        entry.name = slash == std::string::npos ? relative : relative.substr(slash + 1);
        return entry;
    }
    std::string add(const std::string& relative, const DirectoryEntry& entry) {
        const size_t slash = relative.rfind('\\');
        const std::string parent = slash == std::string::npos ? root_ : join(root_, relative.substr(0, slash));
        const std::string path = join(parent, entry.name);
        std::vector<DirectoryEntry>& entries = folders_[parent].entries;
        for (const DirectoryEntry& e : entries)
            if (e.name == entry.name) return path;
        entries.push_back(entry);
        return path;
    }

    std::string root_;
    std::map<std::string, Folder> folders_;
    std::vector<std::string> listed_;
};

}  // namespace quorvane::test
