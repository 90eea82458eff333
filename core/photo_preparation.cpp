#include "core/photo_preparation.h"

#include <algorithm>
#include <utility>

#include "core/jpeg_decoder.h"
#include "core/jpeg_reduction.h"
#include "core/picture_facts.h"
#include "core/placement.h"

namespace quorvane {

PictureSize shown_size(PictureSize upright, const ShowTarget& target) {
    const Placement p = place_picture({upright.width, upright.height, target.screen_width,
                                       target.screen_height, target.scale, target.enlarge});
    return {std::max(0, p.PlacedWidth), std::max(0, p.PlacedHeight)};
}

void set_upright(Frame&& stored, int orientation, PictureSize full_stored, PreparedPicture& out) {
    out.full = upright_size(full_stored, orientation);
    if (orientation == kUpright || orientation < 1 || orientation > 8) {
        out.pixels = std::move(stored);
        return;
    }
    make_upright(stored.view(), orientation, out.pixels);
}

void prepare_jpeg(std::span<const uint8_t> data, const ShowTarget& target, PreparedPicture& out) {
    const JpegFacts facts = read_jpeg_facts(data);
    JpegDecodeOptions options;
    options.quantize = target.quantize;
    if (facts.width > 0 && facts.height > 0) {
        // The shown size in the stored orientation, to compare with the stored size.
        const PictureSize stored{facts.width, facts.height};
        const PictureSize shown = upright_size(
            shown_size(upright_size(stored, facts.orientation), target), facts.orientation);
        options.reduction = jpeg_reduction(stored, shown);
    }
    JpegStoredSize full;
    Frame decoded = decode_jpeg_frame(data, options, &full);
    set_upright(std::move(decoded), facts.orientation, {full.width, full.height}, out);
}

}  // namespace quorvane
