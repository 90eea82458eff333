/*
 * Runs a handler periodically from WM_TIMER messages sent to a message-only window; each setter
 * stores its value and calls update(), which alone starts or stops the system timer.
 */
#include "ui/timer.h"

#include "core/platform_error.h"
#include "platform/window_class.h"
#include "ui/application.h"

namespace quorvane::ui {

namespace {
constexpr wchar_t kTimerClass[] = L"QuorvaneTimer";
constexpr UINT_PTR kTimerId = 1;
}  // namespace

Timer::Timer(std::string name) : Component(std::move(name)) {
    HINSTANCE module = Application::instance().module();
    window_.reset(CreateWindowExW(0, win::registered_class(module, {.name = kTimerClass}), L"", 0,
                                  0, 0, 0, 0, HWND_MESSAGE, nullptr, module, &binding_));
}

LRESULT Timer::handle_message(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_TIMER) {
        // KillTimer leaves a WM_TIMER already queued, so a late tick must be checked against the
        // current state.
        if (enabled_ && on_timer_) Application::instance().guarded(on_timer_);
        return 0;
    }
    return win::WindowBinding::pass_on(window, message, w, l);
}

void Timer::set_on_timer(std::function<void()> handler) {
    on_timer_ = std::move(handler);
    update();
}

void Timer::set_interval(unsigned milliseconds) {
    interval_ = milliseconds;
    update();
}

void Timer::set_enabled(bool enabled) {
    enabled_ = enabled;
    update();
}

PausedTimer::~PausedTimer() {
    // update() can throw, and an exception leaving a destructor would end the program.
    Application::instance().guarded([this] { timer_.set_enabled(true); });
}

void Timer::update() {
    KillTimer(window_.get(), kTimerId);
    // A missing handler also keeps the timer stopped, so the setters may be called in any order.
    if (!enabled_ || interval_ == 0 || !on_timer_) return;
    if (!SetTimer(window_.get(), kTimerId, interval_, nullptr))
        throw PlatformError("Not enough timers available");
}

}  // namespace quorvane::ui
