#pragma once
// A periodic timer delivered through the message loop, on the user-interface thread.
// Enabling (or changing the period of) a running timer restarts its period; a period
// of 0 gives no ticks.
#include <windows.h>

#include <functional>

#include "platform/win_handles.h"
#include "platform/window_binding.h"
#include "ui/component.h"

namespace quorvane::ui {

class Timer : public Component {
public:
    explicit Timer(std::string name);

    void set_on_timer(std::function<void()> handler);
    void set_interval(unsigned milliseconds);
    void set_enabled(bool enabled);

private:
    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);
    void update();

    // The binding is made at WM_NCCREATE and goes after the window (members end in the
    // reverse order of these lines).
    win::WindowBinding binding_{[this](HWND window, UINT message, WPARAM w, LPARAM l) {
        return handle_message(window, message, w, l);
    }};
    win::DestroyedWindow window_;
    std::function<void()> on_timer_;
    unsigned interval_ = 1000;
    bool enabled_ = true;
};

}  // namespace quorvane::ui
