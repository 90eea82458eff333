#pragma once
// Where a photograph goes on the screen: its size and position from the photograph's
// pixel size, the screen's size and the settings scale and enlarge. All arithmetic is
// extended precision with halves to even (see rounding.h).
#include <cstdint>

namespace quorvane {

struct PlacementInput {
    int32_t picture_width = 0;   // w
    int32_t picture_height = 0;  // h
    int32_t screen_width = 0;    // SW
    int32_t screen_height = 0;   // SH
    int32_t scale = 100;         // s, percent
    bool enlarge = false;
};

struct Placement {
    double PictureAspect = 0;
    double ScreenAspect = 0;
    bool WiderAspect = false;
    bool TallerThanScreen = false;
    bool WiderThanScreen = false;
    bool LargerBoth = false;
    bool WithinScreen = false;
    bool Landscape = false;
    int32_t PlacedWidth = 0;
    int32_t PlacedHeight = 0;
    int32_t PlacedLeft = 0;
    int32_t PlacedTop = 0;
};

// Pictures and screens of at least 1 x 1 pixel; other sizes place nothing (0 x 0).
Placement place_picture(const PlacementInput& in);

}  // namespace quorvane
