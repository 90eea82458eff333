#pragma once
// Windows of the system's display settings that the saver works with, made by the driver
// on a thread of its own that keeps handling their messages (the saver's calls on them
// wait for it): the top-level "Display Properties" window and, inside it, the preview
// parent, a child window as the settings' little monitor is (152 x 112 unless another
// size is asked for: a display scaled above 100 %); and the settings page of Windows 10
// and 11, a top-level window of another title that names itself in "/c:HWND".
#include <windows.h>

#include <string>
#include <thread>

namespace quorvane::e2e {

class HostWindows {
public:
    explicit HostWindows(SIZE preview_size = {152, 112});
    ~HostWindows();
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    HWND display_properties() const { return display_properties_; }
    HWND preview() const { return preview_; }
    HWND settings_page() const { return settings_page_; }
    // Destroys the preview parent, as the settings page does when it switches to another
    // saver or closes (on the windows' own thread, which alone may destroy them).
    void destroy_preview();

private:
    void run();

    std::thread thread_;
    DWORD thread_id_ = 0;
    HWND display_properties_ = nullptr;
    HWND preview_ = nullptr;
    HWND settings_page_ = nullptr;
    SIZE preview_size_;
};

// A top-level window of another program, with the given title, on a thread of its own
// that keeps handling its messages.
class OtherProgramWindow {
public:
    OtherProgramWindow(const std::wstring& title, RECT bounds);
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
    HWND handle() const { return window_; }
    // The window brings itself to the front, from its own thread, as a program does.
    void bring_to_front() const;

private:
    std::thread thread_;
    DWORD thread_id_ = 0;
    HWND window_ = nullptr;
};

// A window handle as the system writes it on a command line: in decimal.
std::wstring handle_text(HWND window);

}  // namespace quorvane::e2e
