#pragma once
// The monitors the full-screen saver covers. The system lists its monitors with their
// rectangles on the virtual screen (the primary one at the origin, others anywhere,
// also at negative coordinates); the saver's form covers the primary monitor as it always
// has, and every other monitor gets a window of its own at that monitor's pixel size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvane {

// A rectangle of the virtual screen, in physical pixels.
struct MonitorArea {
    int32_t left = 0, top = 0, width = 0, height = 0;

    bool operator==(const MonitorArea&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int32_t x, int32_t y) const {
        return x >= left && y >= top && x - left < width && y - top < height;
    }
};

// One monitor as the system lists it.
struct ListedMonitor {
    MonitorArea area;
    bool primary = false;
};

struct MonitorLayout {
    MonitorArea primary;              // the form's monitor
    std::vector<MonitorArea> others;  // one window each, in the order listed

    bool operator==(const MonitorLayout&) const = default;
};

// The primary monitor is the one the system marks so (else the one at the origin, else
// the first); every other monitor follows once. Monitors without pixels, and copies of a
// rectangle already taken (a mirrored display shows the same pixels), get no window.
MonitorLayout arrange_monitors(std::span<const ListedMonitor> listed);

// The virtual screen's X of a point reported in a monitor window's client coordinates:
// the saver judges mouse movement in one coordinate system, wherever the pointer is.
inline int32_t virtual_x(const MonitorArea& window_area, int32_t client_x) {
    return window_area.left + client_x;
}

// For each monitor of a new layout, the monitor of the old one whose window can stay as
// it is (the same rectangle), or nothing when it needs a new window. Each old window
// serves at most once; the rest are no longer needed.
std::vector<std::optional<std::size_t>> match_monitors(std::span<const MonitorArea> old_areas,
                                                      std::span<const MonitorArea> new_areas);

}  // namespace quorvane
