// The settings dialog's controls and the input that drives them. Per-monitor DPI
// awareness is declared by Windows 10's headers only: asked for here, for this file.
#undef _WIN32_WINNT
// The value has to stand before the first include: the Windows headers test it as they are read,
// and without it the awareness call in ScreenDpi would have no declaration.
#define _WIN32_WINNT 0x0A00
#include "settings_dialog_harness.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <sddl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/win_handles.h"

namespace quorvane::e2e {

namespace {
constexpr wchar_t kSettingsKey[] = L"Software\\Quorvane";
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
// The longest that one message sent through ask may wait for its reply, so that a saver that has
// stopped answering fails a test instead of hanging it.
constexpr UINT kReplyTimeoutMs = 5000;

// The buffer starts zeroed, so a window that has gone meanwhile gives an empty name, which matches
// none of the classes looked for.
std::wstring class_of(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

struct Children {
    std::vector<HWND> windows;
};

// Returning TRUE keeps the enumeration going; FALSE would stop it at the first child.
BOOL CALLBACK collect_child(HWND child, LPARAM data) {
    reinterpret_cast<Children*>(data)->windows.push_back(child);
    return TRUE;
}

int top_of(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r.top;
}

// Gives a dialog only when its essential controls are all there, so that wait_for can call it
// again and again while the form is still being built. EnumChildWindows also goes down into
// children of children, so controls that sit on a panel inside the form are found too.
std::optional<SettingsDialog> find_controls(HWND form) {
    Children children;
    EnumChildWindows(form, collect_child, reinterpret_cast<LPARAM>(&children));
    SettingsDialog dialog;
    dialog.form = form;
    std::vector<HWND> fields, arrows;
    for (HWND child : children.windows) {
        // A window counts as visible only if its ancestors are visible as well, so controls on a
        // hidden panel are passed over.
        if (!IsWindowVisible(child)) continue;
        const std::wstring name = class_of(child);
        if (_wcsicmp(name.c_str(), L"Edit") == 0) fields.push_back(child);
        else if (_wcsicmp(name.c_str(), UPDOWN_CLASSW) == 0) arrows.push_back(child);
        else if (_wcsicmp(name.c_str(), L"Button") == 0 && window_text(child) == L"Done") dialog.done = child;
        else if (_wcsicmp(name.c_str(), L"Button") == 0 && window_text(child) == L"Fit to Screen")
            dialog.fit_to_screen = child;
        else if (_wcsicmp(name.c_str(), L"Button") == 0 && window_text(child) == L"Use my own photographs")
            dialog.use_own_photos = child;
        else if (_wcsicmp(name.c_str(), L"Button") == 0 && window_text(child) == L"Folder...")
            dialog.folder_button = child;
        else if (_wcsicmp(name.c_str(), L"Button") == 0 &&
                 window_text(child) == L"A different photograph on each monitor")
            dialog.each_monitor = child;
        else if (_wcsicmp(name.c_str(), L"Button") == 0 && window_text(child) == L"Pan and zoom")
            dialog.pan_zoom = child;
    }
    // The other four buttons are looked for but not required: a dialog can be returned without
    // them.
    if (fields.size() != 2 || arrows.size() != 2 || !dialog.done || !dialog.fit_to_screen)
        return std::nullopt;
    // Both fields have the same class and no caption to tell them apart, so their height on the
    // screen decides: the upper pair is the interval's, the lower the scale's.
    const auto by_top = [](HWND a, HWND b) { return top_of(a) < top_of(b); };
    std::sort(fields.begin(), fields.end(), by_top);
    std::sort(arrows.begin(), arrows.end(), by_top);
    dialog.interval_field = fields[0];
    dialog.scale_field = fields[1];
    dialog.interval_arrows = arrows[0];
    dialog.scale_arrows = arrows[1];
    return dialog;
}

INPUT mouse_input(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

// A stroke names either a virtual key, or, with KEYEVENTF_UNICODE, a character in the scan code
// field; the virtual key must then be 0.
INPUT key_input(WORD virtual_key, DWORD flags, wchar_t unicode = 0) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.wScan = unicode;
    input.ki.dwFlags = flags;
    return input;
}

// Events handed over in one call enter the input stream as one run, with no other input between
// them.
void send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A click at a point of the screen: the cursor moves there, then the button goes down
// and up. Each event carries the point: under Wine the X server echoes the pointer's
// moves back late, and a press without a point would land where such an echo put it.
void click_at(int x, int y, Button button) {
    // Absolute coordinates are given in 0..65535 over the screen.
    const LONG dx = MulDiv(x, 65535, screen_width() - 1);
    // Dividing by the size less one puts the last pixel exactly on 65535. On a screen 1080 high, y
    // = 1079 gives 65535 and y = 540 gives 32798.
    const LONG dy = MulDiv(y, 65535, screen_height() - 1);
    constexpr DWORD at = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    send({mouse_input(at, dx, dy)});
    // The outcome is not looked at: if the cursor has not arrived after two seconds the click is
    // sent all the same, since its events carry the point themselves.
    wait_until([&] {
        POINT cursor;
        return GetCursorPos(&cursor) && cursor.x == x && cursor.y == y;
    }, 2s, 10ms);
    const DWORD down = button == Button::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    const DWORD up = button == Button::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
    send({mouse_input(at | down, dx, dy), mouse_input(at | up, dx, dy)});
}

// The result starts at 0, and that is what a caller gets when no reply comes: text_of then gives
// an empty text and is_checked gives false.
LRESULT ask(HWND window, UINT message, WPARAM w = 0, LPARAM l = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, w, l, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

// The descriptor made from text is allocated by the system with LocalAlloc and has to be given
// back with LocalFree, not delete.
struct LocalMemory {
    void operator()(void* memory) const { LocalFree(memory); }
};

// Sets the settings key's access list, given in the security descriptor language.
void set_settings_key_access(const wchar_t* descriptor) {
    PSECURITY_DESCRIPTOR raw = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor, SDDL_REVISION_1, &raw,
                                                              nullptr))
        return;
    std::unique_ptr<void, LocalMemory> security(raw);
    HKEY opened = nullptr;
    // The owner may always change the access list, whatever it says.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, WRITE_DAC, &opened) != ERROR_SUCCESS)
        return;
    win::ClosedKey key(opened);
    // Only the access list is replaced; the key's owner stays, and so keeps the right to change
    // the list back later.
    RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, security.get());
}

// A value that is missing and one of another type both give nullopt, because the flag makes
// RegGetValueW refuse anything but a DWORD.
std::optional<DWORD> read_dword(HKEY root, const wchar_t* path, const wchar_t* name) {
    DWORD value = 0, size = sizeof(value);
    if (RegGetValueW(root, path, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}
}  // namespace

// The form can be there before its controls, so each round looks up both afresh; after 20 seconds
// without a complete dialog the result is nullopt.
std::optional<SettingsDialog> SettingsDialog::wait_for(const SaverProcess& saver) {
    std::optional<SettingsDialog> dialog;
    wait_until([&] {
        HWND form = saver.window();
        if (form) dialog = find_controls(form);
        return dialog.has_value();
    }, 20s);
    return dialog;
}

void click(HWND control, Button button) {
    RECT r;
    GetWindowRect(control, &r);
    click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
}

void click_arrow(HWND up_down, Arrow arrow) {
    // A vertical up-down: the up arrow is its upper half, the down arrow its lower half.
    RECT r;
    GetWindowRect(up_down, &r);
    // A quarter of the height in from either end is the middle of that arrow. With top 100 and
    // bottom 120 the quarter is 5: up is clicked at 105, down at 114. The bottom edge lies just
    // outside the window, hence the 1 taken off.
    const int quarter = (r.bottom - r.top) / 4;
    click_at((r.left + r.right) / 2, arrow == Arrow::Up ? r.top + quarter : r.bottom - 1 - quarter,
             Button::Left);
}

// The strokes go to whatever has the keyboard focus, so the caller must have put it on the right
// control first.
void type_text(std::wstring_view text) {
    for (wchar_t c : text) {
        const SHORT key = VkKeyScanW(c);
        // The keyboard layout has no key for this character, so it is sent as the character
        // itself.
        if (key == -1) {
            send({key_input(0, KEYEVENTF_UNICODE, c), key_input(0, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP, c)});
            continue;
        }
        // The low byte is the key, and bit 0 of the high byte says that Shift is needed. On a US
        // layout "A" becomes four strokes: Shift down, A down, A up, Shift up.
        const auto virtual_key = static_cast<WORD>(LOBYTE(key));
        const bool shift = (HIBYTE(key) & 1) != 0;
        std::vector<INPUT> strokes;
        if (shift) strokes.push_back(key_input(VK_SHIFT, 0));
        strokes.push_back(key_input(virtual_key, 0));
        strokes.push_back(key_input(virtual_key, KEYEVENTF_KEYUP));
        if (shift) strokes.push_back(key_input(VK_SHIFT, KEYEVENTF_KEYUP));
        send(strokes);
    }
}

// Asks by message because GetWindowText does not read the text of a control in another process.
// The buffer has one place more for the closing null, which WM_GETTEXT counts in the size it is
// given but not in the number it returns; the resize drops it.
std::wstring text_of(HWND control) {
    const auto length = ask(control, WM_GETTEXTLENGTH);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = ask(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

// The pointer this message can take for an error flag stays null: the system does not carry
// pointers across processes for messages from WM_USER up.
int position_of(HWND up_down) { return static_cast<int>(ask(up_down, UDM_GETPOS32)); }

bool is_checked(HWND check_box) { return ask(check_box, BM_GETCHECK) == BST_CHECKED; }

// GetFocus sees only the calling thread's own windows, so the focus is asked of the thread that
// owns the window.
HWND focus_of(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// Typed input reaches the other program some time after it is sent, so the text is polled until it
// matches exactly.
bool wait_for_text(HWND control, std::wstring_view text) {
    return wait_until([&] { return text_of(control) == text; });
}

std::optional<DWORD> read_setting(const wchar_t* name) {
    return read_dword(HKEY_CURRENT_USER, kSettingsKey, name);
}

bool settings_key_exists() {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    win::ClosedKey key(opened);
    return true;
}

// The values have to be written before the access list is narrowed, as writing is refused
// afterwards.
ReadOnlySettingsKey::ReadOnlySettingsKey(DWORD interval, DWORD scale, DWORD enlarge) {
    delete_settings();
    write_setting_dword(L"interval", interval);
    write_setting_dword(L"scale", scale);
    write_setting_dword(L"enlarge", enlarge);
    set_settings_key_access(L"D:P(A;;KR;;;WD)");  // everyone may read, nobody may write
}

// Full access comes back first; under the read-only list the key could not be deleted.
ReadOnlySettingsKey::~ReadOnlySettingsKey() {
    set_settings_key_access(L"D:P(A;;KA;;;WD)");
    delete_settings();
}

// The old value is read in the initializer, before the body overwrites it, so that the destructor
// can restore it, or delete the value if there was none. The awareness set here lets this process
// measure in real pixels, and it stays set for the rest of the process.
ScreenDpi::ScreenDpi(DWORD dpi) : previous_(read_dword(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels")) {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &dpi, sizeof(dpi));
}

ScreenDpi::~ScreenDpi() {
    if (previous_) {
        const DWORD dpi = *previous_;
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &dpi, sizeof(dpi));
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels");
    }
}

void send_dpi_changed(const SaverProcess& saver, HWND window, int dpi, const RECT& suggested) {
    // The message carries a pointer to the rectangle. Whether the system copies it over to
    // the other process or hands the address on as it is, the rectangle is found there: it
    // lies at the same address in both processes.
    void* here = nullptr;
    void* there = nullptr;
    // Tries 1024 addresses, 1 MiB apart and all below 2 GiB. Each is a multiple of the allocation
    // granularity, so the system does not round it down to another address.
    for (uintptr_t candidate = uintptr_t{0x30000000}; !there && candidate < uintptr_t{0x70000000};
         candidate += 0x100000) {
        here = VirtualAlloc(reinterpret_cast<void*>(candidate), sizeof(RECT),
                            MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (!here) continue;
        there = VirtualAllocEx(saver.process(), here, sizeof(RECT), MEM_RESERVE | MEM_COMMIT,
                               PAGE_READWRITE);
        // Taken here but not in the saver: it is given back before the next address is tried, so
        // at the end both pointers name the same address or there is none.
        if (!there) VirtualFree(here, 0, MEM_RELEASE);
    }
    ASSERT_NE(there, nullptr) << "no address free in both processes";
    *static_cast<RECT*>(here) = suggested;
    ASSERT_TRUE(WriteProcessMemory(saver.process(), there, &suggested, sizeof(RECT), nullptr));
    // SendMessageW returns only once the window has handled the message, so the rectangle may be
    // freed in both processes right after it.
    SendMessageW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(here));
    VirtualFreeEx(saver.process(), there, 0, MEM_RELEASE);
    VirtualFree(here, 0, MEM_RELEASE);
}

// Finds the smallest rectangle around the dark pixels, in the window's own coordinates. It reads
// the captured screen, so anything lying over the window is measured too.
RECT ink_bounds(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    const Frame screen = capture_screen();
    // Starts inside out, so that the first dark pixel sets all four edges; if none is found, right
    // stays left of left and the result is the empty rectangle.
    RECT ink{r.right, r.bottom, r.left - 1, r.top - 1};
    for (int y = std::max(0L, r.top); y < std::min<LONG>(r.bottom, screen.height()); ++y)
        for (int x = std::max(0L, r.left); x < std::min<LONG>(r.right, screen.width()); ++x) {
            const uint32_t p = screen.at(x, y);
            // Green weighs most and blue least: pure red comes to 76 and counts as ink, pure green
            // to 153 and does not.
            const int luminance = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
            if (luminance >= 128) continue;
            ink.left = std::min<LONG>(ink.left, x);
            ink.top = std::min<LONG>(ink.top, y);
            // Right and bottom lie one past the last dark pixel, as in other Windows rectangles: a
            // single one at x = 10 gives left 10 and right 11.
            ink.right = std::max<LONG>(ink.right, x + 1);
            ink.bottom = std::max<LONG>(ink.bottom, y + 1);
        }
    if (ink.right <= ink.left) return RECT{0, 0, 0, 0};
    OffsetRect(&ink, -r.left, -r.top);
    return ink;
}

// Drawing is taken as finished when two captures in a row give the same bounds. An empty result,
// or ink touching the window's top row, never counts as settled; when time runs out the last
// bounds seen are returned, so the caller has to check them.
RECT settled_ink_bounds(HWND window) {
    RECT previous{};
    wait_until([&] {
        const RECT ink = ink_bounds(window);
        const bool settled = ink.bottom > 0 && ink.top > 0 && EqualRect(&ink, &previous);
        previous = ink;
        return settled;
    });
    return previous;
}

}  // namespace quorvane::e2e
