/*
 * Converts pixel positions to the absolute coordinates SendInput takes, queues mouse input, and
 * reads back cursor and foreground state. A click carries no position, so a move must aim it
 * first.
 */
#include "user_input_harness.h"

#include <thread>

#include "harness.h"

namespace quorvane::e2e {

namespace {
// Absolute coordinates are given in 65536ths of the screen; round up so that the system's
// truncation lands on the pixel asked for.
LONG normalized(int pixel, int extent) {
    // Pixel 1 of 1920 gives 35, and 35 * 1920 / 65536 truncates to 1; a truncated 34 would land on
    // pixel 0.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

void send(INPUT* inputs, UINT count) { SendInput(count, inputs, sizeof(INPUT)); }
}  // namespace

void move_mouse_to(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = normalized(x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = normalized(y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    send(&input, 1);
}

void move_mouse_on_desktop_to(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // The virtual screen's origin is negative when a monitor lies left of the primary: with origin
    // -1920, x = -1900 becomes offset 20.
    input.mi.dx = normalized(x - GetSystemMetrics(SM_XVIRTUALSCREEN),
                             GetSystemMetrics(SM_CXVIRTUALSCREEN));
    input.mi.dy = normalized(y - GetSystemMetrics(SM_YVIRTUALSCREEN),
                             GetSystemMetrics(SM_CYVIRTUALSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    send(&input, 1);
}

POINT cursor_position() {
    POINT p{};
    GetCursorPos(&p);
    return p;
}

void click_where_the_mouse_is() {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // One call keeps other input from slipping between press and release.
    send(inputs, 2);
}

bool cursor_showing() {
    CURSORINFO info{};
    // GetCursorInfo fails unless the size is set first.
    info.cbSize = sizeof(info);
    return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) != 0;
}

bool wait_until_in_front(HWND window) {
    return wait_until([window] { return GetForegroundWindow() == window; });
}

void let_input_settle() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

}  // namespace quorvane::e2e
