#pragma once
// The two passes of the area stretch, one set per instruction set (scalar, SSE2, AVX2).
// Every set computes exactly the same integers: a destination channel is
//   (sum over rows of wy * (sum over columns of wx * source channel) + 2^23) >> 24
// with 12-bit weights that add up to 4096 along each axis, so every partial sum fits
// 32 bits (at most 255 * 4096 * 4096 + 2^23) and the order of the additions does not
// matter. Internal to the stretcher; the tests reach the sets through AreaStretcher.
#include <cstddef>
#include <cstdint>

#include "core/frame.h"
#include "core/simd_config.h"

namespace quorvane::stretch_kernels {

// Two neighbouring horizontal weights (w[2p], w[2p+1]) of one destination column, four
// times over: the form in which the vector paths multiply a pair of source pixels.
struct alignas(16) TapPair {
    uint16_t w[8];
};

// The horizontal weights of a run of destination columns. Column k reads source pixels
// row[first[k]] onwards: as many as pixels_read(pairs) says (the weights of the pixels
// past a column's own taps are 0). Pair p of column k is pair[p * stride + k].
struct HorizontalTaps {
    const int32_t* first;
    const TapPair* pair;
    size_t stride;
    int pairs;
};

// How many source pixels from first[k] a column reads in any path (with one pair of taps,
// the AVX2 path reads eight pixels from the first of four columns).
inline int pixels_read(int pairs) { return pairs == 1 ? 8 : 4 * ((pairs + 1) / 2); }

// Where the AVX2 passes ask for pixels ahead of those they read (the picture) or write
// (the screen): a page on (the processor's own prefetcher does not cross into the next
// one), which reaches into the next row as a row's end nears. An address only:
// prefetching never faults, whatever lies there.
inline const char* prefetch_address(const Pixel* reading) {
    return reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(reading) + 4096);
}

// Horizontal pass over one source row: sums[4k + c] = sum over t of w(k, t) * channel c
// of row[first[k] + t], for `columns` columns (c = 0..3: blue, green, red, X).
using HorizontalPass = void (*)(uint32_t* sums, const Pixel* row, const HorizontalTaps& taps,
                                size_t columns);
// Vertical pass into one destination row: channel c of out[k] is
// (sum over t of weights[t] * rows[t][4k + c] + 2^23) >> 24, X set to 0xFF.
using VerticalPass = void (*)(Pixel* out, const uint32_t* const* rows, const uint16_t* weights,
                              int taps, size_t columns);

void horizontal_scalar(uint32_t* sums, const Pixel* row, const HorizontalTaps& taps,
                       size_t columns);
void vertical_scalar(Pixel* out, const uint32_t* const* rows, const uint16_t* weights, int taps,
                     size_t columns);
#if QUORVANE_X86
void horizontal_sse2(uint32_t* sums, const Pixel* row, const HorizontalTaps& taps,
                     size_t columns);
void vertical_sse2(Pixel* out, const uint32_t* const* rows, const uint16_t* weights, int taps,
                   size_t columns);
void horizontal_avx2(uint32_t* sums, const Pixel* row, const HorizontalTaps& taps,
                     size_t columns);
void vertical_avx2(Pixel* out, const uint32_t* const* rows, const uint16_t* weights, int taps,
                   size_t columns);
#endif

}  // namespace quorvane::stretch_kernels
