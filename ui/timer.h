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
    bool enabled() const { return enabled_; }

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

// A timer switched off for the length of a scope and on again at its end, however the
// scope is left: an error inside (a bitmap refused, a photograph that fails) never
// leaves the timer off for good.
class PausedTimer {
public:
    explicit PausedTimer(Timer& timer) : timer_(timer) { timer_.set_enabled(false); }
    // A system that refuses the timer again is reported in the error box, as any
    // handler's error is.
    ~PausedTimer();
    PausedTimer(const PausedTimer&) = delete;
    PausedTimer& operator=(const PausedTimer&) = delete;

private:
    Timer& timer_;
};

}  // namespace quorvane::ui
