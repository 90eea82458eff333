#pragma once
// Decodes a baseline (or progressive) JPEG, held in memory or read from a stream, at full
// size (or reduced when asked), with the accurate integer inverse DCT and smooth chroma
// upsampling, straight into 32-bit pixels that the caller provides: the whole picture, or
// a band of rows that the caller takes as they come. Throws JpegError ("JPEG error #n",
// with the library's message number) when the data cannot be decoded, and whatever the
// caller's allocator, row taker or stream throws (std::bad_alloc as the library's "out of
// memory"); the library's own memory is freed first in every case, and it never exits the
// process.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/frame.h"
#include "core/platform_error.h"

namespace quorvane {

// Largest picture we agree to decode, counted after the reduction (the library reads
// pictures up to 65,500 pixels a side): bounds the memory and time a file can demand.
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
    // When given, chooses the reduction from the stored size once the header has been
    // read, in place of `reduction`.
    std::function<int(int width, int height)> choose_reduction;
    // When given, receives the body of every APP2 segment (where ICC profiles travel),
    // in file order, once the header has been read.
    std::function<void(std::span<const uint8_t> body)> app2_segment;
};

// The library could not decode the data; `code` is its message number.
class JpegError : public PlatformError {
public:
    explicit JpegError(int code);
    int code() const { return code_; }
    // The library's "out of memory": its ceiling reached, or an allocation that failed.
    static const int kOutOfMemory;
    // Refused for what the file is rather than for damage: a colour space it does not
    // convert (CMYK, YCCK), a precision other than 8 bits, a coding process it lacks
    // (lossless, hierarchical, arithmetic where not built in). Another decoder may read it.
    bool unsupported_kind() const;

private:
    int code_;
};

// A stream of the file's bytes from its beginning. read() fills up to `capacity` bytes and
// returns how many; 0 at the end. It may throw: the decoding then ends with that.
class JpegInput {
public:
    virtual ~JpegInput() = default;
    virtual size_t read(uint8_t* buffer, size_t capacity) = 0;
};

// Bytes held in memory as a stream.
class MemoryJpegInput : public JpegInput {
public:
    explicit MemoryJpegInput(std::span<const uint8_t> data) : data_(data) {}
    size_t read(uint8_t* buffer, size_t capacity) override;

private:
    std::span<const uint8_t> data_;
};

// The stored size of the picture that was decoded.
struct JpegStoredSize {
    int width = 0;
    int height = 0;
};

// Returns the destination for a picture of the given size; the decoder writes each row
// there. The callback sizes the caller's surface (a DIB section, a Frame). It is called
// once, after the header is read and before the library makes its large buffers;
// an empty view refuses the picture. A view of fewer rows than the picture is a band:
// row y is written to the band's row y modulo its height, and each batch of rows is
// handed to a RowsDone before the band is written over.
using FrameAllocator = std::function<FrameView(int width, int height)>;
// Rows [first, first + count) of the picture are in the band (never past its end).
using RowsDone = std::function<void(int first, int count)>;

JpegStoredSize decode_jpeg(std::span<const uint8_t> data, const FrameAllocator& allocate,
                           const JpegDecodeOptions& options = {}, const RowsDone& rows_done = {});
JpegStoredSize decode_jpeg(JpegInput& input, const FrameAllocator& allocate,
                           const JpegDecodeOptions& options = {}, const RowsDone& rows_done = {});

// The picture decoded into a frame of its own. `stored`, when given, receives the size the
// file stores (a reduced decoding's frame is smaller).
Frame decode_jpeg_frame(std::span<const uint8_t> data, const JpegDecodeOptions& options = {},
                        JpegStoredSize* stored = nullptr);

}  // namespace quorvane
