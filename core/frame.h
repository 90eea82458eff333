#pragma once
// 32-bit frames: pixels are 0xFFRRGGBB words (B, G, R, X in memory), the layout of a
// top-down 32-bit DIB section, so GDI and our own code see the same bytes. The X byte
// is always 0xFF, as the JPEG library writes it, so that equal colours are equal words.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvane {

using Pixel = uint32_t;
constexpr Pixel rgb(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000u | (Pixel{r & 0xFFu} << 16) | (Pixel{g & 0xFFu} << 8) | Pixel{b & 0xFFu};
}
inline constexpr Pixel kBlack = rgb(0, 0, 0);
constexpr unsigned red(Pixel p) { return (p >> 16) & 0xFFu; }
constexpr unsigned green(Pixel p) { return (p >> 8) & 0xFFu; }
constexpr unsigned blue(Pixel p) { return p & 0xFFu; }

// A non-owning view of a frame's pixels. stride counts pixels per row.
struct FrameView {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    Pixel* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    Pixel& at(int x, int y) const { return row(y)[x]; }
    bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};

// An owning frame in ordinary memory (tests, benchmarks, and the decoder's scratch).
class Frame {
public:
    Frame() = default;
    Frame(int width, int height, Pixel fill = kBlack) { resize(width, height, fill); }

    void resize(int width, int height, Pixel fill = kBlack) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
    }
    FrameView view() { return {pixels_.data(), width_, height_, width_}; }
    int width() const { return width_; }
    int height() const { return height_; }
    Pixel at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const std::vector<Pixel>& pixels() const { return pixels_; }

private:
    std::vector<Pixel> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// Paints the rectangle (clipped to the frame) with one colour.
void fill_rect(const FrameView& frame, int x, int y, int w, int h, Pixel colour);
inline void fill(const FrameView& frame, Pixel colour) {
    fill_rect(frame, 0, 0, frame.width, frame.height, colour);
}

// A copy of a w x h rectangle from (sx, sy) to (x, y), clipped to a destination and a
// source of the given sizes, the source point moving along with the destination.
// Computed in 64 bits: callers may pass rectangles far beyond either surface.
struct ClippedCopy {
    int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};
ClippedCopy clip_copy(int x, int y, int w, int h, int sx, int sy, int dst_width, int dst_height,
                      int src_width, int src_height);

// A pixel-exact copy of the w x h rectangle at (sx, sy) of src to (x, y) of dst, clipped
// to both frames; negative coordinates and empty rectangles are allowed. src and dst may
// be the same frame (overlap is handled like memmove).
void copy_rect(const FrameView& dst, int x, int y, int w, int h, const FrameView& src, int sx,
               int sy);

}  // namespace quorvane
