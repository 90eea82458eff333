#include "core/stretch.h"

#include <algorithm>

#include "core/frame_stores.h"

namespace quorvane {
namespace {
constexpr uint32_t kOne = 4096;  // weight of a whole axis step
}  // namespace

AreaStretcher::AreaStretcher(SimdLevel level) : level_(level) {
    using namespace stretch_kernels;
    horizontal_ = horizontal_scalar;
    vertical_ = vertical_scalar;
#if QUORVANE_X86
    if (level == SimdLevel::Sse2) {
        horizontal_ = horizontal_sse2;
        vertical_ = vertical_sse2;
    } else if (level == SimdLevel::Avx2) {
        horizontal_ = horizontal_avx2;
        vertical_ = vertical_avx2;
    }
#else
    level_ = SimdLevel::Scalar;
#endif
}

void AreaStretcher::build_axis(Axis& axis, long long dest_size, Span source,
                               long long visible_lo, long long visible_hi, int source_limit) {
    // Destination index i covers source units [O + i*S, O + (i+1)*S) where source pixel j
    // spans [j*U, (j+1)*U): the span's units scaled by the destination's size, so
    // everything is an integer and the weights are exact before rounding. For a rectangle
    // of whole pixels (unit 1, origin 0) that is [i*S, (i+1)*S) against [j*D, (j+1)*D).
    const long long S = source.size, D = dest_size;
    const long long O = source.origin * D, U = source.unit * D;
    const auto count = static_cast<size_t>(visible_hi - visible_lo);
    axis.first.resize(count);
    axis.offset.resize(count + 1);
    axis.weights.clear();
    axis.source_lo = source_limit;
    axis.source_hi = 0;
    axis.most_taps = 0;
    for (size_t k = 0; k < count; ++k) {
        const long long i = visible_lo + static_cast<long long>(k);
        const long long lo = O + i * S, hi = O + (i + 1) * S;
        const long long j0 = lo / U, j1 = (hi + U - 1) / U;  // [j0, j1)
        axis.offset[k] = static_cast<int32_t>(axis.weights.size());
        // Each weight is the step between two rounded running totals of the overlap, so
        // none is negative and together they make exactly kOne, whatever the ratio of
        // the sizes (rounding each one alone drifts once a pixel covers many).
        long long covered = 0;
        uint32_t given = 0;
        for (long long j = j0; j < j1; ++j) {
            covered += std::min(hi, (j + 1) * U) - std::max(lo, j * U);
            const auto total = static_cast<uint32_t>((covered * kOne + S / 2) / S);
            axis.weights.push_back(static_cast<uint16_t>(total - given));
            given = total;
        }
        axis.first[k] = static_cast<int32_t>(j0);
        axis.source_lo = std::min(axis.source_lo, static_cast<int32_t>(j0));
        axis.source_hi = std::max(axis.source_hi, static_cast<int32_t>(j1));
        axis.most_taps = std::max(axis.most_taps, static_cast<int32_t>(j1 - j0));
    }
    axis.offset[count] = static_cast<int32_t>(axis.weights.size());
    axis.source_hi = std::min(axis.source_hi, source_limit);
}

void AreaStretcher::build_horizontal_taps(size_t columns) {
    pairs_ = (x_axis_.most_taps + 1) / 2;
    first_column_.resize(columns);
    tap_pairs_.assign(static_cast<size_t>(pairs_) * columns, stretch_kernels::TapPair{});
    for (size_t k = 0; k < columns; ++k) {
        first_column_[k] = x_axis_.first[k] - x_axis_.source_lo;
        const int32_t taps = x_axis_.offset[k + 1] - x_axis_.offset[k];
        const uint16_t* w = x_axis_.weights.data() + x_axis_.offset[k];
        for (int32_t t = 0; t < taps; ++t) {
            stretch_kernels::TapPair& pair = tap_pairs_[static_cast<size_t>(t / 2) * columns + k];
            for (int copy = 0; copy < 4; ++copy) pair.w[2 * copy + t % 2] = w[t];
        }
    }
}

void AreaStretcher::weigh_row(uint32_t* sums, const FrameView& src, int ox, int oy, int j,
                              bool columns_inside) {
    using stretch_kernels::HorizontalTaps;
    // Rows past the frame's top or bottom repeat its edge row. Source offsets are summed in
    // 64 bits: a source point near either end of the int range plus a row overflows 32.
    const Pixel* row = src.row(static_cast<int>(
        std::clamp<long long>(static_cast<long long>(oy) + j, 0, src.height - 1)));
    const long long base = static_cast<long long>(ox) + x_axis_.source_lo;
    const size_t columns = first_column_.size();
    const HorizontalTaps taps{first_column_.data(), tap_pairs_.data(), columns, pairs_};
    if (!columns_inside) {
        // A source reaching past the frame's sides: its columns are clamped into the frame.
        for (size_t c = 0; c < edge_row_.size(); ++c)
            edge_row_[c] = row[std::clamp<long long>(base + static_cast<long long>(c), 0, src.width - 1)];
        horizontal_(sums, edge_row_.data(), taps, columns);
        return;
    }
    const Pixel* from = row + base;
    horizontal_(sums, from, taps, inside_columns_);
    if (inside_columns_ == columns) return;
    // The last columns would read past the row's end: they read a padded copy.
    const int32_t start = first_column_[inside_columns_];
    const long long available = src.width - (base + start);
    std::fill(edge_row_.begin(), edge_row_.end(), Pixel{0});
    std::copy_n(from + start, std::min<long long>(available, static_cast<long long>(edge_row_.size())),
                edge_row_.begin());
    const HorizontalTaps edge{edge_first_.data(), tap_pairs_.data() + inside_columns_, columns,
                              pairs_};
    horizontal_(sums + 4 * inside_columns_, edge_row_.data(), edge, columns - inside_columns_);
}

template <typename Weigh>
void AreaStretcher::make_row(Pixel* out, size_t ky, const Weigh& weigh) {
    const size_t columns = first_column_.size();
    const auto slots = static_cast<size_t>(y_axis_.most_taps);
    const int32_t first_weight = y_axis_.offset[ky];
    const int32_t taps = y_axis_.offset[ky + 1] - first_weight;
    for (int32_t t = 0; t < taps; ++t) {
        const int32_t j = y_axis_.first[ky] + t;
        const size_t slot = static_cast<size_t>(j) % slots;
        uint32_t* sums = weighed_rows_.data() + slot * columns * 4;
        if (weighed_row_index_[slot] != j) {
            weigh(sums, j);
            weighed_row_index_[slot] = j;
        }
        tap_rows_[static_cast<size_t>(t)] = sums;
    }
    vertical_(out, tap_rows_.data(), y_axis_.weights.data() + first_weight, taps, columns);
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
        // Rows are produced top to bottom, each from rows at or below it, and every source
        // row is weighed before the first destination row that could overwrite it: reading
        // in place is safe when the source starts no higher and is no shorter than the
        // destination.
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
        static_cast<long long>(sx) + sw <= src.width &&
        static_cast<long long>(sy) + sh <= src.height) {
        const bool streamed = streams_writes(dst);
        for (long long y = vy0; y < vy1; ++y)
            copy_opaque_pixels(dst.row(static_cast<int>(dy + y)) + dx + vx0,
                               src.row(static_cast<int>(sy + y)) + sx + vx0,
                               static_cast<size_t>(vx1 - vx0), streamed);
        if (streamed) finish_streaming();
        return;
    }
    const bool columns_inside = prepare(dw, dh, {0, sw, 1}, {0, sh, 1}, sw, sh, vx0, vx1, vy0, vy1,
                                        ox, src.width);
    make_rows(dst, dx, dy, vx0, vy0, src, ox, oy, columns_inside);
}

