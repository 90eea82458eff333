#include "core/jpeg_decoder.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "core/messages.h"
#include "core/platform_error.h"
#include "fixture_files.h"
#include "jpeg_writer.h"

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

// A stream that hands over a few bytes at a time (as a slow share does), and fails, when
// told, after so many bytes.
class TrickleInput : public JpegInput {
public:
    TrickleInput(std::vector<uint8_t> bytes, size_t step, size_t fail_at = SIZE_MAX)
        : bytes_(std::move(bytes)), step_(step), fail_at_(fail_at) {}
    size_t read(uint8_t* buffer, size_t capacity) override {
        if (at_ >= fail_at_) throw std::runtime_error("the share went away");
        const size_t n = std::min({capacity, step_, bytes_.size() - at_});
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, buffer);
        at_ += n;
        return n;
    }

private:
    std::vector<uint8_t> bytes_;
    size_t step_, fail_at_, at_ = 0;
};

TEST(JpegDecoder, AStreamAndABandOfRowsGiveTheSamePixels) {
    const std::vector<uint8_t> files[] = {read_fixture("small.jpg"), read_fixture("small_progressive.jpg"),
                                          test::encode_jpeg(test::quarters(301, 203), 80)};
    for (const std::vector<uint8_t>& bytes : files) {
        for (const int reduction : {1, 4}) {
            JpegDecodeOptions options;
            options.reduction = reduction;
            const Frame whole = decode(bytes, options);
            // Streamed seven bytes at a time, into a band of five rows taken as they come.
            TrickleInput input(bytes, 7);
            Frame band, taken;
            decode_jpeg(input, [&](int w, int h) {
                taken.resize(w, h);
                band.resize(w, std::min(h, 5));
                return band.view();
            }, options, [&](int first, int count) {
                ASSERT_LE(first % band.height() + count, band.height()) << "past the band's end";
                for (int y = first; y < first + count; ++y)
                    std::copy_n(band.view().row(y % band.height()), band.width(), taken.view().row(y));
            });
            EXPECT_EQ(taken.pixels(), whole.pixels()) << "reduction " << reduction;
        }
    }
}

TEST(JpegDecoder, WhatTheStreamThrowsComesOut) {
    const std::vector<uint8_t> bytes = test::encode_jpeg(test::quarters(64, 48), 80);
    for (const size_t fail_at : {size_t{0}, size_t{100}, bytes.size() / 2}) {
        TrickleInput input(bytes, 50, fail_at);
        Frame frame;
        EXPECT_THROW(decode_jpeg(input, [&](int w, int h) {
            frame.resize(w, h);
            return frame.view();
        }), std::runtime_error) << fail_at;
    }
}

// The limit counts the pixels decoded: a file of any size the library reads is taken when
// its reduced picture is within the limit, refused before anything is made when not.
TEST(JpegDecoder, TheLimitCountsThePixelsAfterTheReduction) {
    struct Case {
        int width, height, reduction;
        bool taken;
    };
    const Case cases[] = {
        {30000, 30000, 8, true},    // 3750 x 3750 decoded
        {16320, 12240, 2, true},    // 200 megapixels stored, 50 decoded
        {16320, 12240, 1, false},   // 200 megapixels decoded: above 64 Mi
        {30000, 30000, 1, false},
        {65500, 65500, 8, true},    // the largest the library reads: 8188 x 8188, just within
        {65500, 65500, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at 1/" << c.reduction);
        std::vector<uint8_t> bytes = read_fixture("small.jpg");
        for (size_t i = 2; i + 9 < bytes.size(); ++i)
            if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
                bytes[i + 5] = static_cast<uint8_t>(c.height >> 8);
                bytes[i + 6] = static_cast<uint8_t>(c.height);
                bytes[i + 7] = static_cast<uint8_t>(c.width >> 8);
                bytes[i + 8] = static_cast<uint8_t>(c.width);
                break;
            }
        JpegDecodeOptions options;
        options.choose_reduction = [&](int w, int h) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
            return c.reduction;
        };
        int asked_width = 0;
        try {
            // Refused by the allocator, so that nothing is decoded either way.
            decode_jpeg(bytes, [&](int w, int) {
                asked_width = w;
                return FrameView{};
            }, options);
        } catch (const JpegError& e) {
            EXPECT_EQ(e.code(), c.taken ? JERR_OUT_OF_MEMORY : JERR_IMAGE_TOO_BIG);
        }
        EXPECT_EQ(asked_width, c.taken ? (c.width + c.reduction - 1) / c.reduction : 0);
    }
}

// What the library refuses for the kind of file it is (another decoder may read it) is
// told apart from damage.
TEST(JpegDecoder, UnsupportedKindsAreToldApartFromDamage) {
    const auto kind_of = [](const std::vector<uint8_t>& bytes) -> std::string {
        try {
            decode(bytes);
        } catch (const JpegError& e) {
            return e.unsupported_kind() ? "unsupported" : "damaged";
        }
        return "decoded";
    };
    EXPECT_EQ(kind_of(read_fixture("bad_precision.jpg")), "unsupported");  // 12 bits
    EXPECT_EQ(kind_of(test::encode_cmyk_jpeg(test::quarters(32, 32))), "unsupported");
    EXPECT_EQ(kind_of(read_fixture("truncated.jpg")), "damaged");
    EXPECT_EQ(kind_of({0xFF, 0xD8, 0xFF, 0xD9}), "damaged");
    EXPECT_EQ(kind_of(read_fixture("small.jpg")), "decoded");
}

}  // namespace
}  // namespace quorvane
