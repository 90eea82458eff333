#pragma once
// One RAII owner per kind of Win32 handle: nothing else in the program deletes a GDI
// object, releases a DC, closes a key or frees a library.
#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace quorvane::win {

template <typename Handle, auto Release, Handle Empty = Handle{}>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle h) : handle_(h) {}
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Empty)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, Empty));
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Empty; }
    void reset(Handle h = Empty) {
        if (handle_ != Empty) Release(handle_);
        handle_ = h;
    }
    Handle release() { return std::exchange(handle_, Empty); }

private:
    Handle handle_ = Empty;
};

inline void delete_gdi_object(HGDIOBJ h) { DeleteObject(h); }
inline void delete_dc(HDC h) { DeleteDC(h); }
inline void close_key(HKEY h) { RegCloseKey(h); }
inline void free_library(HMODULE h) { FreeLibrary(h); }
inline void destroy_window(HWND h) { DestroyWindow(h); }

using Bitmap = Owned<HBITMAP, delete_gdi_object>;
using Font = Owned<HFONT, delete_gdi_object>;
using Brush = Owned<HBRUSH, delete_gdi_object>;
using MemoryDC = Owned<HDC, delete_dc>;
using RegKey = Owned<HKEY, close_key>;
using Library = Owned<HMODULE, free_library>;
using Window = Owned<HWND, destroy_window>;

// A window's DC for the length of a scope.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a DC for the length of a scope.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, previous_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace quorvane::win
