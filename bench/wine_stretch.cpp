// Our area-averaging stretch beside GDI's StretchBlt in HALFTONE mode, on the same
// decoded photograph into the same frame. Usage: wine_stretch <photo.jpg> [repetitions]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/jpeg_decoder.h"
#include "core/stretch.h"
#include "platform/dib_surface.h"

namespace {

// Times every run on its own and returns the middle of the sorted times, so one slow run hardly
// moves the result. An even count takes the upper of the two middle values: 4 runs give index 2,
// the third smallest. The count must be at least 1, or the last line would index an empty vector;
// main clamps it.
template <typename Work>
double median_ms(int repetitions, Work&& work) {
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quorvane;
    if (argc < 2) return 2;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    win::DibSurface picture, ours, gdi;
    // The callback sizes the surface to the picture and hands back its pixels to decode into, or
    // an empty view when the resize fails. Decoding stays outside both timings.
    decode_jpeg(bytes, [&](int w, int h) { return picture.resize(w, h) ? picture.view() : FrameView{}; });
    const int w = 1024, h = 640;
    if (!ours.resize(w, h) || !gdi.resize(w, h)) return 1;
    AreaStretcher stretcher;
    const double our_ms = median_ms(repetitions, [&] {
        stretcher.stretch(ours.view(), 0, 0, w, h, picture.view(), 0, 0, picture.width(), picture.height());
    });
    const double gdi_ms = median_ms(repetitions, [&] {
        SetStretchBltMode(gdi.dc(), HALFTONE);
        // HALFTONE mode needs the brush origin set again after the mode is chosen, or the brush
        // can be misaligned.
        SetBrushOrgEx(gdi.dc(), 0, 0, nullptr);
        StretchBlt(gdi.dc(), 0, 0, w, h, picture.dc(), 0, 0, picture.width(), picture.height(), SRCCOPY);
        // GDI may batch its calls, so the flush belongs inside the timed work: without it the
        // clock could stop before the drawing is done.
        GdiFlush();
    });
    std::printf("ours_ms %.3f\ngdi_halftone_ms %.3f\n", our_ms, gdi_ms);
    return 0;
}
