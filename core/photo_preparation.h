#pragma once
// A photograph from the user's folder made ready to be composed: decoded at the size it is
// shown at (a large JPEG at a reduced size through the decoder, then shrunk row by row as
// it comes, so that no more than the shown size is ever held), turned upright, with the
// upright size of the whole picture kept for the placement, which places every
// photograph by its true size whatever size it was decoded at.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/colour_conversion.h"
#include "core/colour_space.h"
#include "core/frame.h"
#include "core/frame_source.h"
#include "core/jpeg_decoder.h"
#include "core/orientation.h"
#include "core/stretch.h"

namespace quorvane {

// Files larger than this are not read: a 200-megapixel photograph stored at the highest
// quality takes up to about four bytes a pixel.
inline constexpr long long kMaxPictureFileBytes = 1024LL * 1024 * 1024;

// Where and how the picture will be shown: on the (primary) screen and on every other
// monitor that shows it too.
struct ShowTarget {
    int screen_width = 0;
    int screen_height = 0;
    int32_t scale = 100;
    bool enlarge = false;
    bool quantize = false;  // a display of 8 bits per pixel or fewer
    std::vector<PictureSize> other_screens{};
    // Each monitor shows a picture of its own (when there is more than one).
    bool each_monitor = false;
    // The largest zoom a picture is shown at, in percent of its placed size (pan and
    // zoom): it is prepared that much larger, as far as it has the pixels.
    int32_t largest_zoom = 100;
    // The colour space of each screen, in the order of screens_of(); a screen beyond the
    // list shows sRGB.
    std::vector<ColourSpace> screen_colours{};
    // The run's colour conversions; without them pictures keep their numbers.
    std::shared_ptr<ColourConversions> colours{};
};

// The target's screens, the primary one first, then the others in their order.
std::vector<PictureSize> screens_of(const ShowTarget& target);
// Whether each screen of the target gets a picture of its own.
bool picture_per_screen(const ShowTarget& target);
// The target as one of its screens alone sees it: a picture prepared for that screen only
// (the screen of that place in screens_of(), with its colour space).
ShowTarget on_screen(const ShowTarget& target, PictureSize screen);
ShowTarget on_screen(const ShowTarget& target, size_t screen);
// The colour space of the target's screen of that place.
ColourSpace screen_colour(const ShowTarget& target, size_t screen);

struct PreparedPicture {
    Frame pixels;      // upright, possibly reduced
    PictureSize full;  // the upright size of the whole picture, for the placement
    // Tells the source that made it, when the picture goes, that the next may be made:
    // so a source never holds one picture while another is still in use.
    std::shared_ptr<void> on_release{};
    // The screen it was chosen and prepared for, when it is that screen's own picture;
    // 0 x 0 when it serves every screen.
    PictureSize screen{};
    // A picture that serves screens of different colour spaces: its pixels as converted
    // for each space after the first screen's, and for each screen (in the order of
    // screens_of()) which pixels it shows: 0 `pixels`, n `other_colours[n - 1]`. Empty
    // when every screen shows `pixels`.
    std::vector<Frame> other_colours{};
    std::vector<size_t> colours_of_screens{};
    // The pixels the screen of that place shows.
    FrameView pixels_for_screen(size_t place);
    // Whether a loader made a picture of it at all: pixels, and a size to place it by.
    bool decoded() const { return !pixels.pixels().empty() && full.width > 0 && full.height > 0; }
    // The file it came from, so that the show can have it made again (a step back).
    std::string path{};
    // The colour space `pixels` were converted for (the first screen's); nothing where
    // they keep the picture's own numbers (no conversions, a palette display).
    std::optional<ColourSpace> converted_to{};
};

// Converts a prepared picture from its colour space to its screens' (never on a palette
// display, whose palette the decoder chose from the picture's own numbers). One space for
// every screen converts the pixels in place; a picture that serves screens of different
// spaces keeps a copy for each further space. Nothing is done, and nothing copied, where
// nothing changes: an sRGB picture on sRGB displays.
void convert_for_screens(const ColourSpace& picture, const ShowTarget& target, PreparedPicture& out);

// One picture for that many screens, each screen given its pixels in its own colours
// (pixels_for_screen), for a composition that takes a picture for each monitor; each holds
// the picture until it is composed.
std::vector<MonitorPicture> pictures_for_screens(const std::shared_ptr<PreparedPicture>& picture, size_t screens);

// A picture shown on a screen of another colour space than the one it was converted for
// (a screen's own picture shown once more on another, when there are fewer pictures than
// screens): its pixels converted from that space into the screen's. Nothing where they
// show there as they are.
std::optional<Frame> pixels_for_other_space(const PreparedPicture& picture, const ColourSpace& screen,
                                            ColourConversions& conversions);

// The size a picture of the given upright size is prepared at for the target: as wide
// and as tall as it is shown on any of the target's screens, so that one picture serves
// the largest of them without being enlarged.
PictureSize shown_size(PictureSize upright, const ShowTarget& target);

// Decodes a JPEG for the target; raises JpegError when it cannot. From a stream, the
// orientation is the EXIF one read from the file's beginning (core/picture_facts.h).
// Its colours are converted for the target's screens: from its embedded profile, else from
// `exif_colour` (from a stream, read from the file's beginning as the orientation is).
void prepare_jpeg(std::span<const uint8_t> data, const ShowTarget& target, PreparedPicture& out);
void prepare_jpeg(JpegInput& input, int orientation, const ShowTarget& target, PreparedPicture& out,
                  ExifColour exif_colour = ExifColour::Unstated);

// Takes a picture's rows from the top, in its stored orientation, and keeps it at no more
// than the size it is shown at: a larger one is shrunk (area-averaged) as its rows come.
class ShownSizeSink {
public:
    // `shown`: the shown size in the stored orientation.
    ShownSizeSink(int width, int height, PictureSize shown);
    // Where the next rows go: the whole picture, or a band of rows (then rows_done()
    // after each batch, as core/jpeg_decoder.h hands them).
    FrameView destination();
    void rows_done(int first, int count);
    // The picture as kept.
    Frame take() { return std::move(kept_); }

private:
    bool shrinking_ = false;
    Frame kept_;
    Frame band_;
    AreaStretcher stretcher_;
};

// Turns a decoded picture upright into `out` (the picture is moved, not copied, when it
// already stands upright).
void set_upright(Frame&& stored, int orientation, PictureSize full_stored, PreparedPicture& out);

}  // namespace quorvane
