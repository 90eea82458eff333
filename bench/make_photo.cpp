// Makes the large photographs the benchmarks decode, as a phone or medium-format camera
// would: a built-in photograph enlarged (bilinear) to the given size with a fine grain,
// at quality 90 and 4:2:0, written row by row so that 200 megapixels cost a few rows.
// Usage: make_photo <source.jpg> <width> <height> <out.jpg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/jpeg_decoder.h"

int main(int argc, char** argv) {
    using namespace quorvane;
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_photo <source.jpg> <width> <height> <out.jpg>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Frame source = decode_jpeg_frame(bytes);
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    std::FILE* out = std::fopen(argv[4], "wb");
    if (source.width() == 0 || width <= 0 || height <= 0 || !out) {
        std::fprintf(stderr, "make_photo: nothing to make\n");
        return 1;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        const double sy = (y + 0.5) * source.height() / height - 0.5;
        const int y0 = sy < 0 ? 0 : static_cast<int>(sy);
        const int y1 = y0 + 1 < source.height() ? y0 + 1 : y0;
        const double fy = sy - y0 < 0 ? 0 : sy - y0;
        for (int x = 0; x < width; ++x) {
            const double sx = (x + 0.5) * source.width() / width - 0.5;
            const int x0 = sx < 0 ? 0 : static_cast<int>(sx);
            const int x1 = x0 + 1 < source.width() ? x0 + 1 : x0;
            const double fx = sx - x0 < 0 ? 0 : sx - x0;
            // The sensor's grain: a few levels either way, the same in every channel.
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>((noise >> 24) % 13) - 6;
            for (int c = 0; c < 3; ++c) {
                const auto channel = [&](int px, int py) {
                    const Pixel p = source.at(px, py);
                    return static_cast<double>(c == 0 ? red(p) : c == 1 ? green(p) : blue(p));
                };
                const double v = (channel(x0, y0) * (1 - fx) + channel(x1, y0) * fx) * (1 - fy) +
                                 (channel(x0, y1) * (1 - fx) + channel(x1, y1) * fx) * fy + grain;
                row[3 * static_cast<size_t>(x) + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
    return 0;
}
