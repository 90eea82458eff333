#include "core/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "core/messages.h"

namespace quorvane {

JpegError::JpegError(int code) : PlatformError(jpeg_error(code)), code_(code) {}
const int JpegError::kOutOfMemory = JERR_OUT_OF_MEMORY;

bool JpegError::unsupported_kind() const {
    switch (code_) {
        case JERR_CONVERSION_NOTIMPL:
        case JERR_BAD_J_COLORSPACE:
        case JERR_BAD_PRECISION:
        case JERR_SOF_UNSUPPORTED:
        case JERR_ARITH_NOTIMPL:
            return true;
        default:
            return false;
    }
}

size_t MemoryJpegInput::read(uint8_t* buffer, size_t capacity) {
    const size_t n = std::min(capacity, data_.size());
    if (n > 0) std::memcpy(buffer, data_.data(), n);
    data_ = data_.subspan(n);
    return n;
}

namespace {

// libjpeg reports fatal errors through error_exit, which by default exits the process.
// Ours jumps back to the setjmp in decode_or_error_code instead; the frames skipped are
// libjpeg's own, run()'s and our source's, which hold nothing with a destructor at any
// call that can fail.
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

// A source that reads the caller's stream in blocks. Whatever the stream throws is kept
// (the library is C: nothing may unwind through it) and ends the decoding.
constexpr size_t kInputBlock = 64 * 1024;
struct StreamSource {
    jpeg_source_mgr base;
    JpegInput* input;
    uint8_t* buffer;
    std::exception_ptr* failure;
};

extern "C" void init_source(j_decompress_ptr) {}
extern "C" void term_source(j_decompress_ptr) {}

extern "C" boolean fill_input_buffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<StreamSource*>(info->src);
    size_t n = 0;
    bool failed = false;
    try {
        n = source->input->read(source->buffer, kInputBlock);
    } catch (...) {
        *source->failure = std::current_exception();
        failed = true;
    }
    if (failed) fail(info, JERR_FILE_READ);
    if (n == 0) {
        // The end of the file before the end of the picture: an end marker, as the
        // library's own sources insert, so that what was read still comes out.
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        n = 2;
    }
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = n;
    return TRUE;
}

extern "C" void skip_input_data(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = info->src;
    auto left = static_cast<size_t>(count);
    while (left > source->bytes_in_buffer) {
        left -= source->bytes_in_buffer;
        fill_input_buffer(info);
    }
    source->next_input_byte += left;
    source->bytes_in_buffer -= left;
}

// The decompressor and its managers: a plain struct that decode_jpeg keeps and the
// function that calls setjmp only refers to, so nothing changed after setjmp lives in
// that function's frame (whose non-volatile locals a longjmp would leave indeterminate).
struct Decode {
    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    StreamSource stream;
    // An exception from the caller's allocator (other than std::bad_alloc), row taker or
    // stream, kept here until the decompressor is destroyed and then thrown on.
    std::exception_ptr failure;
};

// Calls the caller's function; what it throws is kept and ends the decoding (std::bad_alloc
// as the library's own "out of memory").
template <typename Call>
void call_caller(Decode& d, const Call& call) {
    bool failed = false;
    try {
        call();
    } catch (const std::bad_alloc&) {
        failed = true;
    } catch (...) {
        d.failure = std::current_exception();
        failed = true;
    }
    if (failed) fail(&d.info, JERR_OUT_OF_MEMORY);
}

void run(Decode& d, const FrameAllocator& allocate, const JpegDecodeOptions& options,
         const RowsDone& rows_done) {
    // The library keeps the markers asked for, up to their whole length, with its own memory.
    if (options.app2_segment) jpeg_save_markers(&d.info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&d.info, TRUE);
    if (options.app2_segment)
        call_caller(d, [&] {
            for (jpeg_saved_marker_ptr m = d.info.marker_list; m; m = m->next)
                if (m->marker == JPEG_APP0 + 2) options.app2_segment({m->data, m->data_length});
        });

    int reduction = options.reduction;
    if (options.choose_reduction)
        call_caller(d, [&] {
            reduction = options.choose_reduction(static_cast<int>(d.info.image_width),
                                                 static_cast<int>(d.info.image_height));
        });
    d.info.scale_num = 1;
    d.info.scale_denom =
        reduction == 2 || reduction == 4 || reduction == 8 ? static_cast<unsigned>(reduction) : 1;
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

    // The limit counts what is decoded: a large file decoded at a reduction is taken.
    jpeg_calc_output_dimensions(&d.info);
    const long long pixels = static_cast<long long>(d.info.output_width) *
                             static_cast<long long>(d.info.output_height);
    if (pixels > kMaxJpegPixels) fail(&d.info, JERR_IMAGE_TOO_BIG);

    // The destination is made before the library's own buffers, so a picture the caller
    // refuses costs nothing more than its header.
    const auto width = static_cast<int>(d.info.output_width);
    const auto height = static_cast<int>(d.info.output_height);
    FrameView frame;
    call_caller(d, [&] { frame = allocate(width, height); });
    const int band = frame.height;
    if (frame.empty() || frame.width != width || band > height || (band < height && !rows_done))
        fail(&d.info, JERR_OUT_OF_MEMORY);

    jpeg_start_decompress(&d.info);

    // Indices into the optimised palette when quantizing, expanded to 32-bit pixels.
    JSAMPARRAY index_row = nullptr;
    if (options.quantize)
        index_row = (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info),
                                                JPOOL_IMAGE, d.info.output_width, 1);
    JSAMPROW rows[16];
    while (d.info.output_scanline < d.info.output_height) {
        const auto first = static_cast<int>(d.info.output_scanline);
        // A batch never runs past the band's end.
        const int n = std::min({16, height - first, band - first % band});
        int got = 0;
        if (options.quantize) {
            got = static_cast<int>(jpeg_read_scanlines(&d.info, index_row, 1));
            if (got == 1) {
                Pixel* out = frame.row(first % band);
                for (JDIMENSION x = 0; x < d.info.output_width; ++x) {
                    const int i = index_row[0][x];
                    out[x] = rgb(d.info.colormap[0][i], d.info.colormap[1][i], d.info.colormap[2][i]);
                }
            }
        } else {
            for (int i = 0; i < n; ++i)
                rows[i] = reinterpret_cast<JSAMPROW>(frame.row((first + i) % band));
            got = static_cast<int>(jpeg_read_scanlines(&d.info, rows, static_cast<JDIMENSION>(n)));
        }
        if (got > 0 && rows_done) call_caller(d, [&] { rows_done(first, got); });
    }
    jpeg_finish_decompress(&d.info);
}

