#pragma once
// A periodic timer delivered through the message loop, on the user-interface thread.
// Enabling (or changing the period of) a running timer restarts its period; a period
// of 0 gives no ticks.
#include <windows.h>

#include <functional>

#include "platform/win_handles.h"
#include "ui/component.h"

namespace quorvane::ui {

class Timer : public Component {
public:
    explicit Timer(std::string name);

    void set_on_timer(std::function<void()> handler);
    void set_interval(unsigned milliseconds);
    void set_enabled(bool enabled);

private:
    static LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
    void update();

    win::DestroyedWindow window_;
    std::function<void()> on_timer_;
    unsigned interval_ = 1000;
    bool enabled_ = true;
};

}  // namespace quorvane::ui