void AreaStretcher::stretch_subpixel(const FrameView& dst, int dx, int dy, int dw, int dh,
                                     const FrameView& src, SubpixelRect r) {
    if (dst.empty() || src.empty() || dw <= 0 || dh <= 0 || src.pixels == dst.pixels) return;
    // The rectangle stays inside the source, at least a unit each way.
    const long long limit_x = static_cast<long long>(src.width) * kSubpixel;
    const long long limit_y = static_cast<long long>(src.height) * kSubpixel;
    r.width = std::clamp<long long>(r.width, 1, limit_x);
    r.height = std::clamp<long long>(r.height, 1, limit_y);
    r.x = std::clamp<long long>(r.x, 0, limit_x - r.width);
    r.y = std::clamp<long long>(r.y, 0, limit_y - r.height);
    const long long vx0 = std::max<long long>(0, -static_cast<long long>(dx));
    const long long vy0 = std::max<long long>(0, -static_cast<long long>(dy));
    const long long vx1 = std::min<long long>(dw, static_cast<long long>(dst.width) - dx);
    const long long vy1 = std::min<long long>(dh, static_cast<long long>(dst.height) - dy);
    if (vx0 >= vx1 || vy0 >= vy1) return;
    // The axes index the source frame itself: the read starts at its corner.
    const bool columns_inside = prepare(dw, dh, {r.x, r.width, kSubpixel}, {r.y, r.height, kSubpixel},
                                        src.width, src.height, vx0, vx1, vy0, vy1, 0, src.width);
    make_rows(dst, dx, dy, vx0, vy0, src, 0, 0, columns_inside);
}

