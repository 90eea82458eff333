#pragma once
// Lengths designed at 96 dots per inch, in pixels of the display. Every form, panel and
// control sizes itself through these.
#include <windows.h>

namespace quorvane::win {

inline constexpr int kDesignDpi = 96;
// WM_DPICHANGED: a window's monitor has another scale now. Windows 8.1's headers name it.
inline constexpr UINT kDpiChangedMessage = 0x02E0;

// The display's dots per inch (the system's setting); 96 when the system gives none.
int system_dpi();

// The dots per inch of the window's monitor (Windows 10 tells each window its own);
// the system's where the system has one number for all.
int window_dpi(HWND window);

// A length designed at 96 dots per inch, in pixels at `dpi`, rounded to the nearest.
inline int scale_to_dpi(int designed, int dpi) { return MulDiv(designed, dpi, kDesignDpi); }

}  // namespace quorvane::win
