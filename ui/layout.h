#pragma once
// A control's rectangle as designed, at 96 dots per inch.
#include "platform/dpi.h"

namespace quorvane::ui {

struct Layout {
    int left = 0, top = 0, width = 0, height = 0;

    // Every length times numerator / denominator, rounded: how a form scales its
    // contents (the preview shrinks them by its width over the screen's).
    Layout scaled_by(int numerator, int denominator) const {
        return {MulDiv(left, numerator, denominator), MulDiv(top, numerator, denominator),
                MulDiv(width, numerator, denominator), MulDiv(height, numerator, denominator)};
    }
    // In pixels of a display of `dpi` dots per inch.
    Layout at_dpi(int dpi) const {
        return {win::scale_to_dpi(left, dpi), win::scale_to_dpi(top, dpi),
                win::scale_to_dpi(width, dpi), win::scale_to_dpi(height, dpi)};
    }
};

}  // namespace quorvane::ui
