// The stretch's passes in plain C++: the reference the vector paths must match.
#include "core/stretch_kernels.h"

namespace quorvane::stretch_kernels {

// Weighs one source row into four 32-bit sums per destination column; the vertical pass then
// blends such rows by their own weights. The sums stay unrounded in between, so rounding happens
// once, at the end.
void horizontal_scalar(uint32_t* sums, const Pixel* row, const HorizontalTaps& taps,
                       size_t columns) {
    for (size_t k = 0; k < columns; ++k) {
        const Pixel* in = row + taps.first[k];
        uint32_t b = 0, g = 0, r = 0, x = 0;
        for (int p = 0; p < taps.pairs; ++p) {
            const TapPair& pair = taps.pair[static_cast<size_t>(p) * taps.stride + k];
            // The pair repeats its two weights for the vector paths, so the first two entries
            // suffice here.
            for (int i = 0; i < 2; ++i) {
                const Pixel v = in[2 * p + i];
                const uint32_t w = pair.w[i];
                b += w * (v & 0xFFu);
                g += w * ((v >> 8) & 0xFFu);
                r += w * ((v >> 16) & 0xFFu);
                x += w * (v >> 24);
            }
        }
        uint32_t* s = sums + 4 * k;
        s[0] = b;
        s[1] = g;
        s[2] = r;
        s[3] = x;
    }
}

void vertical_scalar(Pixel* out, const uint32_t* const* rows, const uint16_t* weights, int taps,
                     size_t columns) {
    for (size_t k = 0; k < columns; ++k) {
        // Starting at half of 2^24 makes the final shift round to nearest: channels 10 and 11
        // weighted 2048 each way give 10.5, stored as 11.
        uint32_t b = 1u << 23, g = 1u << 23, r = 1u << 23;
        for (int t = 0; t < taps; ++t) {
            const uint32_t* s = rows[t] + 4 * k;
            b += weights[t] * s[0];
            g += weights[t] * s[1];
            r += weights[t] * s[2];
        }
        out[k] = rgb(r >> 24, g >> 24, b >> 24);
    }
}

}  // namespace quorvane::stretch_kernels
