#pragma once
// One move-only owner per kind of Win32 handle, each named for what happens to its
// handle when the owner ends: a DeletedDC is deleted (DeleteDC: a memory DC we made), a
// ReleasedWindowDC is released (ReleaseDC: a window's DC we only borrowed), a
// DestroyedWindow is destroyed (a window we made). Nothing else in the program deletes
// a GDI object, releases a DC, closes a key, a file or a search, or frees a library or
// memory the system handed out. None of them throws.
#include <windows.h>

#include <objbase.h>

#include <utility>

namespace quorvane::win {

template <typename Handle, auto Release, Handle Empty = Handle{}>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle h) : handle_(h) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Empty)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, Empty));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Empty; }
    // Releases the handle held (as the owner's name says) and takes another.
    void reset(Handle h = Empty) {
        if (handle_ != Empty) Release(handle_);
        handle_ = h;
    }
    // Gives the handle up without releasing it.
    [[nodiscard]] Handle release() { return std::exchange(handle_, Empty); }

private:
    Handle handle_ = Empty;
};

inline void delete_gdi_object(HGDIOBJ h) { DeleteObject(h); }
inline void delete_dc(HDC h) { DeleteDC(h); }
inline void close_key(HKEY h) { RegCloseKey(h); }
inline void free_library(HMODULE h) { FreeLibrary(h); }
inline void destroy_window(HWND h) { DestroyWindow(h); }
inline void close_handle(HANDLE h) { CloseHandle(h); }
inline void find_close(HANDLE h) { FindClose(h); }
template <typename Pointer>
void local_free(Pointer p) { LocalFree(p); }
template <typename Pointer>
void task_mem_free(Pointer p) { CoTaskMemFree(p); }

using DeletedBitmap = UniqueHandle<HBITMAP, delete_gdi_object>;  // DeleteObject
using DeletedFont = UniqueHandle<HFONT, delete_gdi_object>;      // DeleteObject
using DeletedBrush = UniqueHandle<HBRUSH, delete_gdi_object>;    // DeleteObject
using DeletedDC = UniqueHandle<HDC, delete_dc>;                  // DeleteDC
using ClosedKey = UniqueHandle<HKEY, close_key>;                 // RegCloseKey
using FreedLibrary = UniqueHandle<HMODULE, free_library>;        // FreeLibrary
using DestroyedWindow = UniqueHandle<HWND, destroy_window>;      // DestroyWindow
using ClosedFile = UniqueHandle<HANDLE, close_handle>;           // CloseHandle
using ClosedFind = UniqueHandle<HANDLE, find_close>;             // FindClose
template <typename Pointer>
using LocalFreed = UniqueHandle<Pointer, local_free<Pointer>>;     // LocalFree
template <typename Pointer>
using TaskMemFreed = UniqueHandle<Pointer, task_mem_free<Pointer>>;  // CoTaskMemFree

// Opening a file or a search reports failure as INVALID_HANDLE_VALUE rather than as no
// handle: this turns it into no handle, which the owners above hold as empty.
inline HANDLE opened(HANDLE h) { return h == INVALID_HANDLE_VALUE ? nullptr : h; }

// A window's DC (the screen's for nullptr), borrowed for the length of a scope and
// released (ReleaseDC).
class ReleasedWindowDC {
public:
    explicit ReleasedWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ReleasedWindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ReleasedWindowDC(const ReleasedWindowDC&) = delete;
    ReleasedWindowDC& operator=(const ReleasedWindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a DC for the length of a scope; the DC's previous object is
// selected back (SelectObject) at its end.
class RestoredSelection {
public:
    RestoredSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~RestoredSelection() { SelectObject(dc_, previous_); }
    RestoredSelection(const RestoredSelection&) = delete;
    RestoredSelection& operator=(const RestoredSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace quorvane::win
