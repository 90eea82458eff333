#pragma once
// Encodes test pictures as JPEG with the library's compressor, optionally with an EXIF
// segment that carries an orientation, in either byte order.
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/frame.h"

namespace quorvane::test {

// An EXIF segment's body written in either byte order: "Exif\0\0" and the TIFF header's
// byte order mark, then what u16 and u32 add.
struct ExifWriter {
    explicit ExifWriter(bool big) : big_endian(big) {
        b.push_back(big ? 'M' : 'I');
        b.push_back(big ? 'M' : 'I');
    }
    void u16(unsigned v) {
        if (big_endian) { b.push_back(static_cast<uint8_t>(v >> 8)); b.push_back(static_cast<uint8_t>(v)); }
        else { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); }
    }
    void u32(uint32_t v) {
        if (big_endian) { u16(v >> 16); u16(v & 0xFFFF); }
        else { u16(v & 0xFFFF); u16(v >> 16); }
    }
    bool big_endian;
    std::vector<uint8_t> b = {'E', 'x', 'i', 'f', 0, 0};
};

// The body of an APP1 segment: "Exif\0\0" and a TIFF structure whose IFD0 holds one
// entry, the orientation.
inline std::vector<uint8_t> exif_orientation_segment(int orientation, bool big_endian) {
    ExifWriter w(big_endian);
    std::vector<uint8_t>& b = w.b;
    const auto u16 = [&](unsigned v) { w.u16(v); };
    const auto u32 = [&](uint32_t v) { w.u32(v); };
    u16(42);
    u32(8);        // IFD0 right after the header
    u16(1);        // one entry
    u16(0x0112);   // orientation
    u16(3);        // SHORT
    u32(1);        // one value
    u16(static_cast<unsigned>(orientation));
    u16(0);        // the rest of the value field
    u32(0);        // no next IFD
    return b;
}

