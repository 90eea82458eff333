/*
 * Works purely on rectangles, without state or system calls: one function splits the listed
 * monitors into a primary and the others, the second pairs new areas with old ones so that
 * unchanged windows can stay.
 */
#include "saver/monitors/monitor_layout.h"

#include <algorithm>

namespace quorvane {

MonitorLayout arrange_monitors(std::span<const ListedMonitor> listed) {
    MonitorLayout layout;
    const auto usable = [](const ListedMonitor& m) { return !m.area.empty(); };
    auto primary = std::find_if(listed.begin(), listed.end(),
                                [&](const ListedMonitor& m) { return usable(m) && m.primary; });
    if (primary == listed.end())
        primary = std::find_if(listed.begin(), listed.end(), [&](const ListedMonitor& m) {
            return usable(m) && m.area.contains(0, 0);
        });
    if (primary == listed.end()) primary = std::find_if(listed.begin(), listed.end(), usable);
    // With no usable monitor the layout stays empty: a primary without pixels and no others.
    if (primary == listed.end()) return layout;
    layout.primary = primary->area;

    for (const ListedMonitor& m : listed) {
        // The test is on the rectangle, not the mark: two entries of 1920x1080 at the origin and
        // one at X 1920 give a single other monitor.
        if (!usable(m) || m.area == layout.primary) continue;
        if (std::find(layout.others.begin(), layout.others.end(), m.area) != layout.others.end())
            continue;
        layout.others.push_back(m.area);
    }
    return layout;
}

std::vector<std::optional<std::size_t>> match_monitors(std::span<const MonitorArea> old_areas,
                                                      std::span<const MonitorArea> new_areas) {
    std::vector<std::optional<std::size_t>> matches(new_areas.size());
    std::vector<bool> taken(old_areas.size(), false);
    // Old areas {A, B} and new {B, C} give {1, nothing}.
    for (std::size_t n = 0; n < new_areas.size(); ++n)
        for (std::size_t o = 0; o < old_areas.size(); ++o)
            if (!taken[o] && old_areas[o] == new_areas[n]) {
                taken[o] = true;
                matches[n] = o;
                break;
            }
    return matches;
}

}  // namespace quorvane
