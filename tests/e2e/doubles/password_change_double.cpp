// Stands in for the system's change-password dialog ("MPR.DLL"): records how it was
// called and returns at once, as a dialog the user cancelled would.
#include <string>

#include "double_record.h"

using namespace quorvane::doubles;

extern "C" DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND parent, DWORD flags,
                                           void* info) {
    const std::string name = provider ? provider : "";
    RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\QuorvaneTests\\MPR.DLL", "provider", REG_SZ,
                    name.c_str(), static_cast<DWORD>(name.size() + 1));
    write_qword(kPasswordChangeKey, L"parent", handle_value(parent));
    write_dword(kPasswordChangeKey, L"flags", flags);
    write_qword(kPasswordChangeKey, L"info", reinterpret_cast<uintptr_t>(info));
    write_dword(kPasswordChangeKey, L"calls", read_dword(kPasswordChangeKey, L"calls") + 1);
    return ERROR_SUCCESS;
}
