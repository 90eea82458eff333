#pragma once
// Decodes a baseline (or progressive) JPEG held in memory, at full size, with the
// accurate integer inverse DCT and smooth chroma upsampling, straight into 32-bit pixels
// that the caller provides. Failures raise PlatformError("JPEG error #n") with the
// library's message number; the library never exits the process.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "core/frame.h"

namespace quorvane {

struct JpegDecodeOptions {
    // For displays of 8 bits per pixel or fewer: the library's two-pass quantizer picks
    // an optimised palette of this many colours; the pixels still come out as 32-bit.
    bool quantize = false;
    int palette_colours = 236;
};

// Largest picture we agree to decode: bounds the memory a hostile file can demand.
inline constexpr long long kMaxJpegPixels = 64LL * 1024 * 1024;

// Returns the destination for a picture of the given size; the decoder writes each row
// there. The callback sizes the caller's surface (a DIB section, a Frame).
using FrameAllocator = std::function<FrameView(int width, int height)>;

void decode_jpeg(std::span<const uint8_t> data, const FrameAllocator& allocate,
                 const JpegDecodeOptions& options = {});

}  // namespace quorvane
