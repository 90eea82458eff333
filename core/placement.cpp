/*
 * Works out the placed size first and the centred position from it. Comparing the picture with the
 * screen selects one sizing rule: fit one side, keep the picture's own size times the scale, or
 * enlarge to the screen. An exact screen-sized picture then has its result replaced.
 */
#include "core/placement.h"

#include "core/rounding.h"

namespace quorvane {

Placement place_picture(const PlacementInput& in) {
    Placement p;
    const int32_t w = in.picture_width, h = in.picture_height;
    const int32_t SW = in.screen_width, SH = in.screen_height, s = in.scale;
    // Leaves the whole result at zero and keeps the divisions below from meeting a zero height or
    // aspect.
    if (w < 1 || h < 1 || SW < 1 || SH < 1) return p;

    // The aspects are stored as 64-bit doubles and used in that form.
    p.PictureAspect = static_cast<double>(static_cast<Extended>(w) / h);
    p.ScreenAspect = static_cast<double>(static_cast<Extended>(SW) / SH);
    p.WiderAspect = p.PictureAspect > p.ScreenAspect;
    p.TallerThanScreen = h > SH;
    p.WiderThanScreen = w > SW;
    p.LargerBoth = p.TallerThanScreen && p.WiderThanScreen;
    p.WithinScreen = !p.TallerThanScreen && !p.WiderThanScreen;
    p.Landscape = p.PictureAspect > 1;

    // Widened back from the stored double, so the sizes follow the rounded aspect, not the longer
    // quotient.
    const Extended aspect = p.PictureAspect;
    auto fit_to_width = [&] {
        p.PlacedWidth = nearest(product32(SW, s) * kHundredth);
        p.PlacedHeight = nearest(SW / aspect * s * kHundredth);
    };
    // For 4000 x 3000 on 1920 x 1080 at scale 50, the height is 1080 * 50 / 100 = 540 and the
    // width 1080 * 4/3 * 50 / 100 = 720.
    auto fit_to_height = [&] {
        p.PlacedWidth = nearest(SH * aspect * s * kHundredth);
        p.PlacedHeight = nearest(product32(SH, s) * kHundredth);
    };

    if (p.LargerBoth) {
        if (p.Landscape && p.WiderAspect) fit_to_width(); else fit_to_height();
    } else if (p.TallerThanScreen) {
        // Taller but no wider than the screen means a smaller aspect than the screen's, so height
        // is the limit.
        fit_to_height();
    } else if (p.WiderThanScreen) {
        if (p.Landscape) fit_to_width(); else fit_to_height();
    } else if (!in.enlarge) {
        p.PlacedWidth = nearest(product32(w, s) * kHundredth);
        p.PlacedHeight = nearest(product32(h, s) * kHundredth);
    } else if (p.WiderAspect) {
        // Enlarging fills one side and leaves the scale out.
        p.PlacedWidth = SW;
        p.PlacedHeight = nearest(SW / aspect);
    } else {
        p.PlacedWidth = nearest(SH * aspect);
        p.PlacedHeight = SH;
    }

    // An exactly screen-sized photograph is scaled whatever enlarge says.
    if (h == SH && w == SW) {
        p.PlacedWidth = nearest(product32(SW, s) * kHundredth);
        p.PlacedHeight = nearest(product32(SH, s) * kHundredth);
    }

    // The 720 x 540 example lands at 600, 270. An odd gap gives a half, rounded to even: 5 becomes
    // 2, 7 becomes 4. A side longer than the screen gets a negative position.
    p.PlacedLeft = nearest((static_cast<Extended>(SW) - p.PlacedWidth) * 0.5L);
    p.PlacedTop = nearest((static_cast<Extended>(SH) - p.PlacedHeight) * 0.5L);
    return p;
}

}  // namespace quorvane
