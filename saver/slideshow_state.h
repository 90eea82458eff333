#pragma once
// The slideshow's state, one instance for the life of the process: the cycle's
// counters, the settings in memory, the placement's results, the back buffer, the
// settings store's accessor, the cell grid, and the input's reference for exit on
// movement. The picture slots belong to the built-in photographs (builtin_photos.h).
#include <cstdint>
#include <memory>

#include "core/picture_cycle.h"
#include "core/placement.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/stretch.h"
#include "core/window_sync.h"
#include "platform/dib_surface.h"
#include "platform/registry.h"
#include "saver/transitions/cell_grid.h"

namespace quorvane {

struct SlideshowState {
    PictureCycle cycle;   // PictureNumber, FirstLetter, SecondLetter, SlotNumber, TransitionKind
    Placement placement;  // PlacedWidth/Height/Left/Top, the aspects and the class flags
    Settings settings;    // interval, scale, enlarge; the choice of own photographs
    int32_t MouseStartX = 0;
    bool MouseStartTaken = false;
    bool PreviewFirstPlacement = false;
    // The next complete frame.
    win::DibSurface BackBuffer;
    std::unique_ptr<win::RegistryAccessor> SettingsRegistry;
    CellGrid cells;  // CellWidth, CellHeight, CellOrder
    RandomGenerator generator;
    AreaStretcher stretcher;
    WindowSync window_sync;  // what the window already shows of the BackBuffer
    bool frames_made = false;  // the creation step got as far as making the frames
};

}  // namespace quorvane
