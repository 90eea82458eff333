#pragma once
// A bitmap whose pixels we own and GDI can draw from: a top-down 32-bit DIB section
// selected into its own memory DC.
#include <windows.h>

#include "core/frame.h"
#include "platform/win_handles.h"

namespace quorvane::win {

class DibSurface {
public:
    DibSurface() = default;
    DibSurface(DibSurface&&) noexcept = default;
    DibSurface& operator=(DibSurface&&) noexcept = default;
    ~DibSurface();

    // Recreates the bitmap at the given size (a new bitmap's pixels are black). Returns
    // false, leaving the surface empty, when the system refuses the bitmap.
    bool resize(int width, int height);
    // An independent copy of another surface.
    bool assign(const DibSurface& other);

    FrameView view() const { return view_; }
    HDC dc() const { return dc_.get(); }
    int width() const { return view_.width; }
    int height() const { return view_.height; }
    bool empty() const { return view_.empty(); }

private:
    MemoryDC dc_;
    Bitmap bitmap_;
    HGDIOBJ original_ = nullptr;  // the DC's own bitmap, put back before ours is deleted
    FrameView view_;
};

}  // namespace quorvane::win
