#pragma once
// What the installer's end-to-end tests need besides the common harness: a folder to
// start the installer from, the parts of the Windows directory and the profile that it
// changes (kept and put back), its text as a person sees it on the screen, and the
// mouse and keyboard.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/frame.h"
#include "platform/win_handles.h"

namespace quorvane::e2e {

// A new folder under the temporary directory; removed, with all it holds, when the
// object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::wstring_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A file's bytes, or nothing when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, std::string_view bytes);

// The stand-in for rundll32.exe that the test tree builds. It records the command line
// it was started with into the file that this variable names.
std::filesystem::path rundll32_standin();
inline constexpr wchar_t kRecordVariable[] = L"QUORVANE_RECORD_COMMAND_LINE";

// An environment variable of this process (and so of the programs it starts), set for
// the life of the object.
class ScopedVariable {
public:
    ScopedVariable(std::wstring name, const std::wstring& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::wstring name_;
    std::optional<std::wstring> previous_;
};

// A program of the system directory replaced by a stand-in for the life of the object:
// the shell looks for a bare program name there before anywhere else. Wine runs its own
// built-in program instead of the file unless its DLL overrides say "native", so that is
// said for the same time.
class SystemProgramStandIn {
public:
    SystemProgramStandIn(std::wstring_view program_name, const std::filesystem::path& stand_in);
    ~SystemProgramStandIn();
    SystemProgramStandIn(const SystemProgramStandIn&) = delete;
    SystemProgramStandIn& operator=(const SystemProgramStandIn&) = delete;
    bool in_place() const { return in_place_; }

private:
    std::filesystem::path program_;
    std::filesystem::path original_;  // where the system's own program waits meanwhile
    std::wstring name_;
    std::optional<std::wstring> override_;  // Wine's load order for it before
    bool in_place_ = false;
};

std::filesystem::path windows_directory();
// The system directory of the saver under test (SysWOW64 for a 32-bit saver on a 64-bit
// system), where it finds the system's programs.
std::filesystem::path system_directory();
// "Quorvane.scr" in the Windows directory.
std::filesystem::path installed_saver();
// The "SCRNSAVE.EXE" entry of the "boot" section of system.ini; nothing when absent.
std::optional<std::wstring> system_ini_saver();
void set_system_ini_saver(const std::optional<std::wstring>& value);
bool screen_saving_on();
void set_screen_saving(bool on);
std::wstring short_path(const std::filesystem::path& file);

// What the installer may change: the saver in the Windows directory, system.ini and
// the screen-saving switch, as they are when the object is made; put back when it goes.
class InstalledStateGuard {
public:
    InstalledStateGuard();
    ~InstalledStateGuard();
    InstalledStateGuard(const InstalledStateGuard&) = delete;
    InstalledStateGuard& operator=(const InstalledStateGuard&) = delete;

private:
    std::optional<std::string> saver_;
    std::optional<std::string> system_ini_;
    std::optional<std::wstring> entry_;
    std::optional<std::wstring> screen_saving_;
};

// Display pixels for a length designed at 96 dots per inch.
int scaled(int logical);
// The installer's font: the dialogs' face, character height 11 (designed pixels), at the
// system's dots per inch unless told.
win::DeletedFont installer_font(int dpi = 0);
// The window's client area as the screen shows it.
Frame capture_client(HWND window);
// A white w x h area with the text drawn at (x, y) in the font and the window-text
// colour, as GDI draws it.
Frame draw_text(int w, int h, int x, int y, std::wstring_view text, HFONT font);
// How many pixels of the two frames differ outside the given rectangle.
long long count_differences_outside(const Frame& a, const Frame& b, const RECT& excluded);
// Whether the text, as GDI draws it in the font, appears anywhere in the area.
bool shows_text(const Frame& area, std::wstring_view text, HFONT font);

// The system's own message for an error code, on one line.
std::wstring system_message_line(DWORD error_code);

// A left click at a point of the screen, and a key pressed and released, through the
// system's input queue as a mouse and a keyboard give them.
void click_at(POINT screen);
// The child window of the given class and text; nullptr when there is none.
HWND find_child(HWND parent, const wchar_t* window_class, std::wstring_view text);
// A child's rectangle in its top-level window's client coordinates.
RECT client_rect_of(HWND child, HWND window);

}  // namespace quorvane::e2e
