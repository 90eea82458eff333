#include "core/stretch.h"

#include <algorithm>

namespace quorvane {
namespace {
constexpr uint32_t kOne = 4096;  // weight of a whole axis step
}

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
        uint32_t sum = 0;
        size_t largest = axis.weights.size();
        uint16_t largest_weight = 0;
        for (long long j = j0; j < j1; ++j) {
            const long long overlap = std::min(hi, (j + 1) * D) - std::max(lo, j * D);
            const auto w = static_cast<uint16_t>((overlap * kOne + S / 2) / S);
            if (w > largest_weight) {
                largest_weight = w;
                largest = axis.weights.size();
            }
            axis.weights.push_back(w);
            sum += w;
        }
        // Rounding may leave the sum a little off: the largest weight absorbs it.
        axis.weights[largest] = static_cast<uint16_t>(axis.weights[largest] + kOne - sum);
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
    build_axis(x_axis_, dw, sw, vx0, vx1, sw);
    build_axis(y_axis_, dh, sh, vy0, vy1, sh);

    const int cols_lo = x_axis_.source_lo, cols_hi = x_axis_.source_hi;
    const auto cols = static_cast<size_t>(cols_hi - cols_lo);
    row_sums_.resize(cols * 3);
    auto source_row = [&](int j) {
        const int y = std::clamp(oy + j, 0, src.height - 1);
        return src.row(y);
    };
    auto source_col = [&](int j) { return std::clamp(ox + j, 0, src.width - 1); };

    const auto rows = static_cast<size_t>(vy1 - vy0), columns = static_cast<size_t>(vx1 - vx0);
    for (size_t ky = 0; ky < rows; ++ky) {
        // Vertical pass: weighted channel sums of the source rows under this row.
        std::fill(row_sums_.begin(), row_sums_.end(), 0u);
        const int32_t jy = y_axis_.first[ky];
        for (int32_t w = y_axis_.offset[ky]; w < y_axis_.offset[ky + 1]; ++w) {
            const uint32_t weight = y_axis_.weights[w];
            if (weight == 0) continue;
            const Pixel* in = source_row(jy + (w - y_axis_.offset[ky]));
            uint32_t* sums = row_sums_.data();
            for (int c = cols_lo; c < cols_hi; ++c, sums += 3) {
                const Pixel p = in[source_col(c)];
                sums[0] += weight * blue(p);
                sums[1] += weight * green(p);
                sums[2] += weight * red(p);
            }
        }
        // Horizontal pass into the destination row.
        Pixel* out = dst.row(static_cast<int>(dy + vy0 + static_cast<long long>(ky))) + dx + vx0;
        for (size_t kx = 0; kx < columns; ++kx) {
            uint32_t b = 1u << 23, g = 1u << 23, r = 1u << 23;
            const uint32_t* sums = row_sums_.data() + (x_axis_.first[kx] - cols_lo) * 3;
            for (int32_t w = x_axis_.offset[kx]; w < x_axis_.offset[kx + 1]; ++w, sums += 3) {
                const uint32_t weight = x_axis_.weights[w];
                b += weight * sums[0];
                g += weight * sums[1];
                r += weight * sums[2];
            }
            out[kx] = rgb(r >> 24, g >> 24, b >> 24);
        }
    }
}

}  // namespace quorvane
