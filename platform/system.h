#pragma once
// Small facts and services of the system the program asks for.
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace quorvane::win {

// Screen.Width and Screen.Height: the primary screen's size, read afresh at each use.
int screen_width();
int screen_height();
// Colour bits per pixel of the display.
int display_bits_per_pixel();

// The one way what was drawn reaches the display without waiting for the message loop
// (the first frame before the second is composed, an effect's copies before the next
// step or the end). Windows composes a window's drawing onto the screen by itself; Wine
// hands a window's pixels to the X server when its thread next waits, which may be after
// long work that follows the drawing. The batched drawing calls are sent first; the
// wait returns at once and takes no message.
void present_drawing();

// The command line's arguments after the program name, as UTF-8.
// Read once, at entry (core/command_line.h).
std::vector<std::string> program_arguments();
// The running executable's full path.
std::string executable_path();

// A top-level window by its exact title; nullptr when there is none.
HWND find_window_by_title(const std::string& title);

// The full path of a file in the system directory ("...\\system32\\name"); nothing when
// the system does not say where that is. Programs and libraries of the system are started
// and loaded by this path, never by their bare name, which would find a file of the same
// name in the program's own folder first.
std::optional<std::wstring> system_file_path(const wchar_t* file_name);

// Makes the system directory the only place where libraries loaded by name are looked
// for (SetDefaultDllDirectories, looked up at run time: a system without it goes on
// as before). Called first thing, before anything can load a library.
void restrict_library_search_to_system();

}  // namespace quorvane::win
