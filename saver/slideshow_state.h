#pragma once
// The slideshow's state, one instance for the life of the process: the cycle's
// counters, the settings in memory, the placement's results, the bitmaps, the settings
// store's accessor and the cell grid.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/folder_count.h"
#include "core/picture_cycle.h"
#include "core/own_photos.h"
#include "core/placement.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/stretch.h"
#include "core/window_sync.h"
#include "platform/dib_surface.h"
#include "platform/registry.h"
#include "saver/monitor_window.h"
#include "saver/transitions/cell_grid.h"

namespace quorvane {

struct SlideshowState {
    int32_t MouseStartX = 0;
    PictureCycle cycle;   // PictureNumber, FirstLetter, SecondLetter, SlotNumber, TransitionKind
    Placement placement;  // PlacedWidth/Height/Left/Top, the aspects and the class flags
    Settings settings;    // interval, scale, enlarge
    bool MouseStartTaken = false;
    bool PreviewFirstPlacement = false;
    // Index 0 is the BackBuffer, the next complete frame; 1..3 are the PictureSlots.
    std::array<win::DibSurface, 4> Bitmaps;
    // The compressed data of the photograph being loaded: it stays in the module's
    // resource, so nothing is copied.
    std::span<const uint8_t> JpegImage;
    std::unique_ptr<win::RegistryAccessor> SettingsRegistry;
    CellGrid cells;  // CellWidth, CellHeight, CellOrder
    RandomGenerator generator;
    AreaStretcher stretcher;
    WindowSync window_sync;  // what the window already shows of the BackBuffer
    bool frames_made = false;  // the creation step got as far as making the bitmaps
    // Full screen: a window on every monitor besides the primary one, in the layout's
    // order, and whether the system said that the monitors changed during an effect.
    std::vector<std::unique_ptr<MonitorWindow>> other_monitors;
    bool in_transition = false;
    bool monitors_changed = false;
    // The built-in photograph last decoded for the back buffer (empty for one of the
    // user's own): a monitor that comes during the run gets its frame from it.
    std::string composed_resource;
    // The user's folder while anything of it can be shown, and the picture taken from it
    // for the frame being composed.
    std::unique_ptr<OwnPhotos> own_photos;
    std::optional<PreparedPicture> own_picture;
    // The settings dialog's count of the chosen folder.
    std::unique_ptr<FolderCount> folder_count;

    win::DibSurface& BackBuffer() { return Bitmaps[0]; }
    win::DibSurface& PictureSlot(int32_t n) { return Bitmaps[static_cast<size_t>(n)]; }
};

}  // namespace quorvane
