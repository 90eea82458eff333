// The stretch's passes with AVX2: two destination columns at a time in the horizontal
// pass, eight in the vertical one. Compiled for AVX2 function by function, and only
// called once the processor has been found to run it.
#include "core/stretch_kernels.h"

#if QUORVANE_X86
#include <immintrin.h>

namespace quorvane::stretch_kernels {
namespace {

QUORVANE_AVX2_FUNCTION inline __m128i load128(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
QUORVANE_AVX2_FUNCTION inline __m256i load256(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// Byte shuffles that turn four source pixels into each channel of pixels (0, 1), or of
// pixels (2, 3), as zero-extended 16-bit pairs, ready for a multiply-add with a pair of
// weights.
constexpr char Z = -128;  // a byte set to 0
QUORVANE_AVX2_FUNCTION inline __m256i first_pair_shuffle() {
    return _mm256_setr_epi8(0, Z, 4, Z, 1, Z, 5, Z, 2, Z, 6, Z, 3, Z, 7, Z,
                            0, Z, 4, Z, 1, Z, 5, Z, 2, Z, 6, Z, 3, Z, 7, Z);
}
QUORVANE_AVX2_FUNCTION inline __m256i second_pair_shuffle() {
    return _mm256_setr_epi8(8, Z, 12, Z, 9, Z, 13, Z, 10, Z, 14, Z, 11, Z, 15, Z,
                            8, Z, 12, Z, 9, Z, 13, Z, 10, Z, 14, Z, 11, Z, 15, Z);
}

}  // namespace

namespace {

// Columns k and k + 1, taps of up to `pairs` pairs (kPairs when it is not 0).
template <int kPairs>
QUORVANE_AVX2_FUNCTION inline __m256i two_columns(const Pixel* row, const int32_t* first,
                                                  const TapPair* pair, size_t stride, int pairs,
                                                  __m256i first_pair, __m256i second_pair) {
    if (kPairs != 0) pairs = kPairs;
    const Pixel* in0 = row + first[0];
    const Pixel* in1 = row + first[1];
    __m256i acc = _mm256_setzero_si256();
    for (int p = 0; p < pairs; p += 2, in0 += 4, in1 += 4, pair += 2 * stride) {
        // Each 128-bit half holds one column's next four source pixels.
        const __m256i v =
            _mm256_inserti128_si256(_mm256_castsi128_si256(load128(in0)), load128(in1), 1);
        acc = _mm256_add_epi32(acc, _mm256_madd_epi16(_mm256_shuffle_epi8(v, first_pair),
                                                      load256(pair)));
        if (p + 1 < pairs)
            acc = _mm256_add_epi32(acc, _mm256_madd_epi16(_mm256_shuffle_epi8(v, second_pair),
                                                          load256(pair + stride)));
    }
    return acc;
}

template <int kPairs>
QUORVANE_AVX2_FUNCTION void horizontal_columns(uint32_t* sums, const Pixel* row,
                                               const HorizontalTaps& taps, size_t columns) {
    const int32_t* first = taps.first;
    const TapPair* pair = taps.pair;
    const size_t stride = taps.stride;
    const int pairs = taps.pairs;
    const __m256i first_pair = first_pair_shuffle(), second_pair = second_pair_shuffle();
    size_t k = 0;
    for (; k + 4 <= columns; k += 4) {
        _mm_prefetch(prefetch_address(row + first[k]), _MM_HINT_T0);
        const __m256i a = two_columns<kPairs>(row, first + k, pair + k, stride, pairs, first_pair,
                                              second_pair);
        const __m256i b = two_columns<kPairs>(row, first + k + 2, pair + k + 2, stride, pairs,
                                              first_pair, second_pair);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + 4 * k), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + 4 * k + 8), b);
    }
    for (; k < columns; ++k) {
        const Pixel* in = row + first[k];
        const TapPair* w = pair + k;
        __m128i acc = _mm_setzero_si128();
        for (int p = 0; p < pairs; p += 2, in += 4, w += 2 * stride) {
            const __m128i v = load128(in);
            acc = _mm_add_epi32(acc, _mm_madd_epi16(
                                         _mm_shuffle_epi8(v, _mm256_castsi256_si128(first_pair)),
                                         load128(w)));
            if (p + 1 < pairs)
                acc = _mm_add_epi32(
                    acc, _mm_madd_epi16(_mm_shuffle_epi8(v, _mm256_castsi256_si128(second_pair)),
                                        load128(w + stride)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 4 * k), acc);
    }
}

// One pair of taps: every column reads two neighbouring pixels, and the columns step by
// at most two pixels (a column covering more than two would have three taps). Four
// columns then read within eight pixels from the first one's: one load, and one
// permutation puts each column's two pixels where the pair shuffles expect them, columns
// k and k + 2 in the low lane, k + 1 and k + 3 in the high one.
QUORVANE_AVX2_FUNCTION void horizontal_one_pair(uint32_t* sums, const Pixel* row,
                                                const HorizontalTaps& taps, size_t columns) {
    const int32_t* first = taps.first;
    const TapPair* pair = taps.pair;
    const __m256i first_pair = first_pair_shuffle(), second_pair = second_pair_shuffle();
    const __m256i spread = _mm256_setr_epi32(0, 0, 2, 2, 1, 1, 3, 3);
    const __m256i neighbour = _mm256_setr_epi32(0, 1, 0, 1, 0, 1, 0, 1);
    size_t k = 0;
    for (; k + 4 <= columns; k += 4) {
        const int32_t from = first[k];
        const __m256i at = _mm256_add_epi32(
            _mm256_sub_epi32(_mm256_permutevar8x32_epi32(
                                 _mm256_castsi128_si256(load128(first + k)), spread),
                             _mm256_set1_epi32(from)),
            neighbour);
        _mm_prefetch(prefetch_address(row + from), _MM_HINT_T0);
        const __m256i v = _mm256_permutevar8x32_epi32(load256(row + from), at);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + 4 * k),
                            _mm256_madd_epi16(_mm256_shuffle_epi8(v, first_pair), load256(pair + k)));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(sums + 4 * k + 8),
            _mm256_madd_epi16(_mm256_shuffle_epi8(v, second_pair), load256(pair + k + 2)));
    }
    if (k < columns) {
        const HorizontalTaps rest{first + k, pair + k, taps.stride, 1};
        horizontal_columns<1>(sums + 4 * k, row, rest, columns - k);
    }
}

}  // namespace

