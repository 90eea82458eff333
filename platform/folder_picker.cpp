/*
 * Shows the system's folder dialog modally and returns the chosen path, with each failure and a
 * cancel coming back as nothing.
 */
#include "platform/folder_picker.h"

#include <shlobj.h>
#include <shobjidl.h>

#include "platform/com.h"
#include "platform/strings.h"
#include "platform/win_handles.h"

namespace quorvane::win {

std::optional<std::string> pick_folder(HWND owner, const std::string& start_folder) {
    // Declared before the interface pointers so that it is destroyed after them; they must be
    // released while COM is still set up.
    const ComApartment apartment(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IFileOpenDialog, dialog.put_void())))
        return std::nullopt;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Added to the dialog's default options rather than replacing them.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    if (!start_folder.empty()) {
        ComPtr<IShellItem> start;
        // A start folder that can't be resolved is skipped, and the dialog still opens.
        if (SUCCEEDED(SHCreateItemFromParsingName(widen(start_folder).c_str(), nullptr,
                                                  IID_IShellItem, start.put_void())))
            dialog->SetFolder(start.get());
    }
    if (FAILED(dialog->Show(owner))) return std::nullopt;  // cancelled too
    ComPtr<IShellItem> chosen;
    if (FAILED(dialog->GetResult(chosen.put()))) return std::nullopt;
    wchar_t* path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return std::nullopt;
    // The path was allocated by the shell and is the caller's to free.
    const TaskMemFreed<wchar_t*> owned(path);
    return narrow(owned.get());
}

}  // namespace quorvane::win
