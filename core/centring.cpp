/*
 * Centres a rectangle over another, then shifts it into an area where one is given, leaving its
 * size alone.
 */
#include "core/centring.h"

#include <algorithm>

namespace quorvane {

ScreenRect centred_over(int width, int height, const ScreenRect& over,
                        const std::optional<ScreenRect>& keep_within) {
    int left = over.left + (over.width() - width) / 2;
    int top = over.top + (over.height() - height) / 2;
    if (keep_within) {
        // The outer max has the last word: a width of 500 in an area from 0 to 400 gives at most
        // -100, then 0.
        left = std::max(keep_within->left, std::min(left, keep_within->right - width));
        top = std::max(keep_within->top, std::min(top, keep_within->bottom - height));
    }
    return {left, top, left + width, top + height};
}

}  // namespace quorvane
