#pragma once
// Writing whole runs of pixels. A frame larger than a processor's caches is written with
// streaming stores: they go straight to memory, without first reading every line they
// fill and without pushing out of the cache what the caller works on next (the next
// photograph's decoding). Smaller frames are written plainly, and stay in the cache for
// whoever reads them next. Either way the pixels are the same.
#include <cstddef>

#include "core/frame.h"

namespace quorvane {

// Frames of more bytes than this are written with streaming stores: about the
// last-level cache of a desktop processor, shared by its cores.
inline constexpr long long kStreamedFrameBytes = 16LL * 1024 * 1024;

bool streams_writes(const FrameView& frame);

// n pixels of one colour.
void fill_pixels(Pixel* out, size_t n, Pixel colour, bool streamed);
// n pixels copied with their X byte set to 0xFF.
void copy_opaque_pixels(Pixel* out, const Pixel* in, size_t n, bool streamed);
// Orders the streaming stores before whatever follows (another thread's or the system's
// reads of the frame); called once after a frame's streamed writes.
void finish_streaming();

}  // namespace quorvane
