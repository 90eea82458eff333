/*
 * Runs the start's slow work on the prefetch's worker through the three callbacks given to the
 * constructor: the full decoding, a job of its own and a check at reduced size. The job fills two
 * members, and their takers wait for it before they read them; photographs go through the prefetch
 * itself, once the display is found to suit them.
 */
#include "saver/opening_work.h"

#include "core/jpeg_decoder.h"
#include "platform/display_colour.h"
#include "platform/resources.h"
#include "platform/system.h"

namespace quorvane {

OpeningWork::OpeningWork(bool make_back_buffer)
    : prefetch_(
          opening_photographs(),
          [](const std::string& name) {
              // For a true-colour display; the show decodes for a palette one itself.
              return decode_jpeg_frame(win::rcdata_resource(name));
          },
          [this, make_back_buffer] {
              if (make_back_buffer) (void)back_buffer_.resize(win::screen_width(), win::screen_height());
              primary_colour_ = win::DisplayColours().of_primary();
          },
          [](const std::string& name) {
              JpegDecodeOptions eighth;
              eighth.reduction = 8;
              (void)decode_jpeg_frame(win::rcdata_resource(name), eighth);
          }) {}

// The worker stops after the decoding in hand; nothing it made is kept.
OpeningWork::~OpeningWork() { prefetch_.discard(); }

bool OpeningWork::serves_display() const { return win::display_bits_per_pixel() > 8; }

win::DibSurface OpeningWork::take_back_buffer() {
    // The job writes this bitmap on the worker's thread, so moving it out before the wait would
    // race with that write.
    prefetch_.wait_for_job();
    return std::move(back_buffer_);
}

std::optional<ColourSpace> OpeningWork::primary_colour() {
    prefetch_.wait_for_job();
    return primary_colour_;
}

std::optional<Frame> OpeningWork::take(const std::string& name) {
    // The display's depth is asked anew at each call, so a display switched to 8 bits after the
    // work began gets nothing from here.
    if (!serves_display()) return std::nullopt;
    return prefetch_.take(name);
}

bool OpeningWork::known_sound(const std::string& name) {
    return serves_display() && prefetch_.known_sound(name);
}

}  // namespace quorvane
