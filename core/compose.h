#pragma once
// Composes a frame: the photograph stretched into its placed rectangle on black. Only
// the part of the frame that the photograph leaves uncovered is painted black, so each
// pixel is written once.
#include "core/frame.h"
#include "core/placement.h"
#include "core/stretch.h"

namespace quorvane {

void compose_frame(const FrameView& screen, const FrameView& picture, const Placement& placement,
                   AreaStretcher& stretcher);

// The same frame with only part of the picture shown in the placed rectangle: `view`, a
// rectangle of the picture's pixels given to a fraction of a pixel (a picture that pans
// or zooms inside its place). The view of the whole picture gives compose_frame's pixels.
void compose_view(const FrameView& screen, const FrameView& picture, const Placement& placement,
                  const AreaStretcher::SubpixelRect& view, AreaStretcher& stretcher);

}  // namespace quorvane
