#pragma once
// Driving the settings dialog as a user does: its controls found by what they are and
// where they sit, real mouse clicks and key strokes (SendInput) at their places on the
// screen, what they show read back through their own messages, and the settings read
// from the registry.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "harness.h"

namespace quorvane::e2e {

// The dialog's client area as designed at 96 dots per inch: the panel, grown to hold the
// own-photograph controls below those of the design.
inline constexpr int kDialogHeight = 312;

struct SettingsDialog {
    HWND form = nullptr;
    HWND interval_field = nullptr;  // the number fields, top to bottom
    HWND scale_field = nullptr;
    HWND interval_arrows = nullptr;  // the up-downs beside them
    HWND scale_arrows = nullptr;
    HWND fit_to_screen = nullptr;    // the check box
    HWND done = nullptr;
    HWND use_own_photos = nullptr;   // "Use my own photographs"
    HWND folder_button = nullptr;    // "Folder..."
    HWND each_monitor = nullptr;     // "A different photograph on each monitor"
    HWND pan_zoom = nullptr;         // "Pan and zoom"

    // Waits for the process's dialog to be shown and finds its controls.
    static std::optional<SettingsDialog> wait_for(const SaverProcess& saver);
};

// Mouse input at a control's place on the screen.
enum class Button { Left, Right };
void click(HWND control, Button button = Button::Left);
enum class Arrow { Up, Down };
void click_arrow(HWND up_down, Arrow arrow);

// Key strokes: each character typed as its key (with Shift where needed).
void type_text(std::wstring_view text);

// What the controls show, asked through their own messages.
std::wstring text_of(HWND control);
int position_of(HWND up_down);
bool is_checked(HWND check_box);
// The control that has the keyboard focus in the given window's thread.
HWND focus_of(HWND window);

// Waits until the control shows the text; returns whether it did.
bool wait_for_text(HWND control, std::wstring_view text);

// A stored setting, or nothing when the value (or the key) is missing or not a DWORD.
std::optional<DWORD> read_setting(const wchar_t* name);
bool settings_key_exists();

// While it lives, the settings key holds the given values and may only be read.
class ReadOnlySettingsKey {
public:
    ReadOnlySettingsKey(DWORD interval, DWORD scale, DWORD enlarge);
    ~ReadOnlySettingsKey();
    ReadOnlySettingsKey(const ReadOnlySettingsKey&) = delete;
    ReadOnlySettingsKey& operator=(const ReadOnlySettingsKey&) = delete;
};

// While it lives, programs started get the given dots per inch. This test program is
// made DPI-aware, so that it sees their windows in real screen pixels.
class ScreenDpi {
public:
    explicit ScreenDpi(DWORD dpi);
    ~ScreenDpi();
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;

private:
    std::optional<DWORD> previous_;
};

// The bounding box of the dark (text) pixels inside a window, as it is on the screen.
RECT ink_bounds(HWND window);
// The same once it has settled: until the dialog is painted, the black screen behind it
// would count as ink, so the box is taken once its top row is light and it stays put.
RECT settled_ink_bounds(HWND window);

// Tells a window of the saver, as the system does when it is dragged onto a monitor of
// another scale, its new dots per inch and the rectangle suggested for it.
void send_dpi_changed(const SaverProcess& saver, HWND window, int dpi, const RECT& suggested);

}  // namespace quorvane::e2e
