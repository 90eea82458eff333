/*
 * Puts the system into a known state for installer tests, restores it afterwards, and finds and
 * clicks what a window shows. ScratchFolder, ScopedVariable, SystemProgramStandIn and
 * InstalledStateGuard act in their constructors and undo it in their destructors, so each has to
 * outlive the programs that depend on its change. Throughout, an empty optional means that a file,
 * value or entry was absent, and writing it back removes the thing again. To check a text,
 * shows_text draws it with draw_text and looks for the same pixels in a captured frame.
 */
#include "installer_support.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <sstream>

#include "harness.h"
#include "platform/dib_surface.h"
#include "platform/dpi.h"
#include "platform/font.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;

namespace {
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kScreenSaveActive[] = L"ScreenSaveActive";
constexpr Pixel kWhite = rgb(255, 255, 255);

fs::path own_directory() {
    std::wstring path(MAX_PATH * 4, L'\0');
    // GetModuleFileNameW returns the length it wrote, which cuts the buffer down to the path.
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path();
}

constexpr wchar_t kWineOverrides[] = L"Software\\Wine\\DllOverrides";

// A text value of the current user's registry; nothing when absent.
std::optional<std::wstring> string_value(const wchar_t* key, const wchar_t* name) {
    // Up to 255 characters and the terminating null fit. A longer value, or one that is not
    // REG_SZ, is reported as nothing, like an absent one.
    std::array<wchar_t, 256> value{};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value.data(),
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value.data());
}

// Writes the value, or removes it when there is none.
void set_string_value(const wchar_t* key, const wchar_t* name,
                      const std::optional<std::wstring>& value) {
    // Absence is written back as absence, so a result of string_value can be restored as it is.
    if (!value) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
        return;
    }
    RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_SZ, value->c_str(),
                    static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
}

// The screen-saving switch as the profile stores it ("1" or "0"); nothing when absent.
// Read from the registry itself: a process keeps its own copy of what
// SystemParametersInfo reported, so it would not see another process's change.
std::optional<std::wstring> stored_screen_saving() {
    return string_value(kDesktopKey, kScreenSaveActive);
}

void store_screen_saving(const std::optional<std::wstring>& value) {
    set_string_value(kDesktopKey, kScreenSaveActive, value);
}

Frame frame_of(const win::DibSurface& surface) {
    // Pending GDI drawing must reach the bitmap before its pixels are read directly.
    GdiFlush();
    Frame frame(surface.width(), surface.height());
    const FrameView v = surface.view();
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) frame.at(x, y) = v.at(x, y) | 0xFF000000u;
    return frame;
}
}  // namespace

// ---- Files ---------------------------------------------------------------------------

