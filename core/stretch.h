#pragma once
// Area-averaging ("halftone") stretch: every destination pixel is the average of the
// source area it covers, weighted by how much of each source pixel lies inside it.
// Separable and fixed point: 12-bit weights per axis, so a sum of products fits 32 bits.
#include <cstdint>
#include <vector>

#include "core/frame.h"

namespace quorvane {

class AreaStretcher {
public:
    // Scales the sw x sh rectangle at (sx, sy) of src into the dw x dh rectangle at
    // (dx, dy) of dst, clipped to dst. src and dst may be the same frame: the result is
    // the scaled copy of the source as it was before the call. A destination or source of
    // size 0 (or less) draws nothing.
    void stretch(const FrameView& dst, int dx, int dy, int dw, int dh, const FrameView& src,
                 int sx, int sy, int sw, int sh);

private:
    // One axis: for each visible destination index, the run of source indices that
    // cover it and their weights (summing to kOne).
    struct Axis {
        std::vector<int32_t> first;   // first source index per destination index
        std::vector<int32_t> offset;  // start of the weights of each destination index
        std::vector<uint16_t> weights;
        int32_t source_lo = 0, source_hi = 0;  // source range [lo, hi) that is used
    };
    static void build_axis(Axis& axis, long long dest_size, long long source_size,
                           long long visible_lo, long long visible_hi, int source_limit);

    Axis x_axis_, y_axis_;
    std::vector<uint32_t> row_sums_;  // one row of vertically weighted channel sums
    Frame scratch_;                   // a copy of the source when it overlaps unsafely
};

}  // namespace quorvane
