#include "core/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <exception>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "core/messages.h"
#include "core/platform_error.h"

namespace quorvane {
namespace {

// libjpeg reports fatal errors through error_exit, which by default exits the process.
// Ours jumps back to the setjmp in decode_or_error_code instead; the frames skipped are
// libjpeg's own and run()'s, which holds nothing with a destructor at any call into it.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf resume;
};

extern "C" void on_error(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(errors->resume, 1);
}
extern "C" void on_message(j_common_ptr, int) {}  // warnings are not shown

// Hostile progressive files can demand an unbounded number of scans; real photographs
// have a dozen at most.
constexpr int kMaxScans = 500;
extern "C" void on_progress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > kMaxScans) {
        info->err->msg_code = JERR_NOT_COMPILED;
        info->err->error_exit(info);
    }
}

void fail(j_decompress_ptr info, int code) {
    info->err->msg_code = code;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
}

// The decompressor and its managers: a plain struct that decode_jpeg keeps and the
// function that calls setjmp only refers to, so nothing changed after setjmp lives in
// that function's frame (whose non-volatile locals a longjmp would leave indeterminate).
struct Decode {
    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    // An exception from the caller's frame allocator other than std::bad_alloc, kept
    // here until the decompressor is destroyed and then thrown on.
    std::exception_ptr allocator_failure;
};

void run(Decode& d, std::span<const uint8_t> data, const FrameAllocator& allocate,
         const JpegDecodeOptions& options) {
    jpeg_mem_src(&d.info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.info, TRUE);
    const long long pixels =
        static_cast<long long>(d.info.image_width) * static_cast<long long>(d.info.image_height);
    if (pixels > kMaxJpegPixels) fail(&d.info, JERR_IMAGE_TOO_BIG);

    d.info.scale_num = 1;
    d.info.scale_denom = options.reduction == 2 || options.reduction == 4 || options.reduction == 8
                             ? static_cast<unsigned>(options.reduction)
                             : 1;
    d.info.dct_method = JDCT_ISLOW;
    d.info.do_fancy_upsampling = TRUE;
    if (options.quantize) {
        d.info.out_color_space = JCS_RGB;
        d.info.quantize_colors = TRUE;
        d.info.two_pass_quantize = TRUE;
        d.info.desired_number_of_colors = options.palette_colours;
    } else {
        d.info.out_color_space = JCS_EXT_BGRX;  // our pixel layout, written directly
    }
    // The library's large buffers are counted against this ceiling; past it, it fails
    // instead of asking for more.
    d.info.mem->max_memory_to_use = options.library_memory;

    // The destination is made before the library's own buffers, so a picture the caller
    // refuses costs nothing more than its header.
    jpeg_calc_output_dimensions(&d.info);
    FrameView frame;
    try {
        frame = allocate(static_cast<int>(d.info.output_width),
                         static_cast<int>(d.info.output_height));
    } catch (const std::bad_alloc&) {
        frame = {};  // reported below as the library's own "out of memory"
    } catch (...) {
        d.allocator_failure = std::current_exception();
        frame = {};  // ends the decode below; decode_jpeg throws it on
    }
    if (frame.empty() || frame.width != static_cast<int>(d.info.output_width) ||
        frame.height != static_cast<int>(d.info.output_height))
        fail(&d.info, JERR_OUT_OF_MEMORY);

    jpeg_start_decompress(&d.info);

    if (options.quantize) {
        // Indices into the optimised palette, expanded to 32-bit pixels row by row.
        JSAMPARRAY index_row = (*d.info.mem->alloc_sarray)(
            reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE, d.info.output_width, 1);
        while (d.info.output_scanline < d.info.output_height) {
            const auto y = static_cast<int>(d.info.output_scanline);
            jpeg_read_scanlines(&d.info, index_row, 1);
            Pixel* out = frame.row(y);
            for (JDIMENSION x = 0; x < d.info.output_width; ++x) {
                const int i = index_row[0][x];
                out[x] = rgb(d.info.colormap[0][i], d.info.colormap[1][i], d.info.colormap[2][i]);
            }
        }
    } else {
        JSAMPROW rows[16];
        while (d.info.output_scanline < d.info.output_height) {
            const JDIMENSION first = d.info.output_scanline;
            JDIMENSION n = d.info.output_height - first;
            if (n > 16) n = 16;
            for (JDIMENSION i = 0; i < n; ++i)
                rows[i] = reinterpret_cast<JSAMPROW>(frame.row(static_cast<int>(first + i)));
            jpeg_read_scanlines(&d.info, rows, n);
        }
    }
    jpeg_finish_decompress(&d.info);
}

// Creates the decompressor and decodes; 0, or the library's message number when it
// failed. Touches no local of its own after setjmp: all it changes is in `d`, which
// outlives the jump. Throws nothing (run's exceptions are caught in run).
int decode_or_error_code(Decode& d, std::span<const uint8_t> data, const FrameAllocator& allocate,
                         const JpegDecodeOptions& options) {
    if (setjmp(d.errors.resume) != 0) return d.errors.base.msg_code;
    jpeg_create_decompress(&d.info);
    d.info.progress = &d.progress;
    if (data.empty()) fail(&d.info, JERR_INPUT_EMPTY);
    run(d, data, allocate, options);
    return 0;
}

}  // namespace

JpegStoredSize decode_jpeg(std::span<const uint8_t> data, const FrameAllocator& allocate,
                           const JpegDecodeOptions& options) {
    Decode d{};
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = on_error;
    d.errors.base.emit_message = on_message;
    d.progress.progress_monitor = on_progress;
    const int code = decode_or_error_code(d, data, allocate, options);
    const JpegStoredSize stored{static_cast<int>(d.info.image_width),
                                static_cast<int>(d.info.image_height)};
    // Every way out of the decode comes through here, so the library's memory goes.
    jpeg_destroy_decompress(&d.info);
    if (d.allocator_failure) std::rethrow_exception(d.allocator_failure);
    if (code != 0) throw PlatformError(jpeg_error(code));
    return stored;
}

Frame decode_jpeg_frame(std::span<const uint8_t> data, const JpegDecodeOptions& options,
                        JpegStoredSize* stored) {
    Frame frame;
    const JpegStoredSize size = decode_jpeg(data, [&frame](int width, int height) {
        frame.resize(width, height);
        return frame.view();
    }, options);
    if (stored) *stored = size;
    return frame;
}

}  // namespace quorvane
