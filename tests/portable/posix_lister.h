#pragma once
// The folder walk's directory listing on Linux, for native tests: names beginning with a
// dot count as hidden, a symbolic link counts as what it points to, and a folder is
// identified by its device and inode.
#include <dirent.h>
#include <sys/stat.h>

#include <string>

#include "core/folder_walk.h"

namespace quorvane::test {

class PosixLister : public DirectoryLister {
public:
    bool list(const std::string& folder,
              const std::function<bool(const DirectoryEntry&)>& entry) override {
        DIR* dir = opendir(folder.c_str());
        if (!dir) return false;
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            struct stat info {};
            DirectoryEntry found{name, false, name[0] == '.'};
            if (stat(join(folder, name).c_str(), &info) == 0) {
                found.folder = S_ISDIR(info.st_mode);
                found.size = static_cast<uint64_t>(info.st_size);
                found.modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
            }
            if (!entry(found)) break;
        }
        closedir(dir);
        return true;
    }
    std::optional<FolderIdentity> identity(const std::string& folder) override {
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0) return std::nullopt;
        return FolderIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    }
    std::string join(const std::string& folder, const std::string& name) const override {
        return folder + "/" + name;
    }
};

}  // namespace quorvane::test
