#include "core/stretch.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvane {
namespace {
constexpr uint32_t kOne = 4096;  // weight of a whole axis step

// sums[4c + k] += wa * a[c].byte[k] + wb * b[c].byte[k] for every column c. Exact: each
// product fits 32 bits, and so do the sums (weights add up to kOne).
template <bool kFirst>
void accumulate_two_rows(uint32_t* sums, const Pixel* a, const Pixel* b, uint32_t wa, uint32_t wb,
                         size_t columns) {
    size_t c = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_set1_epi32(static_cast<int>(wa | (wb << 16)));
    for (; c + 4 <= columns; c += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + c));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + c));
        // Interleave the two rows' channels as 16-bit pairs (a, b), then multiply-add
        // each pair with (wa, wb) into 32-bit lanes.
        const __m128i a_lo = _mm_unpacklo_epi8(pa, zero), a_hi = _mm_unpackhi_epi8(pa, zero);
        const __m128i b_lo = _mm_unpacklo_epi8(pb, zero), b_hi = _mm_unpackhi_epi8(pb, zero);
        __m128i* out = reinterpret_cast<__m128i*>(sums + 4 * c);
        const __m128i products[4] = {_mm_madd_epi16(_mm_unpacklo_epi16(a_lo, b_lo), weights),
                                     _mm_madd_epi16(_mm_unpackhi_epi16(a_lo, b_lo), weights),
                                     _mm_madd_epi16(_mm_unpacklo_epi16(a_hi, b_hi), weights),
                                     _mm_madd_epi16(_mm_unpackhi_epi16(a_hi, b_hi), weights)};
        for (int k = 0; k < 4; ++k)
            _mm_storeu_si128(out + k, kFirst ? products[k]
                                             : _mm_add_epi32(_mm_loadu_si128(out + k), products[k]));
    }
#endif
    for (; c < columns; ++c) {
        uint32_t* s = sums + 4 * c;
        if (kFirst) s[0] = s[1] = s[2] = s[3] = 0;
        s[0] += wa * blue(a[c]) + wb * blue(b[c]);
        s[1] += wa * green(a[c]) + wb * green(b[c]);
        s[2] += wa * red(a[c]) + wb * red(b[c]);
    }
}

// The same for a source rectangle that reaches past the frame's sides: coordinates are
// clamped into the frame, one pixel at a time. They come in 64 bits: a source point near
// either end of the int range plus the column or row count overflows 32.
void accumulate_clamped(uint32_t* sums, const FrameView& src, long long first_row, uint32_t wa,
                        long long first_column, size_t columns, int row_count, uint32_t wb) {
    for (int r = 0; r < row_count; ++r) {
        const uint32_t weight = r == 0 ? wa : wb;
        const Pixel* in = src.row(static_cast<int>(std::clamp<long long>(first_row + r, 0, src.height - 1)));
        for (size_t c = 0; c < columns; ++c) {
            const Pixel p = in[std::clamp<long long>(first_column + static_cast<long long>(c), 0,
                                                     src.width - 1)];
            uint32_t* s = sums + 4 * c;
            s[0] += weight * blue(p);
            s[1] += weight * green(p);
            s[2] += weight * red(p);
        }
    }
}
// One destination pixel from the column sums under it: sum of weight x column sum per
// channel, rounded. Exact in 32 bits (see the weights' bound above).
inline Pixel weigh_columns(const uint32_t* sums, const uint16_t* weights, int32_t taps) {
#if defined(__SSE2__)
    // Lanes 0 and 2 (blue, red) and lanes 1 and 3 (green, X) in two 64-bit products.
    __m128i even = _mm_set1_epi32(1 << 23), odd = even;
    for (int32_t t = 0; t < taps; ++t, sums += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums));
        const __m128i w = _mm_set1_epi32(weights[t]);
        even = _mm_add_epi32(even, _mm_mul_epu32(s, w));
        odd = _mm_add_epi32(odd, _mm_mul_epu32(_mm_srli_epi64(s, 32), w));
    }
    const auto b = static_cast<uint32_t>(_mm_cvtsi128_si32(even));
    const auto r = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(even, 8)));
    const auto g = static_cast<uint32_t>(_mm_cvtsi128_si32(odd));
    return rgb(r >> 24, g >> 24, b >> 24);
#else
    uint32_t b = 1u << 23, g = 1u << 23, r = 1u << 23;
    for (int32_t t = 0; t < taps; ++t, sums += 4) {
        b += weights[t] * sums[0];
        g += weights[t] * sums[1];
        r += weights[t] * sums[2];
    }
    return rgb(r >> 24, g >> 24, b >> 24);
#endif
}
}  // namespace

void AreaStretcher::build_axis(Axis& axis, long long dest_size, long long source_size,
                               long long visible_lo, long long visible_hi, int source_limit) {
    // Destination index i covers source units [i*S, (i+1)*S) where source pixel j spans
    // [j*D, (j+1)*D): everything is an integer, so the weights are exact before rounding.
    const long long S = source_size, D = dest_size;
    const auto count = static_cast<size_t>(visible_hi - visible_lo);
    axis.first.resize(count);
    axis.offset.resize(count + 1);
    axis.weights.clear();
    axis.source_lo = source_limit;
    axis.source_hi = 0;
    for (size_t k = 0; k < count; ++k) {
        const long long i = visible_lo + static_cast<long long>(k);
        const long long lo = i * S, hi = (i + 1) * S;
        const long long j0 = lo / D, j1 = (hi + D - 1) / D;  // [j0, j1)
        axis.offset[k] = static_cast<int32_t>(axis.weights.size());
        // Each weight is the step between two rounded running totals of the overlap, so
        // none is negative and together they make exactly kOne, whatever the ratio of
        // the sizes (rounding each one alone drifts once a pixel covers many).
        long long covered = 0;
        uint32_t given = 0;
        for (long long j = j0; j < j1; ++j) {
            covered += std::min(hi, (j + 1) * D) - std::max(lo, j * D);
            const auto total = static_cast<uint32_t>((covered * kOne + S / 2) / S);
            axis.weights.push_back(static_cast<uint16_t>(total - given));
            given = total;
        }
        axis.first[k] = static_cast<int32_t>(j0);
        axis.source_lo = std::min(axis.source_lo, static_cast<int32_t>(j0));
        axis.source_hi = std::max(axis.source_hi, static_cast<int32_t>(j1));
    }
    axis.offset[count] = static_cast<int32_t>(axis.weights.size());
    axis.source_hi = std::min(axis.source_hi, source_limit);
}