// Creates the decompressor and decodes; 0, or the library's message number when it
// failed. Touches no local of its own after setjmp: all it changes is in `d`, which
// outlives the jump. Throws nothing (run's callers' exceptions are kept in `d`).
int decode_or_error_code(Decode& d, std::span<const uint8_t> data, JpegInput* input,
                         const FrameAllocator& allocate, const JpegDecodeOptions& options,
                         const RowsDone& rows_done) {
    if (setjmp(d.errors.resume) != 0) return d.errors.base.msg_code;
    jpeg_create_decompress(&d.info);
    d.info.progress = &d.progress;
    if (input) {
        d.info.src = &d.stream.base;
    } else {
        if (data.empty()) fail(&d.info, JERR_INPUT_EMPTY);
        jpeg_mem_src(&d.info, data.data(), static_cast<unsigned long>(data.size()));
    }
    run(d, allocate, options, rows_done);
    return 0;
}

JpegStoredSize decode(std::span<const uint8_t> data, JpegInput* input, const FrameAllocator& allocate,
                      const JpegDecodeOptions& options, const RowsDone& rows_done) {
    // The stream's block, made before the decoding so that no jump skips its release.
    std::unique_ptr<uint8_t[]> block;
    if (input) block = std::make_unique<uint8_t[]>(kInputBlock);
    Decode d{};
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = on_error;
    d.errors.base.emit_message = on_message;
    d.progress.progress_monitor = on_progress;
    d.stream.base.init_source = init_source;
    d.stream.base.fill_input_buffer = fill_input_buffer;
    d.stream.base.skip_input_data = skip_input_data;
    d.stream.base.resync_to_restart = jpeg_resync_to_restart;
    d.stream.base.term_source = term_source;
    d.stream.input = input;
    d.stream.buffer = block.get();
    d.stream.failure = &d.failure;
    const int code = decode_or_error_code(d, data, input, allocate, options, rows_done);
    const JpegStoredSize stored{static_cast<int>(d.info.image_width),
                                static_cast<int>(d.info.image_height)};
    // Every way out of the decode comes through here, so the library's memory goes.
    jpeg_destroy_decompress(&d.info);
    if (d.failure) std::rethrow_exception(d.failure);
    if (code != 0) throw JpegError(code);
    return stored;
}

}  // namespace

JpegStoredSize decode_jpeg(std::span<const uint8_t> data, const FrameAllocator& allocate,
                           const JpegDecodeOptions& options, const RowsDone& rows_done) {
    return decode(data, nullptr, allocate, options, rows_done);
}

JpegStoredSize decode_jpeg(JpegInput& input, const FrameAllocator& allocate,
                           const JpegDecodeOptions& options, const RowsDone& rows_done) {
    return decode({}, &input, allocate, options, rows_done);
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
