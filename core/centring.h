#pragma once
// Where a dialog goes when it is first shown: centred over the window that opened it, or
// over the screen. Over a window near an edge it moves just enough to show whole on that
// window's monitor. A dialog that grows for its monitor's scale is placed again by the
// same rule, so it stays over the same window.
#include <optional>

namespace quorvane {

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const ScreenRect&) const = default;
};

// A width x height window centred over `over`, then kept inside `keep_within` where given
// (the work area of the monitor of the window it is centred over). A window larger than
// that area keeps its top-left corner inside it.
ScreenRect centred_over(int width, int height, const ScreenRect& over,
                        const std::optional<ScreenRect>& keep_within);

}  // namespace quorvane