void AreaStretcher::stretch(const FrameView& dst, int dx, int dy, int dw, int dh,
                            const FrameView& src_in, int sx, int sy, int sw, int sh) {
    if (dst.empty() || src_in.empty() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    // Visible destination range, relative to the destination rectangle.
    const long long vx0 = std::max<long long>(0, -static_cast<long long>(dx));
    const long long vy0 = std::max<long long>(0, -static_cast<long long>(dy));
    const long long vx1 = std::min<long long>(dw, static_cast<long long>(dst.width) - dx);
    const long long vy1 = std::min<long long>(dh, static_cast<long long>(dst.height) - dy);
    if (vx0 >= vx1 || vy0 >= vy1) return;

    // The source rectangle is read with its coordinates clamped into the source frame.
    FrameView src = src_in;
    int ox = sx, oy = sy;
    if (src.pixels == dst.pixels) {
        // Rows are produced top to bottom, each from rows at or below it: reading in place
        // is safe when the source starts no higher and is no shorter than the destination.
        const bool safe = sy >= dy && sh >= dh;
        if (!safe) {
            scratch_.resize(sw, sh);
            copy_rect(scratch_.view(), 0, 0, sw, sh, src_in, sx, sy);
            src = scratch_.view();
            ox = oy = 0;
        }
    }
    // Same size: every weight is whole, so the result is the source pixel itself.
    if (dw == sw && dh == sh && src.pixels != dst.pixels && sx >= 0 && sy >= 0 &&
        static_cast<long long>(sx) + sw <= src.width && static_cast<long long>(sy) + sh <= src.height) {
        for (long long y = vy0; y < vy1; ++y) {
            const Pixel* in = src.row(static_cast<int>(sy + y)) + sx + vx0;
            Pixel* out = dst.row(static_cast<int>(dy + y)) + dx + vx0;
            for (long long x = 0; x < vx1 - vx0; ++x) out[x] = in[x] | 0xFF000000u;
        }
        return;
    }
    build_axis(x_axis_, dw, sw, vx0, vx1, sw);
    build_axis(y_axis_, dh, sh, vy0, vy1, sh);

    const int cols_lo = x_axis_.source_lo, cols_hi = x_axis_.source_hi;
    const auto cols = static_cast<size_t>(cols_hi - cols_lo);
    // Four channel sums per source column (the X channel rides along: it keeps the
    // loops straight for the vectoriser and is never read).
    row_sums_.resize(cols * 4 + 4);
    // Source offsets in 64 bits, as above.
    const long long first_column = static_cast<long long>(ox) + cols_lo;
    const bool columns_inside = first_column >= 0 && static_cast<long long>(ox) + cols_hi <= src.width;
    auto source_row = [&](int j) {
        return src.row(static_cast<int>(std::clamp<long long>(static_cast<long long>(oy) + j, 0,
                                                              src.height - 1)));
    };

    const auto rows = static_cast<size_t>(vy1 - vy0), columns = static_cast<size_t>(vx1 - vx0);
    for (size_t ky = 0; ky < rows; ++ky) {
        // Vertical pass: weighted channel sums of the source rows under this row.
        const int32_t first_weight = y_axis_.offset[ky], last_weight = y_axis_.offset[ky + 1];
        const int32_t jy = y_axis_.first[ky];
        // The first pair of rows stores its sums, the others add theirs; clamped
        // columns (a source reaching past the frame's sides) take the slow road.
        if (!columns_inside) std::fill(row_sums_.begin(), row_sums_.end(), 0u);
        bool first = columns_inside;
        for (int32_t w = first_weight; w < last_weight; w += 2) {
            const bool pair = w + 1 < last_weight;
            const uint32_t wa = y_axis_.weights[w], wb = pair ? y_axis_.weights[w + 1] : 0;
            const int32_t row = jy + (w - first_weight);
            if (!columns_inside) {
                accumulate_clamped(row_sums_.data(), src, static_cast<long long>(oy) + row, wa,
                                   first_column, cols, pair ? 2 : 1, wb);
                continue;
            }
            const Pixel* a = source_row(row) + first_column;
            const Pixel* b = pair ? source_row(row + 1) + first_column : a;
            if (first) accumulate_two_rows<true>(row_sums_.data(), a, b, wa, wb, cols);
            else accumulate_two_rows<false>(row_sums_.data(), a, b, wa, wb, cols);
            first = false;
        }
        // Horizontal pass into the destination row.
        Pixel* out = dst.row(static_cast<int>(dy + vy0 + static_cast<long long>(ky))) + dx + vx0;
        for (size_t kx = 0; kx < columns; ++kx) {
            const uint32_t* sums = row_sums_.data() + (x_axis_.first[kx] - cols_lo) * 4;
            out[kx] = weigh_columns(sums, x_axis_.weights.data() + x_axis_.offset[kx],
                                    x_axis_.offset[kx + 1] - x_axis_.offset[kx]);
        }
    }
}

}  // namespace quorvane