// Encodes a picture of the given channels (3 for RGB, 4 for CMYK) row by row: `fill`
// writes row y's samples. Pictures far larger than a test should hold in memory (a
// camera's 81 megapixels) cost one row.
inline std::vector<uint8_t> encode_rows(int width, int height, int channels,
                                        const std::function<void(int y, uint8_t* row)>& fill,
                                        int quality, const std::vector<uint8_t>& app1) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = channels;
    info.in_color_space = channels == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // CMYK as Adobe's programs write it: with their marker, which says the inks are
    // stored inverted.
    if (channels == 4) info.write_Adobe_marker = TRUE;
    jpeg_start_compress(&info, TRUE);
    if (!app1.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, app1.data(), static_cast<unsigned>(app1.size()));
    std::vector<uint8_t> row(static_cast<size_t>(width) * static_cast<size_t>(channels));
    while (info.next_scanline < info.image_height) {
        fill(static_cast<int>(info.next_scanline), row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// A picture given pixel by pixel, as an RGB JPEG.
inline std::vector<uint8_t> encode_jpeg_rows(int width, int height, const std::function<Pixel(int, int)>& pixel,
                                             int quality = 90, const std::vector<uint8_t>& app1 = {}) {
    return encode_rows(width, height, 3, [&](int y, uint8_t* row) {
        for (int x = 0; x < width; ++x) {
            const Pixel p = pixel(x, y);
            row[3 * x] = static_cast<uint8_t>(red(p));
            row[3 * x + 1] = static_cast<uint8_t>(green(p));
            row[3 * x + 2] = static_cast<uint8_t>(blue(p));
        }
    }, quality, app1);
}

inline std::vector<uint8_t> encode_jpeg(const Frame& picture, int quality = 90,
                                        const std::vector<uint8_t>& app1 = {}) {
    return encode_jpeg_rows(picture.width(), picture.height(),
                            [&](int x, int y) { return picture.at(x, y); }, quality, app1);
}

// The picture as a CMYK JPEG in the form Adobe's programs write (the inks stored
// inverted): each pixel's r, g, b as the inverted C, M, Y over no black ink, which a CMYK
// reader turns back into the same colours.
inline std::vector<uint8_t> encode_cmyk_jpeg(const Frame& picture, int quality = 90) {
    return encode_rows(picture.width(), picture.height(), 4, [&](int y, uint8_t* row) {
        for (int x = 0; x < picture.width(); ++x) {
            const Pixel p = picture.at(x, y);
            row[4 * x] = static_cast<uint8_t>(red(p));
            row[4 * x + 1] = static_cast<uint8_t>(green(p));
            row[4 * x + 2] = static_cast<uint8_t>(blue(p));
            row[4 * x + 3] = 255;
        }
    }, quality, {});
}

// A picture in four flat quarters (red top-left, green top-right, blue bottom-left,
// white bottom-right): which way it stands shows at a glance and survives compression.
inline Frame quarters(int width, int height) {
    Frame f(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            f.at(x, y) = !bottom ? (right ? rgb(0, 255, 0) : rgb(255, 0, 0))
                                 : (right ? rgb(255, 255, 255) : rgb(0, 0, 255));
        }
    return f;
}

// The JPEG with a segment of this marker and body put in right after its start-of-image
// marker (before the others, as an APP segment may stand).
inline std::vector<uint8_t> with_segment(std::vector<uint8_t> jpeg, uint8_t marker, const std::vector<uint8_t>& body) {
    const size_t length = body.size() + 2;
    std::vector<uint8_t> segment = {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    segment.insert(segment.end(), body.begin(), body.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// The body of an APP2 segment that carries part `number` of `count` of an ICC profile.
inline std::vector<uint8_t> icc_segment(unsigned number, unsigned count, const std::vector<uint8_t>& part) {
    const char signature[] = "ICC_PROFILE";  // with its NUL
    std::vector<uint8_t> body(sizeof signature + 2 + part.size());
    std::copy_n(signature, sizeof signature, body.begin());
    body[sizeof signature] = static_cast<uint8_t>(number);
    body[sizeof signature + 1] = static_cast<uint8_t>(count);
    std::copy(part.begin(), part.end(), body.begin() + sizeof signature + 2);
    return body;
}

// The JPEG with the profile split into `parts` nearly equal APP2 segments, written in the
// order given (numbers from 1); an empty order writes them 1, 2, 3...
inline std::vector<uint8_t> with_icc_profile(std::vector<uint8_t> jpeg, const std::vector<uint8_t>& profile,
                                             unsigned parts = 1, std::vector<unsigned> order = {}) {
    if (order.empty())
        for (unsigned n = 1; n <= parts; ++n) order.push_back(n);
    const size_t each = (profile.size() + parts - 1) / parts;
    // Put in before one another, so written last first.
    for (auto n = order.rbegin(); n != order.rend(); ++n) {
        const size_t from = std::min(profile.size(), (*n - 1) * each);
        const size_t to = std::min(profile.size(), from + each);
        jpeg = with_segment(std::move(jpeg), 0xE2,
                            icc_segment(*n, parts, std::vector<uint8_t>(profile.begin() + static_cast<std::ptrdiff_t>(from),
                                                                        profile.begin() + static_cast<std::ptrdiff_t>(to))));
    }
    return jpeg;
}

// The body of an APP1 segment whose EXIF says its colour space: IFD0 leads to the EXIF
// IFD, which holds ColorSpace and, when `interop_index` is given, leads on to the
// interoperability IFD that holds the index ("R03", "R98").
inline std::vector<uint8_t> exif_colour_segment(unsigned colour_space, const char* interop_index, bool big_endian) {
    ExifWriter w(big_endian);
    std::vector<uint8_t>& b = w.b;
    const auto u16 = [&](unsigned v) { w.u16(v); };
    const auto u32 = [&](uint32_t v) { w.u32(v); };
    const bool interop = interop_index != nullptr;
    u16(42);
    u32(8);
    // IFD0 at 8: one entry, the EXIF IFD's pointer; 18 bytes.
    u16(1);
    u16(0x8769); u16(4); u32(1); u32(26);
    u32(0);
    // The EXIF IFD at 26: ColorSpace, and the interoperability pointer.
    u16(interop ? 2 : 1);
    u16(0xA001); u16(3); u32(1); u16(colour_space); u16(0);
    if (interop) { u16(0xA005); u16(4); u32(1); u32(interop ? 26 + 2 + 24 + 4 : 0); }
    u32(0);
    if (interop) {
        // The interoperability IFD: its index, four bytes with the NUL, in the entry.
        u16(1);
        u16(0x0001); u16(2); u32(4);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(i < 3 ? interop_index[i] : 0));
        u32(0);
    }
    return b;
}

}  // namespace quorvane::test