QUORVANE_AVX2_FUNCTION void horizontal_avx2(uint32_t* sums, const Pixel* row,
                                            const HorizontalTaps& taps, size_t columns) {
    // Shrinking by less than 3 and every enlargement need at most two pairs of taps: those
    // loops are unrolled.
    if (taps.pairs == 1) horizontal_one_pair(sums, row, taps, columns);
    else if (taps.pairs == 2) horizontal_columns<2>(sums, row, taps, columns);
    else horizontal_columns<0>(sums, row, taps, columns);
}

namespace {

// kTaps rows (taps when kTaps is 0).
template <int kTaps>
QUORVANE_AVX2_FUNCTION void vertical_columns(Pixel* out, const uint32_t* const* rows_in,
                                             const uint16_t* weights, int taps, size_t columns) {
    if (kTaps != 0) taps = kTaps;
    // The rows and weights in locals: the compiler cannot know that the output row does
    // not overlap them.
    constexpr int kLocal = kTaps != 0 ? kTaps : 1;
    const uint32_t* rows[kLocal];
    __m256i w[kLocal];
    for (int t = 0; t < kLocal && kTaps != 0; ++t) {
        rows[t] = rows_in[t];
        w[t] = _mm256_set1_epi32(weights[t]);
    }
    const __m256i rounding = _mm256_set1_epi32(1 << 23);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // After the in-lane packs the eight pixels stand in the order 0 2 4 6 1 3 5 7.
    const __m256i in_order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    size_t k = 0;
    for (; k + 8 <= columns; k += 8) {
        // The screen's lines are asked for ahead too: a store to a line not yet in the
        // cache waits for it.
        __builtin_prefetch(prefetch_address(out + k), 1);
        __m256i acc[4] = {rounding, rounding, rounding, rounding};
        for (int t = 0; t < taps; ++t) {
            const uint32_t* s = (kTaps != 0 ? rows[t] : rows_in[t]) + 4 * k;
            const __m256i wt = kTaps != 0 ? w[t] : _mm256_set1_epi32(weights[t]);
            for (int i = 0; i < 4; ++i)
                acc[i] = _mm256_add_epi32(acc[i], _mm256_mullo_epi32(load256(s + 8 * i), wt));
        }
        for (auto& a : acc) a = _mm256_srli_epi32(a, 24);
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(acc[0], acc[1]),
                                                  _mm256_packs_epi32(acc[2], acc[3]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k),
                            _mm256_or_si256(_mm256_permutevar8x32_epi32(bytes, in_order), opaque));
    }
    for (; k < columns; ++k) {
        __m128i acc = _mm256_castsi256_si128(rounding);
        for (int t = 0; t < taps; ++t)
            acc = _mm_add_epi32(acc, _mm_mullo_epi32(load128(rows_in[t] + 4 * k),
                                                     _mm_set1_epi32(weights[t])));
        acc = _mm_srli_epi32(acc, 24);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(acc, acc), acc);
        out[k] = static_cast<Pixel>(_mm_cvtsi128_si32(bytes)) | 0xFF000000u;
    }
}

}  // namespace

QUORVANE_AVX2_FUNCTION void vertical_avx2(Pixel* out, const uint32_t* const* rows,
                                          const uint16_t* weights, int taps, size_t columns) {
    switch (taps) {
        case 1: vertical_columns<1>(out, rows, weights, taps, columns); break;
        case 2: vertical_columns<2>(out, rows, weights, taps, columns); break;
        case 3: vertical_columns<3>(out, rows, weights, taps, columns); break;
        case 4: vertical_columns<4>(out, rows, weights, taps, columns); break;
        default: vertical_columns<0>(out, rows, weights, taps, columns); break;
    }
}

}  // namespace quorvane::stretch_kernels
#endif
