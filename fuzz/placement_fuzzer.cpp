// Any picture size, screen size, scale and enlarge through the placement, and the frame
// composed from them as the slideshow composes it: black around an area-averaging stretch,
// and in preview mode the shrink of the frame into its own corner; and the stretch alone
// between any two points, however far outside its frames. The placement takes
// any 32-bit values; the frame is composed for small screens and pictures, so that each
// input runs fast, while the placed rectangle may be far larger or smaller than both.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "core/compose.h"
#include "core/frame.h"
#include "core/placement.h"
#include "core/stretch.h"
#include "fuzz_check.h"

namespace {

using namespace quorvane;

// Every placement is centred: the picture's rectangle sits in the middle of the screen,
// to within the rounding of one half pixel, however large or negative its size.
void check_centred(const PlacementInput& in, const Placement& p) {
    const long long slack_w = static_cast<long long>(in.screen_width) - p.PlacedWidth;
    const long long slack_h = static_cast<long long>(in.screen_height) - p.PlacedHeight;
    FUZZ_CHECK(2LL * p.PlacedLeft - slack_w >= -1 && 2LL * p.PlacedLeft - slack_w <= 1);
    FUZZ_CHECK(2LL * p.PlacedTop - slack_h >= -1 && 2LL * p.PlacedTop - slack_h <= 1);
}

void place_anything(FuzzedDataProvider& in) {
    PlacementInput input;
    input.picture_width = in.ConsumeIntegral<int32_t>();
    input.picture_height = in.ConsumeIntegral<int32_t>();
    input.screen_width = in.ConsumeIntegral<int32_t>();
    input.screen_height = in.ConsumeIntegral<int32_t>();
    input.scale = in.ConsumeIntegral<int32_t>();
    input.enlarge = in.ConsumeBool();
    const Placement p = place_picture(input);
    if (input.picture_width < 1 || input.picture_height < 1 || input.screen_width < 1 ||
        input.screen_height < 1) {
        FUZZ_CHECK(p.PlacedWidth == 0 && p.PlacedHeight == 0);
        return;
    }
    check_centred(input, p);
}

void compose_small(FuzzedDataProvider& in) {
    const int SW = in.ConsumeIntegralInRange(1, 96), SH = in.ConsumeIntegralInRange(1, 96);
    // Thin pictures reach far: one side up to 2000 pixels, the area kept small.
    int w = in.ConsumeIntegralInRange(1, 2000), h = in.ConsumeIntegralInRange(1, 2000);
    while (static_cast<long long>(w) * h > 8000) (w > h ? w : h) /= 2;
    const int32_t scale = in.ConsumeIntegral<int32_t>();
    const bool enlarge = in.ConsumeBool(), preview = in.ConsumeBool();
    const bool uniform = in.ConsumeBool();
    const Pixel colour = rgb(in.ConsumeIntegral<uint8_t>(), in.ConsumeIntegral<uint8_t>(),
                             in.ConsumeIntegral<uint8_t>());

    Frame picture(w, h, colour);
    if (!uniform)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.at(x, y) = rgb(in.ConsumeIntegral<uint8_t>(),
                                       in.ConsumeIntegral<uint8_t>(),
                                       in.ConsumeIntegral<uint8_t>());

    const Placement p = place_picture({w, h, SW, SH, scale, enlarge});
    check_centred({w, h, SW, SH, scale, enlarge}, p);
    // The back buffer starts with a colour no frame has: every pixel must be written.
    Frame back(SW, SH, rgb(1, 2, 3));
    AreaStretcher stretcher;
    compose_frame(back.view(), picture.view(), p, stretcher);

    if (uniform) {
        // An area average of one colour is that colour: inside the placed rectangle the
        // picture's colour, outside it black, whatever the sizes.
        for (int y = 0; y < SH; ++y)
            for (int x = 0; x < SW; ++x) {
                const bool inside = x >= static_cast<long long>(p.PlacedLeft) &&
                                    x < static_cast<long long>(p.PlacedLeft) + p.PlacedWidth &&
                                    y >= static_cast<long long>(p.PlacedTop) &&
                                    y < static_cast<long long>(p.PlacedTop) + p.PlacedHeight;
                FUZZ_CHECK(back.at(x, y) == (inside ? colour : kBlack));
            }
    }
    if (preview)
        stretcher.stretch(back.view(), 0, 0, 152, 112, back.view(), 0, 0, SW, SH);
}

// A stretch between any points of a small source and destination, far outside either as
// well: a one-colour source reads as that colour wherever its clamped coordinates land,
// so every visible destination pixel of the rectangle takes it and nothing else changes.
void stretch_anywhere(FuzzedDataProvider& in) {
    const int SW = in.ConsumeIntegralInRange(1, 48), SH = in.ConsumeIntegralInRange(1, 48);
    const int w = in.ConsumeIntegralInRange(1, 48), h = in.ConsumeIntegralInRange(1, 48);
    const int dx = in.ConsumeIntegral<int32_t>(), dy = in.ConsumeIntegral<int32_t>();
    const int dw = in.ConsumeIntegralInRange(1, 96), dh = in.ConsumeIntegralInRange(1, 96);
    const int sx = in.ConsumeIntegral<int32_t>(), sy = in.ConsumeIntegral<int32_t>();
    const int sw = in.ConsumeIntegralInRange(1, 96), sh = in.ConsumeIntegralInRange(1, 96);
    const Pixel colour = rgb(in.ConsumeIntegral<uint8_t>(), in.ConsumeIntegral<uint8_t>(),
                             in.ConsumeIntegral<uint8_t>());
    Frame source(w, h, colour);
    Frame back(SW, SH, rgb(1, 2, 3));
    AreaStretcher stretcher;
    stretcher.stretch(back.view(), dx, dy, dw, dh, source.view(), sx, sy, sw, sh);
    for (int y = 0; y < SH; ++y)
        for (int x = 0; x < SW; ++x) {
            const bool inside = x >= static_cast<long long>(dx) &&
                                x < static_cast<long long>(dx) + dw &&
                                y >= static_cast<long long>(dy) && y < static_cast<long long>(dy) + dh;
            FUZZ_CHECK(back.at(x, y) == (inside ? colour : rgb(1, 2, 3)));
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: place_anything(in); break;
        case 1: compose_small(in); break;
        default: stretch_anywhere(in); break;
    }
    return 0;
}
