/*
 * Takes a JPEG, from memory or a stream, to an upright picture in the colours of the target's
 * screens. prepare_jpeg runs the whole path: it works out the shown size once the stored size is
 * known, lets the decoder reduce, passes the rows through a ShownSizeSink, turns the result
 * upright and then converts its colours. Sizes change between the stored and the upright
 * orientation on the way, so each step must get the one it expects. A screen is known by its place
 * in screens_of(), which also indexes the colour lists.
 */
#include "core/photo_preparation.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/icc_profile.h"
#include "core/jpeg_decoder.h"
#include "core/jpeg_reduction.h"
#include "core/picture_facts.h"
#include "core/placement.h"

namespace quorvane {

// Width and height take their maxima separately, so they may come from different screens and the
// result need not keep the picture's proportions.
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
            // Rounds up, in 64 bits so that the product cannot overflow: 333 placed at zoom 150
            // gives 50049 / 100 = 500. With 400 own pixels the result is 400; with 300 it stays
            // 333, never less than placed.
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
    const std::vector<PictureSize> screens = screens_of(target);
    // The search is by size, so of two equal screens the first is found and its colour space used;
    // the overload taking a place tells them apart.
    const auto at = std::find(screens.begin(), screens.end(), screen);
    ShowTarget alone = on_screen(target, static_cast<size_t>(at - screens.begin()));
    alone.screen_width = screen.width;
    alone.screen_height = screen.height;
    return alone;
}

ShowTarget on_screen(const ShowTarget& target, size_t screen) {
    const std::vector<PictureSize> screens = screens_of(target);
    const PictureSize size = screen < screens.size() ? screens[screen] : PictureSize{};
    // The other screens and each_monitor keep their defaults, so the result counts as a single
    // screen and picture_per_screen() is false for it.
    ShowTarget alone;
    alone.screen_width = size.width;
    alone.screen_height = size.height;
    alone.scale = target.scale;
    alone.enlarge = target.enlarge;
    alone.quantize = target.quantize;
    alone.largest_zoom = target.largest_zoom;
    alone.screen_colours = {screen_colour(target, screen)};
    alone.colours = target.colours;
    return alone;
}

ColourSpace screen_colour(const ShowTarget& target, size_t screen) {
    return screen < target.screen_colours.size() ? target.screen_colours[screen] : ColourSpace{};
}

FrameView PreparedPicture::pixels_for_screen(size_t place) {
    const size_t which = place < colours_of_screens.size() ? colours_of_screens[place] : 0;
    // A place beyond the list, or an index without a copy behind it, falls back to the shared
    // pixels.
    return which == 0 || which > other_colours.size() ? pixels.view() : other_colours[which - 1].view();
}

void convert_for_screens(const ColourSpace& picture, const ShowTarget& target, PreparedPicture& out) {
    // Emptied before the early return, so that a picture left unconverted shows the same pixels on
    // every screen.
    out.other_colours.clear();
    out.colours_of_screens.clear();
    if (!target.colours || target.quantize) return;
    ColourConversions& conversions = *target.colours;
    const size_t screens = picture_per_screen(target) ? 1 : screens_of(target).size();
    // The spaces the screens show, the first screen's first; each converted once.
    std::vector<ColourSpace> spaces{screen_colour(target, 0)};
    // For each screen, the index of its space in `spaces`: screens with spaces A, B, A give spaces
    // {A, B} and of_screens {0, 1, 0}.
    std::vector<size_t> of_screens{0};
    for (size_t k = 1; k < screens; ++k) {
        const ColourSpace space = screen_colour(target, k);
        size_t which = 0;
        while (which < spaces.size() && !(spaces[which] == space)) ++which;
        if (which == spaces.size()) spaces.push_back(space);
        of_screens.push_back(which);
    }
    // A further space shows other pixels than the first unless neither changes the
    // picture's own numbers: it gets a copy of the picture as it came, converted for it.
    const bool first_changes = conversions.changes(picture, spaces[0]);
    std::vector<size_t> slot(spaces.size(), 0);  // 0: `pixels`, n: other_colours[n - 1]
    for (size_t n = 1; n < spaces.size(); ++n) {
        if (!first_changes && !conversions.changes(picture, spaces[n])) continue;
        // The copy has to be taken before `pixels` is converted in place below, as each space is
        // converted from the picture's own numbers and not from another screen's.
        out.other_colours.push_back(out.pixels);
        slot[n] = out.other_colours.size();
    }
    conversions.convert(picture, spaces[0], out.pixels.view());
    out.converted_to = spaces[0];
    for (size_t n = 1; n < spaces.size(); ++n)
        if (slot[n] != 0) conversions.convert(picture, spaces[n], out.other_colours[slot[n] - 1].view());
    if (out.other_colours.empty()) return;
    // Goes from screen to space to pixels: of_screens {0, 1, 0} with slot {0, 1} gives {0, 1, 0},
    // so only the second screen shows other_colours[0].
    for (const size_t space : of_screens) out.colours_of_screens.push_back(slot[space]);
}