ScratchFolder::ScratchFolder() {
    // The process id keeps test programs running side by side apart, and the serial number keeps
    // the folders of one program apart; the first name ends in -1.
    static std::atomic<int> serial{0};
    path_ = fs::temp_directory_path() /
            (L"quorvane-installer-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(++serial));
    // Process ids are reused, so a folder of the same name may be left from an earlier run.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code does not throw on a file still in use; an exception leaving
    // a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// Nothing means the file could not be opened; an empty file gives an empty string. Binary mode
// keeps line ends as they are, so the bytes can be written back unchanged.
std::optional<std::string> read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void write_file(const fs::path& file, std::string_view bytes) {
    // Replaces the former content completely. The folder must already exist, as opening a stream
    // does not create one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path rundll32_standin() { return own_directory() / L"standins" / L"rundll32.exe"; }

ScopedVariable::ScopedVariable(std::wstring name, const std::wstring& value)
    : name_(std::move(name)) {
    std::array<wchar_t, MAX_PATH * 4> old{};
    const DWORD n = GetEnvironmentVariableW(name_.c_str(), old.data(), static_cast<DWORD>(old.size()));
    // The result is the length only if the value fits; otherwise it is the size needed, and the
    // buffer is not used.
    if (n > 0 && n < old.size()) previous_ = old.data();
    SetEnvironmentVariableW(name_.c_str(), value.c_str());
}

ScopedVariable::~ScopedVariable() {
    // A null value removes the variable, which is how one that was not set before is restored.
    SetEnvironmentVariableW(name_.c_str(), previous_ ? previous_->c_str() : nullptr);
}

SystemProgramStandIn::SystemProgramStandIn(std::wstring_view program_name,
                                           const fs::path& stand_in)
    : program_(system_directory() / program_name), original_(program_), name_(program_name),
      override_(string_value(kWineOverrides, name_.c_str())) {
    original_ += L".quorvane-original";
    // Makes Wine run the file on disk instead of its built-in program of that name.
    set_string_value(kWineOverrides, name_.c_str(), L"native");
    std::error_code error;
    // A copy left by an interrupted run is the system's own program.
    if (!fs::exists(original_)) fs::rename(program_, original_, error);
    // Without the original set aside there must be no copy, because overwrite_existing would
    // destroy the only one.
    if (error) return;
    in_place_ = fs::copy_file(stand_in, program_, fs::copy_options::overwrite_existing, error);
}

SystemProgramStandIn::~SystemProgramStandIn() {
    std::error_code ignored;
    if (fs::exists(original_)) fs::rename(original_, program_, ignored);
    set_string_value(kWineOverrides, name_.c_str(), override_);
}

// ---- The Windows directory and the profile ------------------------------------------

fs::path windows_directory() {
    std::array<wchar_t, MAX_PATH + 1> directory{};
    GetWindowsDirectoryW(directory.data(), static_cast<UINT>(directory.size()));
    return directory.data();
}

// The directory of the saver's bitness, not the driver's: on 64-bit Windows, SysWOW64 for a 32-bit
// saver and System32 otherwise.
fs::path system_directory() {
    std::array<wchar_t, MAX_PATH + 1> directory{};
    // A 32-bit saver started by this 64-bit driver has the 32-bit system directory.
    if (sizeof(void*) == 8 && saver_is_32_bit())
        GetSystemWow64DirectoryW(directory.data(), static_cast<UINT>(directory.size()));
    else
        GetSystemDirectoryW(directory.data(), static_cast<UINT>(directory.size()));
    return directory.data();
}

fs::path installed_saver() { return windows_directory() / L"Quorvane.scr"; }

std::optional<std::wstring> system_ini_saver() {
    // A default no entry can hold tells an absent entry from an empty one.
    constexpr wchar_t kAbsent[] = L"\x1F(absent)";
    std::array<wchar_t, 1024> value{};
    // A name without a path is looked for in the Windows directory.
    GetPrivateProfileStringW(L"boot", L"SCRNSAVE.EXE", kAbsent, value.data(),
                             static_cast<DWORD>(value.size()), L"system.ini");
    if (std::wstring_view(value.data()) == kAbsent) return std::nullopt;
    return std::wstring(value.data());
}

void set_system_ini_saver(const std::optional<std::wstring>& value) {
    // A null value deletes the entry, while an empty string would leave it there with no text.
    WritePrivateProfileStringW(L"boot", L"SCRNSAVE.EXE", value ? value->c_str() : nullptr,
                               L"system.ini");
}

// An absent value compares unequal to "1", so it counts as off.
bool screen_saving_on() { return stored_screen_saving() == L"1"; }
void set_screen_saving(bool on) { store_screen_saving(on ? L"1" : L"0"); }

std::wstring short_path(const fs::path& file) {
    std::array<wchar_t, MAX_PATH * 2> path{};
    const DWORD n = GetShortPathNameW(file.c_str(), path.data(), static_cast<DWORD>(path.size()));
    // A result as large as the buffer or larger is the size needed, not a length. That case and a
    // failure, such as a file that does not exist, give an empty string.
    return n > 0 && n < path.size() ? std::wstring(path.data(), n) : std::wstring();
}

// Takes everything before the test changes it, so it must be created before an installer is
// started.
InstalledStateGuard::InstalledStateGuard()
    : saver_(read_file(installed_saver())),
      system_ini_(read_file(windows_directory() / L"system.ini")),
      entry_(system_ini_saver()),
      screen_saving_(stored_screen_saving()) {}

InstalledStateGuard::~InstalledStateGuard() {
    std::error_code ignored;
    // A saver that was there gets its old bytes back; one that only the test installed is removed.
    if (saver_) write_file(installed_saver(), *saver_);
    else fs::remove(installed_saver(), ignored);
    // The entry through the system (which may keep it elsewhere than in the file), then
    // the file's own bytes.
    set_system_ini_saver(entry_);
    if (system_ini_) write_file(windows_directory() / L"system.ini", *system_ini_);
    else fs::remove(windows_directory() / L"system.ini", ignored);
    store_screen_saving(screen_saving_);
}

// ---- What the screen shows ------------------------------------------------------------

int scaled(int logical) { return win::scale_to_dpi(logical, win::system_dpi()); }

// A dpi of 0 stands for the system's own.
win::DeletedFont installer_font(int dpi) {
    return win::make_font(win::kDialogFontFace, 11, dpi ? dpi : win::system_dpi());
}

// Cuts the area out of a picture of the whole screen, so whatever covers the window is captured as
// well. A client rectangle starts at 0,0, which makes its right and bottom the width and height.
Frame capture_client(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const Frame screen = capture_screen();
    Frame area(client.right, client.bottom);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            // Pixels outside the primary screen are left as the new frame had them. With origin.x
            // at -5, columns 0 to 4 are skipped and column 5 gets screen column 0.
            const int sx = origin.x + x, sy = origin.y + y;
            if (sx >= 0 && sy >= 0 && sx < screen.width() && sy < screen.height())
                area.at(x, y) = screen.at(sx, sy);
        }
    return area;
}

Frame draw_text(int w, int h, int x, int y, std::wstring_view text, HFONT font) {
    win::DibSurface surface;
    if (!surface.resize(w, h)) return Frame{};
    fill(surface.view(), kWhite);
    {
        // The inner block puts the former font back before the function returns, as a font still
        // selected into a device context cannot be deleted.
        win::RestoredSelection selected(surface.dc(), font);
        SetTextColor(surface.dc(), GetSysColor(COLOR_WINDOWTEXT));
        // Otherwise the text's background would be filled with the context's background colour.
        SetBkMode(surface.dc(), TRANSPARENT);
        TextOutW(surface.dc(), x, y, text.data(), static_cast<int>(text.size()));
    }
    return frame_of(surface);
}

// Like other Windows rectangles, the excluded one does not contain its right and bottom edges:
// from 10 to 20 it covers 10 to 19. Different sizes give -1.
long long count_differences_outside(const Frame& a, const Frame& b, const RECT& excluded) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    long long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inside = x >= excluded.left && x < excluded.right && y >= excluded.top &&
                                y < excluded.bottom;
            n += !inside && (a.at(x, y) & 0xFFFFFF) != (b.at(x, y) & 0xFFFFFF);
        }
    return n;
}

