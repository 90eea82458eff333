#pragma once
// Driving the settings dialog as a user does: its controls found by what they are and
// where they sit, real mouse clicks and key strokes (SendInput) at their places on the
// screen, what they show read back through their own messages, and the settings read
// from the registry.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"

namespace quorvane::e2e {

// The dialog's client area as designed at 96 dots per inch: the panel, grown to hold the
// own-photograph controls below those of the design, with "Done" below them.
inline constexpr int kDialogHeight = 282;

struct SettingsDialog {
    HWND form = nullptr;
    HWND interval_field = nullptr;  // the number fields, top to bottom
    HWND scale_field = nullptr;
    HWND interval_arrows = nullptr;  // the up-downs beside them
    HWND scale_arrows = nullptr;
    HWND fit_to_screen = nullptr;    // the check box
    HWND done = nullptr;
    HWND use_own_photos = nullptr;   // "Use my own photographs"
    HWND photographs_button = nullptr;  // "Photographs...", which opens PhotographsDialog
    HWND pan_zoom = nullptr;         // "Pan and zoom"

    // Waits for the process's dialog to be shown and finds its controls.
    static std::optional<SettingsDialog> wait_for(const SaverProcess& saver);
};

// The settings dialog of a run, once the error box that should come first (if any) is
// answered with OK.
std::optional<SettingsDialog> dialog_after_box(const SaverProcess& saver, const wchar_t* message);

// The dialog "Photographs..." opens: the folders, the rating, this day, a photograph of its
// own on each monitor, and the count line.
struct PhotographsDialog {
    HWND form = nullptr;
    HWND folder_list = nullptr;  // a list box
    HWND add = nullptr;          // "Add..."
    HWND remove = nullptr;       // "Remove"
    HWND count_line = nullptr;   // the static below the buttons
    HWND rating = nullptr;       // the drop-down list of "Only photographs rated"
    HWND this_day = nullptr;     // "Photographs from this day in earlier years first"
    HWND each_monitor = nullptr; // "A different photograph on each monitor"
    HWND ok = nullptr;
    HWND cancel = nullptr;

    // Waits for the process's dialog to be shown and finds its controls.
    static std::optional<PhotographsDialog> wait_for(const SaverProcess& saver);
    // Whether it has gone (closed by OK or Cancel).
    bool gone() const { return !IsWindow(form) || !IsWindowVisible(form); }
};

// The settings dialog's "Photographs..." pressed with the mouse, and the dialog it opens.
std::optional<PhotographsDialog> open_photographs(const SaverProcess& saver, const SettingsDialog& dialog);

// What a list box holds, and which item is selected (-1: none).
std::vector<std::wstring> items_of(HWND list_box);
int selected_item(HWND list_box);
// The item a drop-down list shows.
int selected_choice(HWND drop_down);

// The system's folder picker, driven as a user would: the folder's path typed into its
// name field and its OK pressed. The picker is the process's dialog box other than `form`.
bool pick_in_folder_picker(const SaverProcess& saver, HWND form, const std::wstring& path);

// A key pressed with Alt held: a mnemonic.
void press_alt_key(WORD virtual_key);

// A stored list of texts (REG_MULTI_SZ), or nothing when missing or of another type.
std::optional<std::vector<std::wstring>> read_text_list_setting(const wchar_t* name);
// A stored text (REG_SZ), or nothing.
std::optional<std::wstring> read_text_setting(const wchar_t* name);
// Stores the bytes as they are, with the given type.
void write_raw_setting(const wchar_t* name, DWORD type, const void* data, DWORD size);
// A list stored as REG_MULTI_SZ, well made.
void write_text_list_setting(const wchar_t* name, const std::vector<std::wstring>& texts);

// A caption and the character height it is drawn at, designed at 96 dots per inch.
struct Caption {
    const wchar_t* text;
    int font_height;
};
// The extent of a text in the design's face at that height and dots per inch; its height
// is that of the letters, without the room kept above them for accents, which a control
// may cut without cutting a letter.
SIZE caption_extent(const std::wstring& text, int font_height, DWORD dpi);
// Checks that each caption, found among the panel's statics and buttons by its text, fits
// its control at the screen's dots per inch: its extent in the design's face, with what
// the control draws beside it.
void expect_captions_fit(HWND panel, const std::vector<Caption>& captions, DWORD dpi);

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
