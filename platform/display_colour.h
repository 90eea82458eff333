#pragma once
// The colour space each monitor shows: the profile the system's colour management
// associates with it (GetICMProfileW on a DC of that monitor, or where that names none,
// the colour system's default profile for the monitor), sRGB where neither gives one,
// where the profile describes sRGB or cannot be used (core/colour_conversion.h), and where
// the system manages the monitor's colours itself (Windows 11's automatic colour
// management, HDR: the system converts from sRGB). Each monitor's is read once for the run.
#include <map>
#include <string>

#include "core/colour_space.h"

namespace quorvane::win {

class DisplayColours {
public:
    // The monitor that holds most of the area (its top-left corner and size in screen
    // coordinates); the primary monitor for an area on none.
    ColourSpace of_area(int left, int top, int width, int height);
    ColourSpace of_primary();
    // The primary monitor's colour space as read already (by another of these, elsewhere).
    void know_primary(const ColourSpace& space);

private:
    std::map<std::wstring, ColourSpace> known_;  // by the monitor's device name
};

}  // namespace quorvane::win
