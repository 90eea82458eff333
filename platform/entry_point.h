#pragma once
// Functions of the system looked up at run time, for those an older system lacks.
#include <windows.h>

namespace quorvane::win {

// The library's function of that name at its own type; nullptr when the library or the
// function is missing.
template <typename Proc>
Proc entry_point(HMODULE library, const char* name) {
    if (!library) return nullptr;
    // GetProcAddress's generic type is cast through void(*)(), the type meant for this.
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// A function of user32.dll or kernel32.dll, which every program has loaded.
template <typename Proc>
Proc user32_function(const char* name) {
    return entry_point<Proc>(GetModuleHandleW(L"user32.dll"), name);
}
template <typename Proc>
Proc kernel32_function(const char* name) {
    return entry_point<Proc>(GetModuleHandleW(L"kernel32.dll"), name);
}

}  // namespace quorvane::win
