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

}  // namespace quorvane
