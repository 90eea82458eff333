/*
 * Turns the records of one Windows folder into portable entries passed to a callback, and gives a
 * folder an identity by which two routes to it can be matched. Paths are widened and extended on
 * the way in and names narrowed on the way out, so callers handle only std::string. Nothing is
 * carried from one call to the next.
 */
#include "platform/directory_lister.h"

#include <windows.h>

#include "core/cloud_files.h"
#include "platform/long_paths.h"
#include "platform/strings.h"
#include "platform/win_handles.h"

namespace quorvane::win {

// list hands the raw attribute word to only_online, so these constants must equal the system's
// bits; a mismatch stops the build.
static_assert(kAttributeOffline == FILE_ATTRIBUTE_OFFLINE);
#ifdef FILE_ATTRIBUTE_RECALL_ON_OPEN
static_assert(kAttributeRecallOnOpen == FILE_ATTRIBUTE_RECALL_ON_OPEN);
static_assert(kAttributeRecallOnDataAccess == FILE_ATTRIBUTE_RECALL_ON_DATA_ACCESS);
#endif

bool Win32DirectoryLister::list(const std::string& folder,
                                const std::function<bool(const DirectoryEntry&)>& entry) {
    const std::wstring pattern = extended_path(widen(join(folder, "*")));
    WIN32_FIND_DATAW data{};
    const ClosedFind find(opened(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                                  FindExSearchNameMatch, nullptr,
                                                  FIND_FIRST_EX_LARGE_FETCH)));
    if (!find) return false;
    do {
        const std::wstring_view name = data.cFileName;
        // In a do-while, continue jumps to the condition, so the next entry is still fetched.
        if (name == L"." || name == L"..") continue;
        DirectoryEntry found;
        found.name = narrow(name);
        found.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        found.hidden = (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
        found.online_only = only_online(data.dwFileAttributes);
        // The high half is widened before the shift, which would otherwise overflow 32 bits: high
        // 1 and low 5 give 4294967301.
        found.size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
        found.modified = static_cast<int64_t>(static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
                                              data.ftLastWriteTime.dwLowDateTime);
        if (!entry(found)) break;
    } while (FindNextFileW(find.get(), &data));
    // A callback that stops the listing early still gives true; false means the search could not
    // be opened.
    return true;
}

std::optional<FolderIdentity> Win32DirectoryLister::identity(const std::string& folder) {
    // Opening a folder as a file needs backup semantics; no access right is asked for.
    const ClosedFile file(opened(CreateFileW(extended_path(widen(folder)).c_str(), 0,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                             nullptr)));
    if (!file) return std::nullopt;
    FolderIdentity id;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file.get(), &info)) {
        id.volume = info.dwVolumeSerialNumber;
        id.file = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    // Zero also covers a failed query, since the number is filled in only on success.
    if (id.file == 0) {
        // No file number (some network and FUSE-backed drives): the path the system
        // resolves the folder to, links and junctions followed.
        std::wstring resolved(MAX_PATH, L'\0');
        // The call returns the length without the terminator when the path fits, and the size
        // needed when it doesn't. A path of 300 characters first gives 301, the buffer grows to
        // 302, and the second call gives 300. On failure the resolved path stays unset.
        for (;;) {
            const DWORD length = GetFinalPathNameByHandleW(file.get(), resolved.data(),
                                                           static_cast<DWORD>(resolved.size()),
                                                           FILE_NAME_NORMALIZED);
            if (length == 0) break;
            if (length < resolved.size()) {
                resolved.resize(length);
                id.resolved = narrow(resolved);
                break;
            }
            resolved.resize(length + 1);
        }
    }
    return id;
}

std::string Win32DirectoryLister::join(const std::string& folder, const std::string& name) const {
    // A drive root already ends in a separator: "C:\" and "a" give "C:\a".
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
    return folder + "\\" + name;
}

}  // namespace quorvane::win
