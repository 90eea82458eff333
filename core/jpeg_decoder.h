#pragma once
// Decodes a baseline (or progressive) JPEG held in memory, at full size (or reduced when
// asked), with the
// accurate integer inverse DCT and smooth chroma upsampling, straight into 32-bit pixels
// that the caller provides. Throws PlatformError("JPEG error #n") with the library's
// message number when the data cannot be decoded, and whatever the frame allocator
// throws (std::bad_alloc as the library's "out of memory"); the library's own memory is
// freed first in every case, and it never exits the process.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "core/frame.h"

namespace quorvane {

// Largest picture we agree to decode: bounds the memory a hostile file can demand.
inline constexpr long long kMaxJpegPixels = 64LL * 1024 * 1024;
// Enough for the largest such picture, progressive with full-resolution colour
// (6 bytes a pixel of coefficients); a file that needs more is refused.
inline constexpr long kMaxJpegLibraryMemory = 512L * 1024 * 1024;

struct JpegDecodeOptions {
    // For displays of 8 bits per pixel or fewer: the library's two-pass quantizer picks
    // an optimised palette of this many colours; the pixels still come out as 32-bit.
    bool quantize = false;
    int palette_colours = 236;
    // Ceiling on the library's own whole-image buffers (the coefficients of a
    // progressive file, the two-pass quantizer's picture); beyond it decoding fails.
    long library_memory = kMaxJpegLibraryMemory;
    // Decode at 1/reduction of the stored size (1, 2, 4 or 8), through the library's
    // scaled inverse DCT; the output size is the stored size divided and rounded up.
    int reduction = 1;
};

// The stored size of the picture that was decoded.
struct JpegStoredSize {
    int width = 0;
    int height = 0;
};

// Returns the destination for a picture of the given size; the decoder writes each row
// there. The callback sizes the caller's surface (a DIB section, a Frame). It is called
// once, after the header is read and before the library makes its large buffers;
// an empty view refuses the picture.
using FrameAllocator = std::function<FrameView(int width, int height)>;

JpegStoredSize decode_jpeg(std::span<const uint8_t> data, const FrameAllocator& allocate,
                           const JpegDecodeOptions& options = {});

// The picture decoded into a frame of its own. `stored`, when given, receives the size the
// file stores (a reduced decoding's frame is smaller).
Frame decode_jpeg_frame(std::span<const uint8_t> data, const JpegDecodeOptions& options = {},
                        JpegStoredSize* stored = nullptr);

}  // namespace quorvane
