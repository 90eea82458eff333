#pragma once
// Small facts and services of the system the program asks for.
#include <string>
#include <vector>

#include <windows.h>

namespace quorvane::win {

// Screen.Width and Screen.Height: the primary screen's size, read afresh at each use.
int screen_width();
int screen_height();
// Colour bits per pixel of the display.
int display_bits_per_pixel();

// The command line's arguments after the program name, as UTF-8.
// Read once, at entry (core/command_line.h).
std::vector<std::string> program_arguments();
// The running executable's full path.
std::string executable_path();

// A top-level window by its exact title; nullptr when there is none.
HWND find_window_by_title(const std::string& title);

}  // namespace quorvane::win
