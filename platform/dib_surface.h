#pragma once
// A bitmap whose pixels we own and GDI can draw from: a top-down 32-bit DIB section
// selected into its own memory DC. Nothing here throws: what the system refuses is
// reported by the result.
#include <windows.h>

#include "core/frame.h"
#include "platform/win_handles.h"

namespace quorvane::win {

class DibSurface {
public:
    DibSurface() = default;
    // A move hands the DC, the bitmap and the view of its pixels over whole; the
    // surface moved from is left empty, without a DC.
    DibSurface(DibSurface&& other) noexcept;
    DibSurface& operator=(DibSurface&& other) noexcept;
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;
    ~DibSurface();

    // Recreates the bitmap at the given size (a new bitmap's pixels are black). Returns
    // false, leaving the surface empty, when the system refuses the DC or the bitmap.
    [[nodiscard]] bool resize(int width, int height);
    // An independent copy of another surface; false as for resize.
    [[nodiscard]] bool assign(const DibSurface& other);
    // Gives the pixels back to the system; the DC stays for the next resize.
    void clear();

    FrameView view() const { return view_; }
    HDC dc() const { return dc_.get(); }
    int width() const { return view_.width; }
    int height() const { return view_.height; }
    bool empty() const { return view_.empty(); }

private:
    // Puts the DC's own bitmap back and deletes ours.
    void delete_bitmap();

    DeletedDC dc_;
    DeletedBitmap bitmap_;
    HGDIOBJ original_ = nullptr;  // the DC's own bitmap, put back before ours is deleted
    FrameView view_;
};

}  // namespace quorvane::win
