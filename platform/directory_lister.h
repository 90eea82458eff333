#pragma once
// The folder walk's view of a Windows folder: its entries through FindFirstFileEx, which
// takes long and Unicode paths; hidden and system entries marked so that the walk leaves
// them out; a folder identified by its volume's serial number and its file index, however
// it was reached (a junction, a symbolic link, a mapped drive).
#include "core/folder_walk.h"

namespace quorvane::win {

class Win32DirectoryLister : public DirectoryLister {
public:
    bool list(const std::string& folder,
              const std::function<bool(const DirectoryEntry&)>& entry) override;
    std::optional<FolderIdentity> identity(const std::string& folder) override;
    std::string join(const std::string& folder, const std::string& name) const override;
};

}  // namespace quorvane::win
