#pragma once
// What the end-to-end tests need to act as a user and look as a user does: start the
// saver with a command line, find its windows, read the screen's pixels, compose the
// frame the saver should show with our own portable code, and set up the registry.
#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/frame.h"

namespace quorvane::e2e {

using namespace std::chrono_literals;

// The saver under test, from the environment variable QUORVANE_SCR.
std::wstring saver_path();
// Whether the saver under test is a 32-bit program (read from its file's header).
bool saver_is_32_bit();

// Polls until the predicate holds or the time is up; returns whether it held.
bool wait_until(const std::function<bool()>& predicate,
                std::chrono::milliseconds timeout = 15s,
                std::chrono::milliseconds period = 50ms);

// A running Quorvane.scr; closed (WM_CLOSE, then killed) when the object goes. It starts
// in the given current directory, or in ours when none is given.
class SaverProcess {
public:
    explicit SaverProcess(const std::wstring& arguments, const std::wstring& program = saver_path(),
                          const std::wstring& directory = {});
    ~SaverProcess();
    SaverProcess(const SaverProcess&) = delete;
    SaverProcess& operator=(const SaverProcess&) = delete;

    DWORD id() const { return info_.dwProcessId; }
    HANDLE process() const { return info_.hProcess; }
    bool running() const;
    // Waits for the process to end; returns its exit code or nothing on time-out.
    std::optional<DWORD> wait_for_exit(std::chrono::milliseconds timeout = 15s) const;
    // The process's visible top-level window of the given class (nullptr if none yet).
    HWND window(const wchar_t* window_class = L"QuorvaneForm") const;
    HWND wait_for_window(const wchar_t* window_class = L"QuorvaneForm",
                         std::chrono::milliseconds timeout = 20s) const;
    void close();
    // For a failure's message: whether the process runs (or its exit code) and its
    // top-level windows, each with class, title, visibility and place.
    std::string describe() const;

private:
    PROCESS_INFORMATION info_{};
};

// The process's message box (class #32770) and its text.
HWND find_message_box(DWORD process_id);
std::wstring message_box_text(HWND box);
std::wstring window_text(HWND window);
void press_ok(HWND box);
// A key pressed and released, as the keyboard sends it.
void press_key(WORD virtual_key);

// The system directory, with a backslash at its end.
std::wstring system_folder();

int screen_width();
int screen_height();
// The screen as it is now, 0xFFRRGGBB pixels.
Frame capture_screen();
// A rectangle of the virtual screen (any monitor) as it is now.
Frame capture_area(const RECT& area);
// The monitors as the system lists them, the primary one first.
std::vector<RECT> monitor_rects();
// How many pixels differ between two frames of the same size.
long long count_differences(const Frame& a, const Frame& b);

// The frame the saver composes for a photograph of its own: decoded from the saver's
// resources and placed on a black screen of the given size.
Frame compose_expected(const std::string& resource, int screen_w, int screen_h, int scale = 100,
                       bool enlarge = false);
// A photograph of its own as decoded from the saver's resources (empty when it has none of
// that name), and a picture placed on a black screen as the saver places it.
Frame builtin_photograph(const std::string& resource);
Frame compose_picture(Frame picture, int screen_w, int screen_h, int scale = 100, bool enlarge = false);

// The settings key: removed, or written with the given values.
void delete_settings();
void write_setting_dword(const wchar_t* name, DWORD value);
void write_setting_string(const wchar_t* name, const wchar_t* value);
void delete_setting(const wchar_t* name);

}  // namespace quorvane::e2e