void AreaStretcher::make_rows(const FrameView& dst, int dx, int dy, long long vx0, long long vy0,
                              const FrameView& src, int ox, int oy, bool columns_inside) {
    make_ring();
    const size_t rows = y_axis_.first.size();
    for (size_t ky = 0; ky < rows; ++ky) {
        Pixel* out = dst.row(static_cast<int>(dy + vy0 + static_cast<long long>(ky))) + dx + vx0;
        make_row(out, ky, [&](uint32_t* sums, int32_t j) { weigh_row(sums, src, ox, oy, j, columns_inside); });
    }
}

bool AreaStretcher::prepare(long long dw, long long dh, Span sx, Span sy, int sw, int sh,
                            long long vx0, long long vx1, long long vy0, long long vy1, int ox,
                            int source_width) {
    build_axis(x_axis_, dw, sx, vx0, vx1, sw);
    build_axis(y_axis_, dh, sy, vy0, vy1, sh);
    const auto columns = static_cast<size_t>(vx1 - vx0);
    build_horizontal_taps(columns);

    const int reach = stretch_kernels::pixels_read(pairs_);
    const long long base = static_cast<long long>(ox) + x_axis_.source_lo;
    const long long used = x_axis_.source_hi - x_axis_.source_lo;
    const bool columns_inside = base >= 0 && base + used <= source_width;
    if (columns_inside) {
        // Columns read `reach` pixels from their first; those whose reads would pass the
        // row's end (the last few) read a padded copy instead.
        inside_columns_ = columns;
        while (inside_columns_ > 0 && base + first_column_[inside_columns_ - 1] + reach > source_width)
            --inside_columns_;
        edge_first_.resize(columns - inside_columns_);
        const int32_t start = inside_columns_ < columns ? first_column_[inside_columns_] : 0;
        for (size_t k = inside_columns_; k < columns; ++k)
            edge_first_[k - inside_columns_] = first_column_[k] - start;
        edge_row_.resize(edge_first_.empty() ? 0 : static_cast<size_t>(edge_first_.back() + reach));
    } else {
        edge_row_.resize(static_cast<size_t>(used + reach));
    }
    return columns_inside;
}

void AreaStretcher::make_ring() {
    // Enough weighed rows for the tallest run of source rows under one destination row;
    // source row j lives in slot j mod that, so a run never meets itself. Each source row
    // is weighed once, for the one or few destination rows over it.
    const auto slots = static_cast<size_t>(y_axis_.most_taps);
    weighed_rows_.resize(slots * first_column_.size() * 4);
    weighed_row_index_.assign(slots, -1);
    tap_rows_.resize(slots);
}

void AreaStretcher::begin_rows(const FrameView& dst, int source_width, int source_height) {
    rows_dst_ = dst;
    rows_source_width_ = source_width;
    rows_next_source_ = 0;
    rows_next_dest_ = 0;
    if (dst.empty() || source_width <= 0 || source_height <= 0) {
        rows_dst_ = {};
        return;
    }
    (void)prepare(dst.width, dst.height, {0, source_width, 1}, {0, source_height, 1}, source_width,
                  source_height, 0, dst.width, 0, dst.height, 0, source_width);
    make_ring();
}

void AreaStretcher::add_row(const Pixel* row) {
    if (rows_dst_.empty()) return;
    const int32_t j = rows_next_source_++;
    const FrameView one_row{const_cast<Pixel*>(row), rows_source_width_, 1, rows_source_width_};
    // Each source row is weighed as it comes, into its slot of the ring.
    const size_t slot = static_cast<size_t>(j) % static_cast<size_t>(y_axis_.most_taps);
    uint32_t* sums = weighed_rows_.data() + slot * first_column_.size() * 4;
    weigh_row(sums, one_row, 0, -j, j, true);
    weighed_row_index_[slot] = j;
    // Every destination row whose last source row has come is made now.
    const size_t rows = y_axis_.first.size();
    while (rows_next_dest_ < rows) {
        const size_t ky = rows_next_dest_;
        const int32_t last = y_axis_.first[ky] + (y_axis_.offset[ky + 1] - y_axis_.offset[ky]) - 1;
        if (last > j) break;
        make_row(rows_dst_.row(static_cast<int>(ky)), ky, [](uint32_t*, int32_t) {});
        ++rows_next_dest_;
    }
}

}  // namespace quorvane
