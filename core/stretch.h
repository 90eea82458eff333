#pragma once
// Area-averaging ("halftone") stretch: every destination pixel is the average of the
// source area it covers, weighted by how much of each source pixel lies inside it.
// Separable and fixed point: 12-bit weights per axis, so every sum of products fits 32
// bits and the result is the same integer whatever the order of the additions. Each
// source row is weighed horizontally once, then the rows under each destination row
// are weighed vertically; both passes have scalar, SSE2 and AVX2 forms that give
// identical pixels.
#include <cstdint>
#include <vector>

#include "core/frame.h"
#include "core/simd.h"
#include "core/stretch_kernels.h"

namespace quorvane {

class AreaStretcher {
public:
    // Uses the widest instruction set this processor runs, or the one given (which the
    // processor must run: see runnable_simd_levels()).
    AreaStretcher() : AreaStretcher(best_simd_level()) {}
    explicit AreaStretcher(SimdLevel level);

    // Scales the sw x sh rectangle at (sx, sy) of src into the dw x dh rectangle at
    // (dx, dy) of dst, clipped to dst. src and dst may be the same frame: the result is
    // the scaled copy of the source as it was before the call. A destination or source of
    // size 0 (or less) draws nothing.
    void stretch(const FrameView& dst, int dx, int dy, int dw, int dh, const FrameView& src,
                 int sx, int sy, int sw, int sh);

    // The same weighing of a source rectangle given to a fraction of a pixel (the view of
    // a picture that moves): its corner and size in 1/kSubpixel of a source pixel, so
    // that a rectangle moved by less than a pixel gives a frame in between. The rectangle
    // is kept inside src (clamped); src and dst must be different frames. A rectangle of
    // whole pixels gives exactly the pixels stretch() gives for it.
    static constexpr long long kSubpixel = 4096;
    struct SubpixelRect {
        long long x = 0, y = 0, width = 0, height = 0;  // in 1/kSubpixel of a pixel
    };
    void stretch_subpixel(const FrameView& dst, int dx, int dy, int dw, int dh,
                          const FrameView& src, SubpixelRect source);

    // The same scaling of a whole source into the whole of dst, fed one source row at a
    // time from the top (a decoder's rows), so that the source is never held whole:
    // begin_rows() takes the destination and the source's size, add_row() each source row
    // in turn, and every destination row is written as soon as the rows under it are in.
    // The pixels are those stretch() gives. The source must be at least one pixel.
    void begin_rows(const FrameView& dst, int source_width, int source_height);
    void add_row(const Pixel* row);

    SimdLevel level() const { return level_; }

private:
    // One axis: for each visible destination index, the run of source indices that
    // cover it and their weights (summing to kOne).
    struct Axis {
        std::vector<int32_t> first;   // first source index per destination index
        std::vector<int32_t> offset;  // start of the weights of each destination index
        std::vector<uint16_t> weights;
        int32_t source_lo = 0, source_hi = 0;  // source range [lo, hi) that is used
        int32_t most_taps = 0;                 // the longest run of any index
    };
    // An axis of the source rectangle in units of 1/unit of a source pixel: `size` units
    // long from `origin`. Whole-pixel rectangles have unit 1 and origin 0 (their first
    // source index is added later, as the offset of the read).
    struct Span {
        long long origin = 0, size = 0, unit = 1;
    };
    static void build_axis(Axis& axis, long long dest_size, Span source, long long visible_lo,
                           long long visible_hi, int source_limit);
    // The horizontal weights in the paired form the passes read.
    void build_horizontal_taps(size_t columns);
    // Weighs source row j (of the source rectangle) horizontally into sums.
    void weigh_row(uint32_t* sums, const FrameView& src, int ox, int oy, int j,
                   bool columns_inside);
    // The axes, taps and the padded reads for a stretch of a source rectangle starting at
    // column `ox` of a source `source_width` wide; whether its columns lie inside the rows.
    bool prepare(long long dw, long long dh, Span sx, Span sy, int sw, int sh, long long vx0,
                 long long vx1, long long vy0, long long vy1, int ox, int source_width);
    // Makes the visible destination rows, once the axes are prepared.
    void make_rows(const FrameView& dst, int dx, int dy, long long vx0, long long vy0,
                   const FrameView& src, int ox, int oy, bool columns_inside);
    // The ring of weighed rows, and the vertical pass for destination row ky (its source
    // rows weighed by `weigh`, each once while it stays in the ring).
    void make_ring();
    template <typename Weigh>
    void make_row(Pixel* out, size_t ky, const Weigh& weigh);

    SimdLevel level_;
    stretch_kernels::HorizontalPass horizontal_;
    stretch_kernels::VerticalPass vertical_;

    Axis x_axis_, y_axis_;
    std::vector<int32_t> first_column_;          // per destination column, from source_lo
    std::vector<stretch_kernels::TapPair> tap_pairs_;
    int pairs_ = 0;
    size_t inside_columns_ = 0;                  // columns whose reads stay inside a row
    std::vector<int32_t> edge_first_;            // the others', within edge_row_
    std::vector<Pixel> edge_row_;                // the pixels those columns read, padded
    std::vector<uint32_t> weighed_rows_;         // a ring of horizontally weighed rows
    std::vector<int32_t> weighed_row_index_;     // which source row each ring slot holds
    std::vector<const uint32_t*> tap_rows_;
    Frame scratch_;                              // a copy of the source when it overlaps unsafely
    // Row by row: the destination, the source's width, the next source row to come and
    // the next destination row to make.
    FrameView rows_dst_;
    int rows_source_width_ = 0;
    int32_t rows_next_source_ = 0;
    size_t rows_next_dest_ = 0;
};

}  // namespace quorvane
