#include "core/compose.h"

#include <algorithm>

namespace quorvane {

namespace {

// Paints black whatever of the screen the placed rectangle leaves uncovered; false when
// no part of the picture is to be drawn (then the whole screen is black).
bool fill_around(const FrameView& screen, const FrameView& picture, const Placement& p) {
    // The visible part of the placed rectangle; everything around it is black.
    const long long x0 = std::clamp<long long>(p.PlacedLeft, 0, screen.width);
    const long long y0 = std::clamp<long long>(p.PlacedTop, 0, screen.height);
    const long long x1 = std::clamp<long long>(static_cast<long long>(p.PlacedLeft) + p.PlacedWidth, 0, screen.width);
    const long long y1 = std::clamp<long long>(static_cast<long long>(p.PlacedTop) + p.PlacedHeight, 0, screen.height);
    const bool drawn = !picture.empty() && x0 < x1 && y0 < y1;
    if (!drawn) {
        fill(screen, kBlack);
        return false;
    }
    const auto X0 = static_cast<int>(x0), Y0 = static_cast<int>(y0);
    const auto X1 = static_cast<int>(x1), Y1 = static_cast<int>(y1);
    fill_rect(screen, 0, 0, screen.width, Y0, kBlack);
    fill_rect(screen, 0, Y1, screen.width, screen.height - Y1, kBlack);
    fill_rect(screen, 0, Y0, X0, Y1 - Y0, kBlack);
    fill_rect(screen, X1, Y0, screen.width - X1, Y1 - Y0, kBlack);
    return true;
}

}  // namespace

void compose_frame(const FrameView& screen, const FrameView& picture, const Placement& p,
                   AreaStretcher& stretcher) {
    if (!fill_around(screen, picture, p)) return;
    stretcher.stretch(screen, p.PlacedLeft, p.PlacedTop, p.PlacedWidth, p.PlacedHeight, picture, 0,
                      0, picture.width, picture.height);
}

void compose_view(const FrameView& screen, const FrameView& picture, const Placement& p,
                  const AreaStretcher::SubpixelRect& view, AreaStretcher& stretcher) {
    if (!fill_around(screen, picture, p)) return;
    stretcher.stretch_subpixel(screen, p.PlacedLeft, p.PlacedTop, p.PlacedWidth, p.PlacedHeight,
                               picture, view);
}

}  // namespace quorvane
