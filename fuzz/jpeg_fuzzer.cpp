// Any bytes as a photograph resource: they decode, filling every pixel of the picture,
// or fail with "JPEG error #n" and a message number of the library's; nothing else
// escapes. Each input is decoded twice, in full colour and, as for a display of 8 bits
// or fewer, through the two-pass quantizer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "core/jpeg_decoder.h"
#include "core/messages.h"
#include "core/platform_error.h"
#include "fuzz_check.h"

namespace {

using namespace quorvane;

// Pictures larger than this are refused by the allocator (a legitimate answer of the
// saver's too, when the system has no room): the library must then fail cleanly, and
// the fuzzer stays fast. The refusal comes before the library's own large buffers.
constexpr long long kLargestFrame = 1 << 18;
// The library's whole-image buffers for such a picture fit easily within this.
constexpr long kLibraryMemory = 64L * 1024 * 1024;
// A pixel the decoder never wrote keeps this value: its X byte is 0, never the library's.
constexpr Pixel kUnwritten = 0x00A5A5A5u;

bool is_jpeg_error(const std::string& message) {
    const std::string prefix = "JPEG error #";
    if (message.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string number = message.substr(prefix.size());
    if (number.empty() || number.size() > 3) return false;
    for (char c : number)
        if (c < '0' || c > '9') return false;
    const int code = std::stoi(number);
    return code > 0 && code < JMSG_LASTMSGCODE && message == jpeg_error(code);
}

void decode_once(const uint8_t* data, size_t size, bool quantize) {
    Frame frame;
    int calls = 0;
    bool refused = false;
    JpegDecodeOptions options;
    options.quantize = quantize;
    options.library_memory = kLibraryMemory;
    try {
        decode_jpeg({data, size}, [&](int width, int height) {
            ++calls;
            FUZZ_CHECK(width >= 1 && height >= 1);
            const long long pixels = static_cast<long long>(width) * height;
            FUZZ_CHECK(pixels <= kMaxJpegPixels);
            if (pixels > kLargestFrame) {
                refused = true;
                return FrameView{};
            }
            frame.resize(width, height, kUnwritten);
            return frame.view();
        }, options);
    } catch (const PlatformError& error) {
        FUZZ_CHECK(is_jpeg_error(error.what()));
        if (refused) FUZZ_CHECK(std::string(error.what()) == jpeg_error(JERR_OUT_OF_MEMORY));
        FUZZ_CHECK(calls <= 1);
        return;
    }
    FUZZ_CHECK(calls == 1 && !refused);
    // A decoded picture has every pixel written, opaque in the frame's layout.
    for (const Pixel p : frame.pixels()) FUZZ_CHECK((p >> 24) == 0xFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decode_once(data, size, false);
    decode_once(data, size, true);
    return 0;
}
