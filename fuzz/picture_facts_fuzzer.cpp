// Any bytes as a photograph file from the user's folder: what is read of them before
// decoding (the JPEG's stored size and its EXIF orientation, also straight from a TIFF
// structure) stays within what such a file can say, and turning a picture upright by
// whatever orientation was read moves every pixel to exactly one place.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/orientation.h"
#include "core/picture_facts.h"
#include "fuzz_check.h"

namespace {

using namespace quorvane;

void check_upright(int width, int height, int orientation) {
    Frame stored(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) stored.at(x, y) = static_cast<Pixel>(y * width + x);
    Frame upright;
    make_upright(stored.view(), orientation, upright);
    const PictureSize size = upright_size({width, height}, orientation);
    FUZZ_CHECK(upright.width() == size.width && upright.height() == size.height);
    std::vector<bool> seen(static_cast<size_t>(width) * static_cast<size_t>(height), false);
    for (const Pixel p : upright.pixels()) {
        FUZZ_CHECK(p < seen.size() && !seen[p]);
        seen[p] = true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const JpegFacts facts = read_jpeg_facts(bytes);
    FUZZ_CHECK(facts.is_jpeg == looks_like_jpeg(bytes));
    FUZZ_CHECK(facts.orientation >= 1 && facts.orientation <= 8);
    FUZZ_CHECK(facts.width >= 0 && facts.width <= 65535 && facts.height >= 0 && facts.height <= 65535);
    if (facts.height == 0) FUZZ_CHECK(facts.width == 0);
    if (!facts.is_jpeg) FUZZ_CHECK(facts.width == 0 && facts.orientation == kUpright);

    const int tiff = read_tiff_orientation(bytes);
    FUZZ_CHECK(tiff >= 1 && tiff <= 8);

    // A small picture of the stored size's proportions, turned as the file says.
    check_upright(facts.width % 37 + 1, facts.height % 23 + 1, facts.orientation);
    check_upright(size % 13 + 1, size % 7 + 1, tiff);
    return 0;
}
