// Values no dialog would store and files no one should embed: the slideshow's arithmetic
// and decoding stay bounded and correct for them.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <jerror.h>

#include <climits>
#include <optional>

#include "core/compose.h"
#include "core/jpeg_decoder.h"
#include "core/messages.h"
#include "core/placement.h"
#include "core/platform_error.h"
#include "core/stretch.h"
#include "core/timer_period.h"
#include "fixture_files.h"

namespace quorvane {
namespace {

using test::read_fixture;

// ---- Timer period ----------------------------------------------------------------

TEST(TimerPeriod, IntervalInMillisecondsNeverWrapsRound) {
    struct Case {
        int32_t interval;
        uint32_t period;
    };
    const Case cases[] = {
        {10, 10000},          {2, 2000},           {100, 100000},
        {0, 0},               {-1, 0},             {INT32_MIN, 0},  // no ticks at all
        {2147483, 2147483000}, {2147484, kLongestTimerPeriod},
        {4294970, kLongestTimerPeriod},  // a 32-bit product would give 2704 ms
        {536870912, kLongestTimerPeriod},  // ... and this one 0
        {INT32_MAX, kLongestTimerPeriod},
    };
    for (const Case& c : cases) EXPECT_EQ(timer_period_ms(c.interval), c.period) << c.interval;
}

// ---- Stretch and placement with absurd sizes ----------------------------------------

TEST(HostileSizes, OneColourStaysThatColourAtAnyShrink) {
    // Before the weights were made from running totals, a pixel that covered many
    // source pixels could get weights summing far from one, and so a wrong colour.
    struct Case {
        int source, dest;
    };
    const Case cases[] = {{1920, 19}, {1500, 1}, {65535, 3}, {1919, 152}, {4097, 2}, {3, 1000}};
    const Pixel colour = rgb(200, 100, 50);
    for (const Case& c : cases) {
        Frame source(c.source, 1, colour), dest(c.dest, 2, kBlack);
        AreaStretcher().stretch(dest.view(), 0, 0, c.dest, 2, source.view(), 0, 0, c.source, 1);
        for (const Pixel p : dest.pixels())
            ASSERT_EQ(p, colour) << c.source << " into " << c.dest;
    }
}

// The frame as the slideshow composes it: black, then the placed picture.
Frame compose(const Frame& picture_in, int SW, int SH, int32_t scale, bool enlarge) {
    Frame picture = picture_in;
    const Placement p = place_picture({picture.width(), picture.height(), SW, SH, scale, enlarge});
    Frame back(SW, SH, rgb(9, 9, 9));  // a colour no frame has: every pixel is written
    AreaStretcher stretcher;
    compose_frame(back.view(), picture.view(), p, stretcher);
    return back;
}

long long count(const Frame& f, Pixel colour) {
    long long n = 0;
    for (const Pixel p : f.pixels()) n += p == colour;
    return n;
}

TEST(HostileSizes, AnyScaleComposesAFrame) {
    const Pixel colour = rgb(10, 200, 30);
    const Frame picture(192, 120, colour);
    const int SW = 320, SH = 200, area = SW * SH;
    struct Case {
        int32_t scale;
        bool enlarge;
        long long coloured;  // pixels of the picture's colour; the rest is black
    };
    const Case cases[] = {
        {0, false, 0},                // nothing placed: a black frame
        {-100, false, 0},             // a negative size draws nothing
        {INT32_MIN, false, 0},        // 192 x -2^31 wraps to 0 in 32 bits
        {INT32_MIN, true, area},      // enlarged sizes ignore the scale
        {1, false, 2 * 1},            // nearest(1.92) x nearest(1.2)
        {1000, false, area},          // ten times the picture: only its middle shows
        {INT32_MAX, false, 0},        // see below
        {100, true, 320 * 200},       // enlarged to fill the screen (equal aspects)
    };
    for (const Case& c : cases) {
        const Placement p = place_picture({192, 120, SW, SH, c.scale, c.enlarge});
        const Frame frame = compose(picture, SW, SH, c.scale, c.enlarge);
        const long long coloured = count(frame, colour);
        EXPECT_EQ(coloured + count(frame, kBlack), area) << "scale " << c.scale;
        if (c.scale == INT32_MAX) {
            // w x s is formed as a 32-bit product: 192 x (2^31 - 1) wraps to -192.
            EXPECT_EQ(p.PlacedWidth, -2);
            EXPECT_EQ(coloured, 0);
        } else {
            EXPECT_EQ(coloured, c.coloured) << "scale " << c.scale;
        }
    }
}

TEST(HostileSizes, HugePlacedRectangleShowsTheMiddleOfThePicture) {
    // A rectangle of 2^31 - 1 pixels each way: only the visible part is ever computed.
    Frame picture(2, 2);
    picture.at(0, 0) = picture.at(1, 0) = rgb(255, 0, 0);
    picture.at(0, 1) = picture.at(1, 1) = rgb(0, 0, 255);
    Frame back(64, 48);
    const int big = INT32_MAX, left = -(big / 2) + 32, top = -(big / 2) + 24;
    AreaStretcher().stretch(back.view(), left, top, big, big, picture.view(), 0, 0, 2, 2);
    // The screen lies across the boundary between the two rows, just above the middle.
    EXPECT_EQ(back.at(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(back.at(63, 47), rgb(0, 0, 255));
}

// ---- JPEG decoding bounds ------------------------------------------------------------

struct Outcome {
    std::optional<std::string> error;
    int allocations = 0;
    Frame frame;
};

Outcome decode(const std::vector<uint8_t>& bytes, JpegDecodeOptions options = {}) {
    Outcome out;
    try {
        decode_jpeg(bytes, [&](int w, int h) {
            ++out.allocations;
            out.frame.resize(w, h);
            return out.frame.view();
        }, options);
    } catch (const PlatformError& e) {
        out.error = e.what();
    }
    return out;
}

// The fixture with its frame header claiming another size.
std::vector<uint8_t> claiming_size(std::vector<uint8_t> bytes, int width, int height) {
    for (size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = static_cast<uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<uint8_t>(height);
            bytes[i + 7] = static_cast<uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<uint8_t>(width);
            return bytes;
        }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

TEST(JpegBounds, PictureTooLargeIsRefusedBeforeAnythingIsAllocated) {
    for (const char* name : {"small.jpg", "small_progressive.jpg"}) {
        const Outcome out = decode(claiming_size(read_fixture(name), 65500, 65500));
        EXPECT_EQ(out.error, jpeg_error(JERR_IMAGE_TOO_BIG)) << name;
        EXPECT_EQ(out.allocations, 0) << name;
    }
}

TEST(JpegBounds, RefusedFrameFailsBeforeTheLibrarysOwnBuffers) {
    // 8000 x 8000 progressive: 192 MB of coefficients that the library would have made
    // first; refusing the frame ends the decode with the library's memory message.
    const auto bytes = claiming_size(read_fixture("small_progressive.jpg"), 8000, 8000);
    int calls = 0;
    JpegDecodeOptions options;
    options.library_memory = 1024 * 1024;  // would fail differently had it got that far
    try {
        decode_jpeg(bytes, [&](int w, int h) {
            ++calls;
            EXPECT_EQ(w, 8000);
            EXPECT_EQ(h, 8000);
            return FrameView{};
        }, options);
        ADD_FAILURE() << "decoded";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), jpeg_error(JERR_OUT_OF_MEMORY));
    }
    EXPECT_EQ(calls, 1);
}

TEST(JpegBounds, LibraryMemoryHasACeiling) {
    // A progressive picture keeps all its coefficients: 2000 x 2000 at 4:2:0 needs about
    // 12 MB of them. Baseline decoding keeps only a few rows and fits in any ceiling.
    JpegDecodeOptions options;
    options.library_memory = 4 * 1024 * 1024;
    const auto progressive = claiming_size(read_fixture("small_progressive.jpg"), 2000, 2000);
    EXPECT_EQ(decode(progressive, options).error, jpeg_error(JERR_NO_BACKING_STORE));
    const auto baseline = claiming_size(read_fixture("small.jpg"), 2000, 2000);
    EXPECT_EQ(decode(baseline, options).error, std::nullopt);
    // With the ordinary ceiling the same progressive file decodes.
    EXPECT_EQ(decode(progressive).error, std::nullopt);
}

// The progressive fixture with its first scan (header and data) repeated.
std::vector<uint8_t> with_repeated_first_scan(int copies) {
    std::vector<uint8_t> bytes = read_fixture("small_progressive.jpg");
    size_t start = 2;
    while (start + 4 < bytes.size() && bytes[start + 1] != 0xDA)
        start += 2 + (bytes[start + 2] << 8 | bytes[start + 3]);
    size_t end = start + 2 + (bytes[start + 2] << 8 | bytes[start + 3]);
    while (end + 1 < bytes.size() &&
           !(bytes[end] == 0xFF && bytes[end + 1] != 0 && (bytes[end + 1] & 0xF8) != 0xD0))
        ++end;
    const std::vector<uint8_t> scan(bytes.begin() + static_cast<long>(start),
                                    bytes.begin() + static_cast<long>(end));
    for (int i = 0; i < copies; ++i)
        bytes.insert(bytes.begin() + static_cast<long>(end), scan.begin(), scan.end());
    return bytes;
}

TEST(JpegBounds, ScansAreCountedAndEndlessOnesRefused) {
    const Outcome plain = decode(read_fixture("small_progressive.jpg"));
    ASSERT_EQ(plain.error, std::nullopt);
    // Repeating the first (DC) scan gives the same picture: a few hundred scans decode.
    const Outcome many = decode(with_repeated_first_scan(400));
    ASSERT_EQ(many.error, std::nullopt);
    EXPECT_EQ(many.frame.pixels(), plain.frame.pixels());
    // Past 500 scans the file is refused.
    EXPECT_EQ(decode(with_repeated_first_scan(600)).error, jpeg_error(JERR_NOT_COMPILED));
}

}  // namespace
}  // namespace quorvane
