/*
 * Runs a saver as a separate process and observes it only from outside, through its windows, the
 * pixels on the screen and its exit code. Waiting is done by polling: wait_until repeats a
 * predicate that looks up a window or compares a capture. Expected pictures are decoded from the
 * saver file's own resources and composed with the core code, then compared with captures pixel by
 * pixel. The settings functions write to the current user's registry, a state shared by successive
 * runs, so a test stores its values before it starts the process and deletes them afterwards.
 */
#include "harness.h"

#include <thread>

#include "core/compose.h"
#include "core/jpeg_decoder.h"
#include "core/placement.h"
#include "core/stretch.h"
#include "platform/dib_surface.h"
#include "platform/strings.h"
#include "platform/win_handles.h"

namespace quorvane::e2e {

namespace {
// The helper store_damaged in faults_support.h spells out the same key, so the two must change
// together.
constexpr wchar_t kSettingsKey[] = L"Software\\Quorvane";
}

std::wstring saver_path() {
    wchar_t path[MAX_PATH * 2] = {};
    GetEnvironmentVariableW(L"QUORVANE_SCR", path, MAX_PATH * 2);
    return path;
}

// Follows the file's headers: the DOS header gives the offset of the NT signature, and the file
// header right after it names the machine. False also covers a file that cannot be opened or read.
bool saver_is_32_bit() {
    HANDLE file = CreateFileW(saver_path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    IMAGE_DOS_HEADER dos{};
    IMAGE_FILE_HEADER header{};
    DWORD read = 0, signature = 0;
    bool i386 = false;
    // The signature's byte count needs no check of its own: a file ending inside it leaves nothing
    // for the next read, and the last size comparison fails.
    if (ReadFile(file, &dos, sizeof(dos), &read, nullptr) && read == sizeof(dos) &&
        SetFilePointer(file, dos.e_lfanew, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
        ReadFile(file, &signature, sizeof(signature), &read, nullptr) &&
        ReadFile(file, &header, sizeof(header), &read, nullptr) && read == sizeof(header))
        i386 = signature == IMAGE_NT_SIGNATURE && header.Machine == IMAGE_FILE_MACHINE_I386;
    CloseHandle(file);
    return i386;
}

// The predicate runs before the clock is looked at, so it is called at least once even with a zero
// timeout. A call can outlast the timeout by about one period plus the predicate's own time.
bool wait_until(const std::function<bool()>& predicate, std::chrono::milliseconds timeout,
                std::chrono::milliseconds period) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (predicate()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(period);
    }
}

SaverProcess::SaverProcess(const std::wstring& arguments, const std::wstring& program,
                           const std::wstring& directory) {
    // The quotes keep a path with spaces as one argument. CreateProcessW may write into the
    // command line, so it needs this modifiable string rather than a constant.
    std::wstring command = L"\"" + program + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                   directory.empty() ? nullptr : directory.c_str(), &startup, &info_);
}

SaverProcess::~SaverProcess() {
    if (!info_.hProcess) return;
    close();
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool SaverProcess::running() const {
    // A wait of zero only polls. Unlike the exit code, it cannot mistake a process that ended with
    // 259 (STILL_ACTIVE) for a running one.
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

// Empty both when the process never started and when the time runs out, so an exit code of 0 stays
// distinct from either.
std::optional<DWORD> SaverProcess::wait_for_exit(std::chrono::milliseconds timeout) const {
    if (!info_.hProcess) return std::nullopt;
    if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

void SaverProcess::close() {
    if (!running()) return;
    // Ask as the system would; whatever is left after a while is ended.
    if (HWND form = window()) PostMessageW(form, WM_CLOSE, 0, 0);
    // Without a visible window nothing was posted, yet the five seconds are still granted before
    // the process is ended.
    if (!wait_for_exit(5s)) {
        TerminateProcess(info_.hProcess, 1);
        // TerminateProcess returns before the process is gone; waiting keeps its windows from
        // overlapping the next run.
        WaitForSingleObject(info_.hProcess, 5000);
    }
}

namespace {
struct Search {
    DWORD process;
    const wchar_t* window_class;
    bool visible_only;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first match is the one kept; TRUE moves on to the
// next window.
BOOL CALLBACK match_window(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process) return TRUE;
    if (search->visible_only && !IsWindowVisible(window)) return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (wcscmp(name, search->window_class) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

HWND find_window(DWORD process, const wchar_t* window_class, bool visible_only) {
    Search search{process, window_class, visible_only, nullptr};
    EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
}  // namespace

HWND SaverProcess::window(const wchar_t* window_class) const {
    return find_window(id(), window_class, true);
}

HWND SaverProcess::wait_for_window(const wchar_t* window_class,
                                   std::chrono::milliseconds timeout) const {
    HWND found = nullptr;
    wait_until([&] { return (found = window(window_class)) != nullptr; }, timeout);
    return found;
}

namespace {
struct WindowList {
    DWORD process;
    std::string text;
};

// Hidden windows are listed too, since a window that exists but never showed is a useful clue in a
// failed wait.
BOOL CALLBACK describe_window(HWND window, LPARAM data) {
    auto* list = reinterpret_cast<WindowList*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != list->process) return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    RECT r{};
    GetWindowRect(window, &r);
    list->text += "\n  " + win::narrow(name) + " \"" + win::narrow(window_text(window)) + "\" " +
                  (IsWindowVisible(window) ? "visible" : "hidden") + " at " +
                  std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                  std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    return TRUE;
}
}  // namespace

std::string SaverProcess::describe() const {
    if (!info_.hProcess) return "the process did not start";
    if (!running()) {
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return "the process ended with exit code " + std::to_string(code);
    }
    WindowList list{id(), "the process runs; its top-level windows:"};
    EnumWindows(describe_window, reinterpret_cast<LPARAM>(&list));
    return list.text;
}

// #32770 is the system's dialog class, so another visible top-level dialog of the process would
// match as well.
HWND find_message_box(DWORD process_id) { return find_window(process_id, L"#32770", true); }

std::wstring window_text(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

namespace {
BOOL CALLBACK take_static_text(HWND child, LPARAM data) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (_wcsicmp(name, L"Static") != 0) return TRUE;
    std::wstring text = window_text(child);
    if (text.empty()) return TRUE;
    *reinterpret_cast<std::wstring*>(data) = text;
    return FALSE;
}
}  // namespace

// The box must be a real window: given null, EnumChildWindows would walk the top-level windows
// instead.
std::wstring message_box_text(HWND box) {
    // The message is the box's static control that holds text (the icon's has none).
    std::wstring text;
    EnumChildWindows(box, take_static_text, reinterpret_cast<LPARAM>(&text));
    return text;
}

// The input goes to whichever window has the keyboard focus, so bring the target to the front
// first.
void press_key(WORD virtual_key) {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtual_key;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Posts what a click on OK would send, so the box needs no focus. It returns before the box
// closes; wait for that separately.
void press_ok(HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

std::wstring system_folder() {
    wchar_t path[MAX_PATH] = {};
    GetSystemDirectoryW(path, MAX_PATH);
    std::wstring folder = path;
    if (folder.empty() || folder.back() != L'\\') folder += L'\\';
    return folder;
}

int screen_width() { return GetSystemMetrics(SM_CXSCREEN); }
int screen_height() { return GetSystemMetrics(SM_CYSCREEN); }

Frame capture_screen() { return capture_area(RECT{0, 0, screen_width(), screen_height()}); }

namespace {
BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    auto& rects = *reinterpret_cast<std::vector<RECT>*>(data);
    // The primary monitor goes first whatever the enumeration order: secondary then primary still
    // yields primary, secondary.
    if (info.dwFlags & MONITORINFOF_PRIMARY) rects.insert(rects.begin(), info.rcMonitor);
    else rects.push_back(info.rcMonitor);
    return TRUE;
}
}  // namespace

std::vector<RECT> monitor_rects() {
    std::vector<RECT> rects;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&rects));
    return rects;
}

// The area is in virtual-screen coordinates with right and bottom exclusive: {1024, 0, 1824, 600}
// gives a frame of 800 x 600.
Frame capture_area(const RECT& area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    win::DibSurface surface;
    if (!surface.resize(w, h)) return Frame{};  // compares unequal with any screen
    {
        const win::ReleasedWindowDC screen(nullptr);
        BitBlt(surface.dc(), 0, 0, w, h, screen.get(), area.left, area.top, SRCCOPY);
    }
    // GDI may batch drawing calls; the surface's memory is read directly below, so the copy must
    // be complete first.
    GdiFlush();
    Frame frame(w, h);
    const FrameView v = surface.view();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame.at(x, y) = v.at(x, y) | 0xFF000000u;
    return frame;
}

// Gives -1 for different sizes, so callers must not take "at most the allowance" alone as a match.
// The top byte is ignored: 0xFF102030 equals 0x00102030.
long long count_differences(const Frame& a, const Frame& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    long long n = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i)
        n += (a.pixels()[i] & 0xFFFFFF) != (b.pixels()[i] & 0xFFFFFF);
    return n;
}

Frame builtin_photograph(const std::string& resource) {
    // Mapped as data, the saver runs no code here, and its bitness need not match the test's. The
    // resource bytes belong to this mapping, so they are decoded before the module is released.
    win::FreedLibrary module(LoadLibraryExW(saver_path().c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    Frame picture;
    if (HRSRC info = FindResourceW(module.get(), win::widen(resource).c_str(), MAKEINTRESOURCEW(10))) {
        HGLOBAL data = LoadResource(module.get(), info);
        const auto* bytes = static_cast<const uint8_t*>(LockResource(data));
        picture = decode_jpeg_frame({bytes, SizeofResource(module.get(), info)});
    }
    return picture;
}

Frame compose_picture(Frame picture, int screen_w, int screen_h, int scale, bool enlarge) {
    Frame frame(screen_w, screen_h);
    const Placement p = place_picture({picture.width(), picture.height(), screen_w, screen_h,
                                       scale, enlarge});
    AreaStretcher stretcher;
    compose_frame(frame.view(), picture.view(), p, stretcher);
    return frame;
}

Frame compose_expected(const std::string& resource, int screen_w, int screen_h, int scale,
                       bool enlarge) {
    return compose_picture(builtin_photograph(resource), screen_w, screen_h, scale, enlarge);
}

void delete_settings() { RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey); }

void write_setting_dword(const wchar_t* name, DWORD value) {
    // Creates the key when it is absent, so it works straight after delete_settings.
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_DWORD, &value, sizeof(value));
}

void write_setting_string(const wchar_t* name, const wchar_t* value) {
    // The size is in bytes and includes the terminating null: "10" takes (2 + 1) x 2 = 6.
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_SZ, value,
                    static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

void delete_setting(const wchar_t* name) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name);
}

}  // namespace quorvane::e2e
