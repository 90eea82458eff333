#pragma once
// The DPI awareness of the thread's windows. A window can only be made the child of a
// window of another awareness in limited ways, so a preview first takes its parent's.
#include <windows.h>

namespace quorvane::win {

// This thread takes the DPI awareness of the window (typically another program's) for
// the windows it makes from now on. The functions are looked up at run time: a system
// without them (before Windows 10) goes on as it is, and so does a window that is none.
// Returns whether the awareness was taken.
bool adopt_dpi_awareness_of(HWND window);

}  // namespace quorvane::win
