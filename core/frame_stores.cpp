/*
 * Writes runs of pixels either plainly or, on x86, with 16-byte streaming stores. The caller asks
 * streams_writes once for a frame, passes the answer with each run, and calls finish_streaming
 * after the last.
 */
#include "core/frame_stores.h"

#include <algorithm>
#include <cstdint>

#include "core/simd_config.h"

#if QUORVANE_X86
#include <emmintrin.h>
#endif

namespace quorvane {

bool streams_writes(const FrameView& frame) {
    // Counted by stride, so row padding is included. At 4 bytes a pixel, 1920 x 1080 (8,294,400
    // bytes) stays plain and 3840 x 2160 (33,177,600) is streamed.
    return !frame.empty() && static_cast<long long>(frame.stride) * frame.height *
                                     static_cast<long long>(sizeof(Pixel)) >
                                 kStreamedFrameBytes;
}

#if QUORVANE_X86
namespace {
// Pixels before the first 16-byte boundary, at most n.
size_t unaligned_head(const Pixel* out, size_t n) {
    // An address 4 bytes past a boundary has 12 bytes to go, so 3 pixels.
    const auto misalignment = reinterpret_cast<uintptr_t>(out) & 15u;
    return std::min(n, misalignment == 0 ? size_t{0} : (16u - misalignment) / sizeof(Pixel));
}
}  // namespace
#endif

void fill_pixels(Pixel* out, size_t n, Pixel colour, bool streamed) {
#if QUORVANE_X86
    if (streamed) {
        const size_t head = unaligned_head(out, n);
        std::fill_n(out, head, colour);
        const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
        size_t i = head;
        // The streaming store faults on an address that is not 16-byte aligned, hence the plain
        // head before it.
        for (; i + 4 <= n; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), four);
        std::fill(out + i, out + n, colour);
        return;
    }
#endif
    (void)streamed;
    std::fill_n(out, n, colour);
}

void copy_opaque_pixels(Pixel* out, const Pixel* in, size_t n, bool streamed) {
    size_t i = 0;
#if QUORVANE_X86
    if (streamed) {
        const size_t head = unaligned_head(out, n);
        for (; i < head; ++i) out[i] = in[i] | 0xFF000000u;
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 4 <= n; i += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                          opaque));
    }
#endif
    (void)streamed;
    // Takes the last 0 to 3 pixels after streaming, or the whole run without it.
    for (; i < n; ++i) out[i] = in[i] | 0xFF000000u;
}

void finish_streaming() {
#if QUORVANE_X86
    _mm_sfence();
#endif
}

}  // namespace quorvane
