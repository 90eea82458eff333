// The stretch's passes with SSE2: the baseline of every x86 build.
#include "core/stretch_kernels.h"

#if QUORVANE_X86
#include <emmintrin.h>

namespace quorvane::stretch_kernels {
namespace {

inline __m128i load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

// Taps of up to `pairs` pairs (kPairs when it is not 0).
template <int kPairs>
void horizontal_columns(uint32_t* sums, const Pixel* row, const HorizontalTaps& taps,
                        size_t columns) {
    const int32_t* first = taps.first;
    const TapPair* pair = taps.pair;
    const size_t stride = taps.stride;
    const int pairs = kPairs != 0 ? kPairs : taps.pairs;
    const __m128i zero = _mm_setzero_si128();
    for (size_t k = 0; k < columns; ++k) {
        const Pixel* in = row + first[k];
        const TapPair* w = pair + k;
        __m128i acc = zero;
        for (int p = 0; p < pairs; p += 2, in += 4, w += 2 * stride) {
            // Four source pixels; beside each, its right neighbour. Interleaving the two
            // gives each channel of pixels (0, 1) and (2, 3) as 16-bit pairs, which one
            // multiply-add weighs with their pair of weights.
            const __m128i v = load(in);
            const __m128i next = _mm_srli_si128(v, 4);
            acc = _mm_add_epi32(acc, _mm_madd_epi16(
                                         _mm_unpacklo_epi8(_mm_unpacklo_epi8(v, next), zero), load(w)));
            if (p + 1 < pairs)
                acc = _mm_add_epi32(
                    acc, _mm_madd_epi16(_mm_unpacklo_epi8(_mm_unpackhi_epi8(v, next), zero),
                                        load(w + stride)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 4 * k), acc);
    }
}

// One destination column's channels from the even (blue, red) and odd (green, X) lanes
// of its 64-bit sums, each shifted down to a byte's worth and put back in place.
inline __m128i channels(__m128i even, __m128i odd) {
    return _mm_or_si128(_mm_srli_epi64(even, 24), _mm_slli_epi64(_mm_srli_epi64(odd, 24), 32));
}

// kTaps rows (taps when kTaps is 0). SSE2 multiplies 32-bit lanes only two at a time
// (into 64 bits): the even lanes and the odd ones go separately. Every product and sum
// stays below 2^32.
template <int kTaps>
void vertical_columns(Pixel* out, const uint32_t* const* rows_in, const uint16_t* weights,
                      int taps, size_t columns) {
    if (kTaps != 0) taps = kTaps;
    // The rows and weights in locals: the compiler cannot know that the output row does
    // not overlap them.
    constexpr int kLocal = kTaps != 0 ? kTaps : 1;
    const uint32_t* rows[kLocal];
    __m128i w[kLocal];
    for (int t = 0; t < kLocal && kTaps != 0; ++t) {
        rows[t] = rows_in[t];
        w[t] = _mm_set1_epi32(weights[t]);
    }
    const __m128i rounding = _mm_set_epi32(0, 1 << 23, 0, 1 << 23);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    size_t k = 0;
    for (; k + 4 <= columns; k += 4) {
        __m128i even[4], odd[4];
        for (int i = 0; i < 4; ++i) even[i] = odd[i] = rounding;
        for (int t = 0; t < taps; ++t) {
            const __m128i wt = kTaps != 0 ? w[t] : _mm_set1_epi32(weights[t]);
            const uint32_t* s = (kTaps != 0 ? rows[t] : rows_in[t]) + 4 * k;
            for (int i = 0; i < 4; ++i) {
                const __m128i v = load(s + 4 * i);
                even[i] = _mm_add_epi32(even[i], _mm_mul_epu32(v, wt));
                odd[i] = _mm_add_epi32(odd[i], _mm_mul_epu32(_mm_srli_epi64(v, 32), wt));
            }
        }
        const __m128i low = _mm_packs_epi32(channels(even[0], odd[0]), channels(even[1], odd[1]));
        const __m128i high = _mm_packs_epi32(channels(even[2], odd[2]), channels(even[3], odd[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                         _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
    for (; k < columns; ++k) {
        __m128i even = rounding, odd = rounding;
        for (int t = 0; t < taps; ++t) {
            const __m128i wt = _mm_set1_epi32(weights[t]);
            const __m128i v = load(rows_in[t] + 4 * k);
            even = _mm_add_epi32(even, _mm_mul_epu32(v, wt));
            odd = _mm_add_epi32(odd, _mm_mul_epu32(_mm_srli_epi64(v, 32), wt));
        }
        const __m128i c = channels(even, odd);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(c, c), c);
        out[k] = static_cast<Pixel>(_mm_cvtsi128_si32(bytes)) | 0xFF000000u;
    }
}

}  // namespace

void horizontal_sse2(uint32_t* sums, const Pixel* row, const HorizontalTaps& taps,
                     size_t columns) {
    if (taps.pairs == 1) horizontal_columns<1>(sums, row, taps, columns);
    else if (taps.pairs == 2) horizontal_columns<2>(sums, row, taps, columns);
    else horizontal_columns<0>(sums, row, taps, columns);
}

void vertical_sse2(Pixel* out, const uint32_t* const* rows, const uint16_t* weights, int taps,
                   size_t columns) {
    switch (taps) {
        case 1: vertical_columns<1>(out, rows, weights, taps, columns); break;
        case 2: vertical_columns<2>(out, rows, weights, taps, columns); break;
        case 3: vertical_columns<3>(out, rows, weights, taps, columns); break;
        default: vertical_columns<0>(out, rows, weights, taps, columns); break;
    }
}

}  // namespace quorvane::stretch_kernels
#endif