std::vector<MonitorPicture> pictures_for_screens(const std::shared_ptr<PreparedPicture>& picture, size_t screens) {
    std::vector<MonitorPicture> pictures;
    for (size_t screen = 0; screen < screens; ++screen)
        pictures.push_back({picture->pixels_for_screen(screen), picture->full.width, picture->full.height, picture});
    return pictures;
}

std::optional<Frame> pixels_for_other_space(const PreparedPicture& picture, const ColourSpace& screen,
                                            ColourConversions& conversions) {
    if (!picture.converted_to || *picture.converted_to == screen || !conversions.changes(*picture.converted_to, screen))
        return std::nullopt;
    // Works on a copy, because the picture may still be shown in its first colours elsewhere.
    Frame pixels = picture.pixels;
    conversions.convert(*picture.converted_to, screen, pixels.view());
    return pixels;
}

void set_upright(Frame&& stored, int orientation, PictureSize full_stored, PreparedPicture& out) {
    // The true size comes from full_stored, not from the frame, which may have been reduced.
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
    // The band is used over and over: with 16 rows, picture row 37 lies in band row 5. Each batch
    // must be taken in here before the decoder overwrites it.
    for (int y = first; y < first + count; ++y) stretcher_.add_row(band_.view().row(y % band_.height()));
}

void prepare_jpeg(JpegInput& input, int orientation, const ShowTarget& target, PreparedPicture& out,
                  ExifColour exif_colour) {
    JpegDecodeOptions options;
    options.quantize = target.quantize;
    IccProfileParts icc;
    // Profile parts are gathered while decoding runs, so icc.profile() is asked for only after
    // decode_jpeg has returned.
    options.app2_segment = [&](std::span<const uint8_t> body) { icc.add(body); };
    // The shown size in the stored orientation, to compare with the stored size.
    PictureSize shown{};
    options.choose_reduction = [&](int width, int height) {
        const PictureSize stored{width, height};
        // Placement needs the upright size, the decoder the stored one, so the size is turned
        // there and back. A picture on its side, stored 4000 x 3000, is placed as 3000 x 4000; if
        // shown at 810 x 1080, `shown` becomes 1080 x 810.
        shown = upright_size(shown_size(upright_size(stored, orientation), target), orientation);
        return jpeg_reduction(stored, shown);
    };
    std::optional<ShownSizeSink> sink;
    const JpegStoredSize full = decode_jpeg(input, [&](int width, int height) {
        // Relies on choose_reduction having run first, since that sets `shown`; the sink is built
        // only here because the decoded size is not known earlier.
        sink.emplace(width, height, shown);
        return sink->destination();
    }, options, [&](int first, int count) { sink->rows_done(first, count); });
    set_upright(sink->take(), orientation, {full.width, full.height}, out);
    convert_for_screens(jpeg_colour_space(icc.profile(), exif_colour), target, out);
}

void prepare_jpeg(std::span<const uint8_t> data, const ShowTarget& target, PreparedPicture& out) {
    MemoryJpegInput input(data);
    const JpegFacts facts = read_jpeg_facts(data);
    prepare_jpeg(input, facts.orientation, target, out, facts.exif_colour);
}

}  // namespace quorvane