// Looks for an exact copy of the drawn text, so font, size, text colour and the white background
// must all agree with the screen; one differing pixel rules a place out.
bool shows_text(const Frame& area, std::wstring_view text, HFONT font) {
    // The text as GDI draws it, cut to its ink.
    SIZE extent{};
    {
        // Only its device context is needed, to measure the text, so one pixel is enough.
        win::DibSurface probe;
        if (!probe.resize(1, 1)) return false;
        win::RestoredSelection selected(probe.dc(), font);
        GetTextExtentPoint32W(probe.dc(), text.data(), static_cast<int>(text.size()), &extent);
    }
    // Glyphs may reach a little beyond the measured extent, hence a margin of 4 on every side: 60
    // x 15 is drawn on 68 x 23.
    const Frame drawn = draw_text(extent.cx + 8, extent.cy + 8, 4, 4, text, font);
    // The bounds start inside out, so the first inked pixel sets all four, and right stays -1 if
    // there is none.
    int left = drawn.width(), top = drawn.height(), right = -1, bottom = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.at(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return false;  // nothing was drawn: nothing can be found
    // Both bounds are inked pixels, hence the + 1: ink from column 5 to 62 is 58 wide.
    const int w = right - left + 1, h = bottom - top + 1;

    // Only places where the ink fits entirely are tried: 58 columns in an area of 100 start at 0
    // to 42. Ink larger than the area gives no place and so false.
    for (int ay = 0; ay + h <= area.height(); ++ay)
        for (int ax = 0; ax + w <= area.width(); ++ax) {
            bool same = true;
            for (int y = 0; same && y < h; ++y)
                for (int x = 0; same && x < w; ++x)
                    same = (area.at(ax + x, ay + y) & 0xFFFFFF) ==
                           (drawn.at(left + x, top + y) & 0xFFFFFF);
            if (same) return true;
        }
    return false;
}

// The message as one line without its final line break, for comparison with text on the screen. An
// unknown code gives an empty string.
std::wstring system_message_line(DWORD error_code) {
    std::array<wchar_t, 1024> text{};
    // No arguments are passed, so placeholders such as %1 must be left in the text and not filled
    // in.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error_code, 0, text.data(),
                                   static_cast<DWORD>(text.size()), nullptr);
    std::wstring line(text.data(), n);
    for (wchar_t& c : line)
        if (c == L'\r' || c == L'\n') c = L' ';
    while (!line.empty() && line.back() == L' ') line.pop_back();
    return line;
}

// ---- Mouse and keyboard ---------------------------------------------------------------

void click_at(POINT screen) {
    // Absolute coordinates run from 0 to 65535 over the screen.
    const LONG x = MulDiv(screen.x, 65535, screen_width() - 1);
    // The last row has to map to 65535, hence the - 1: on a screen 1080 high, 1079 gives 65535 and
    // 540 gives 32798.
    const LONG y = MulDiv(screen.y, 65535, screen_height() - 1);
    std::array<INPUT, 3> inputs{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = x;
        input.mi.dy = y;
    }
    // The pointer must arrive before the button goes down. One SendInput call keeps the three
    // events together.
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

namespace {
// The text is only a view, so the caller's string has to live until the enumeration returns.
struct ChildSearch {
    const wchar_t* window_class;
    std::wstring_view text;
    HWND found;
};

BOOL CALLBACK match_child(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ChildSearch*>(data);
    std::array<wchar_t, 64> name{};
    GetClassNameW(child, name.data(), static_cast<int>(name.size()));
    // The class is compared without case, the text exactly, including a & that marks an access
    // key.
    if (_wcsicmp(name.data(), search->window_class) != 0 || window_text(child) != search->text)
        return TRUE;
    search->found = child;
    return FALSE;
}
}  // namespace

HWND find_child(HWND parent, const wchar_t* window_class, std::wstring_view text) {
    ChildSearch search{window_class, text, nullptr};
    // Goes through nested children too, so the control need not be a direct child of the parent.
    EnumChildWindows(parent, match_child, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

RECT client_rect_of(HWND child, HWND window) {
    RECT r;
    GetWindowRect(child, &r);
    // The rectangle is converted as two points, its corners. A child at 120,90 on the screen, in a
    // window whose client area starts at 100,50, comes out at 20,40.
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace quorvane::e2e
