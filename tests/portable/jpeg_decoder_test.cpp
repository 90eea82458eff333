#include "core/jpeg_decoder.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <jerror.h>

#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "core/messages.h"
#include "core/platform_error.h"
#include "fixture_files.h"

namespace quorvane {
namespace {

using test::read_fixture;

Frame decode(const std::vector<uint8_t>& bytes, JpegDecodeOptions options = {}) {
    Frame frame;
    decode_jpeg(bytes, [&](int w, int h) {
        frame.resize(w, h);
        return frame.view();
    }, options);
    return frame;
}

std::string error_of(const std::vector<uint8_t>& bytes) {
    try {
        decode(bytes);
    } catch (const PlatformError& e) {
        return e.what();
    }
    return "(decoded)";
}

TEST(JpegDecoder, DecodesExactlyAsTheReferenceDecoder) {
    // small_decoded.ppm is the library's own djpeg output (accurate integer IDCT, fancy
    // upsampling) for small.jpg, a 24 x 16 picture with 4:2:0 chroma.
    const Frame frame = decode(read_fixture("small.jpg"));
    ASSERT_EQ(frame.width(), 24);
    ASSERT_EQ(frame.height(), 16);
    const std::vector<uint8_t> ppm = read_fixture("small_decoded.ppm");
    const size_t header = ppm.size() - 24 * 16 * 3;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const uint8_t* p = &ppm[header + (static_cast<size_t>(y) * 24 + x) * 3];
            ASSERT_EQ(frame.at(x, y), rgb(p[0], p[1], p[2])) << x << "," << y;
        }
}

TEST(JpegDecoder, FailuresCarryTheLibrarysMessageNumber) {
    EXPECT_EQ(error_of(read_fixture("bad_precision.jpg")), jpeg_error(JERR_BAD_PRECISION));
    EXPECT_EQ(error_of(read_fixture("truncated.jpg")), jpeg_error(JERR_SOF_NO_SOS));
    EXPECT_EQ(error_of({}), jpeg_error(JERR_INPUT_EMPTY));
    EXPECT_EQ(error_of({0x89, 'P', 'N', 'G', 0, 0, 0, 0}), jpeg_error(JERR_NO_SOI));
}

TEST(JpegDecoder, RefusedAllocationIsAnError) {
    const auto bytes = read_fixture("small.jpg");
    EXPECT_THROW(decode_jpeg(bytes, [](int, int) { return FrameView{}; }), PlatformError);
}

// Whatever the frame allocator throws, the library's decompressor is destroyed first (the
// sanitizer build's leak check sees any that is not): std::bad_alloc becomes the library's
// own "out of memory", any other exception comes out as it was thrown.
TEST(JpegDecoder, AllocatorExceptionsEndTheDecodeCleanly) {
    struct CallerFault {
        int code;
    };
    const auto bytes = read_fixture("small.jpg");
    EXPECT_EQ([&] {
        try {
            decode_jpeg(bytes, [](int, int) -> FrameView { throw std::bad_alloc(); });
        } catch (const PlatformError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    }(), jpeg_error(JERR_OUT_OF_MEMORY));
    try {
        decode_jpeg(bytes, [](int, int) -> FrameView { throw CallerFault{42}; });
        ADD_FAILURE() << "the allocator's exception was lost";
    } catch (const CallerFault& fault) {
        EXPECT_EQ(fault.code, 42);
    }
    EXPECT_THROW(decode_jpeg(bytes, [](int, int) -> FrameView { throw std::runtime_error("x"); }),
                 std::runtime_error);
    // The decoder is as good as new afterwards.
    EXPECT_EQ(decode(bytes).width(), 24);
}

TEST(JpegDecoder, QuantizedToAnOptimisedPalette) {
    JpegDecodeOptions options;
    options.quantize = true;
    options.palette_colours = 8;
    const Frame frame = decode(read_fixture("small.jpg"), options);
    const Frame full = decode(read_fixture("small.jpg"));
    std::set<Pixel> colours(frame.pixels().begin(), frame.pixels().end());
    EXPECT_LE(colours.size(), 8u);
    EXPECT_GT(colours.size(), 1u);
    // Dithered, but each pixel stays near the true colour on average.
    long long difference = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            difference += std::abs(static_cast<int>(green(frame.at(x, y))) -
                                   static_cast<int>(green(full.at(x, y))));
    EXPECT_LT(difference / (24 * 16), 40);
}

}  // namespace
}  // namespace quorvane
