#include "core/photo_preparation.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/jpeg_decoder.h"
#include "core/jpeg_reduction.h"
#include "core/picture_facts.h"
#include "core/placement.h"

namespace quorvane {

PictureSize shown_size(PictureSize upright, const ShowTarget& target) {
    PictureSize largest{0, 0};
    const auto on = [&](int screen_width, int screen_height) {
        const Placement p = place_picture({upright.width, upright.height, screen_width,
                                           screen_height, target.scale, target.enlarge});
        largest.width = std::max(largest.width, p.PlacedWidth);
        largest.height = std::max(largest.height, p.PlacedHeight);
    };
    on(target.screen_width, target.screen_height);
    for (const PictureSize& screen : target.other_screens) on(screen.width, screen.height);
    if (target.largest_zoom > 100) {
        // Room to zoom, up to the photograph's own pixels: a frame then never shows fewer
        // pixels than its place has (a photograph smaller than that is shown as it is).
        const auto room = [zoom = target.largest_zoom](int32_t placed, int32_t own) {
            const auto wanted = static_cast<int32_t>((static_cast<int64_t>(placed) * zoom + 99) / 100);
            return std::max(placed, std::min(wanted, own));
        };
        largest = {room(largest.width, upright.width), room(largest.height, upright.height)};
    }
    return largest;
}

std::vector<PictureSize> screens_of(const ShowTarget& target) {
    std::vector<PictureSize> screens{{target.screen_width, target.screen_height}};
    screens.insert(screens.end(), target.other_screens.begin(), target.other_screens.end());
    return screens;
}

bool picture_per_screen(const ShowTarget& target) {
    return target.each_monitor && !target.other_screens.empty();
}

ShowTarget on_screen(const ShowTarget& target, PictureSize screen) {
    return {screen.width, screen.height, target.scale, target.enlarge, target.quantize, {}, false,
            target.largest_zoom};
}

void set_upright(Frame&& stored, int orientation, PictureSize full_stored, PreparedPicture& out) {
    out.full = upright_size(full_stored, orientation);
    if (orientation == kUpright || orientation < 1 || orientation > 8) {
        out.pixels = std::move(stored);
        return;
    }
    make_upright(stored.view(), orientation, out.pixels);
}

ShownSizeSink::ShownSizeSink(int width, int height, PictureSize shown) {
    // Shrunk only when larger than shown both ways; a picture shown larger (or as large)
    // is kept whole and enlarged when it is composed.
    shrinking_ = shown.width > 0 && shown.height > 0 && width >= shown.width &&
                 height >= shown.height && (width > shown.width || height > shown.height);
    if (!shrinking_) {
        kept_.resize(width, height);
        return;
    }
    kept_.resize(shown.width, shown.height);
    band_.resize(width, 16);
    stretcher_.begin_rows(kept_.view(), width, height);
}

FrameView ShownSizeSink::destination() { return shrinking_ ? band_.view() : kept_.view(); }

void ShownSizeSink::rows_done(int first, int count) {
    if (!shrinking_) return;
    for (int y = first; y < first + count; ++y) stretcher_.add_row(band_.view().row(y % band_.height()));
}

void prepare_jpeg(JpegInput& input, int orientation, const ShowTarget& target, PreparedPicture& out) {
    JpegDecodeOptions options;
    options.quantize = target.quantize;
    // The shown size in the stored orientation, to compare with the stored size.
    PictureSize shown{};
    options.choose_reduction = [&](int width, int height) {
        const PictureSize stored{width, height};
        shown = upright_size(shown_size(upright_size(stored, orientation), target), orientation);
        return jpeg_reduction(stored, shown);
    };
    std::optional<ShownSizeSink> sink;
    const JpegStoredSize full = decode_jpeg(input, [&](int width, int height) {
        sink.emplace(width, height, shown);
        return sink->destination();
    }, options, [&](int first, int count) { sink->rows_done(first, count); });
    set_upright(sink->take(), orientation, {full.width, full.height}, out);
}

void prepare_jpeg(std::span<const uint8_t> data, const ShowTarget& target, PreparedPicture& out) {
    MemoryJpegInput input(data);
    prepare_jpeg(input, read_jpeg_facts(data).orientation, target, out);
}

}  // namespace quorvane
