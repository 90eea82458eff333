#pragma once
// Windows of the system's display settings that the saver works with, made by the driver
// on a thread of its own that keeps handling their messages (the saver's calls on them
// wait for it): the top-level "Display Properties" window and, inside it, the preview
// parent, a child window as the settings' little monitor is.
#include <windows.h>

#include <string>
#include <thread>

namespace quorvane::e2e {

class HostWindows {
public:
    HostWindows();
    ~HostWindows();
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    HWND display_properties() const { return display_properties_; }
    HWND preview() const { return preview_; }

private:
    void run();

    std::thread thread_;
    DWORD thread_id_ = 0;
    HWND display_properties_ = nullptr;
    HWND preview_ = nullptr;
};

// A window handle as the system writes it on a command line: in decimal.
std::wstring handle_text(HWND window);

}  // namespace quorvane::e2e
