/*
 * Creates, paints and answers the messages of one popup window over a monitor's area. The next
 * picture is composed into the back buffer from outside, while paint() draws from the separate
 * shown frame, so composing ahead does not change what a repaint restores. Messages arrive through
 * the binding, and input goes on to the callbacks under the application's guard.
 */
#include "saver/monitor_window.h"

#include <windowsx.h>

#include "platform/dpi.h"
#include "platform/window_class.h"
#include "ui/application.h"

namespace quorvane {

namespace {
constexpr wchar_t kMonitorClass[] = L"QuorvaneMonitor";
}  // namespace

MonitorWindow::MonitorWindow(const MonitorArea& area, HWND owner, const CellGrid& cells,
                             MonitorInput input)
    : area_(area), input_(std::move(input)), cells_(cells) {
    // The copy is resized, so the grid passed in keeps its own cell sizes.
    cells_.size_cells(area.width, area.height);
    // A bitmap the system refuses leaves the back buffer empty: nothing is composed into
    // it and the window stays black.
    (void)back_buffer_.resize(area.width, area.height);
    const HINSTANCE module = ui::Application::instance().module();
    // The binding's address goes in as the creation parameter, so messages sent during creation
    // can already be routed here.
    window_.reset(CreateWindowExW(
        WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
        win::registered_class(module, {.name = kMonitorClass, .style = CS_DBLCLKS}), L"", WS_POPUP,
        area.left, area.top, area.width, area.height, owner, nullptr, module, &binding_));
}

// The frames and the grid are declared after window_ and so are destroyed before it; a message
// during the window's destruction must not find them gone.
MonitorWindow::~MonitorWindow() {
    // The window's last messages no longer reach this object, which is going.
    binding_.unbind();
}

void MonitorWindow::show() {
    if (!window_) return;
    SetWindowPos(window_.get(), HWND_TOPMOST, area_.left, area_.top, area_.width, area_.height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT MonitorWindow::handle_message(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto pass_on = [](const std::function<void()>& handler) {
        if (handler) ui::Application::instance().guarded(handler);
    };
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint fills everything itself
        case WM_PAINT:
            paint();
            return 0;
        case WM_SETCURSOR:
            SetCursor(nullptr);
            return TRUE;
        case WM_MOUSEACTIVATE:
            // The click does not activate the window, but its button message still arrives and
            // reaches mouse_down.
            return MA_NOACTIVATE;
        case WM_MOUSEMOVE:
            if (input_.mouse_move) {
                // The client X is signed: with the area's left at -1920, a client X of 100 becomes
                // -1820.
                const int32_t x = virtual_x(area_, GET_X_LPARAM(l));
                ui::Application::instance().guarded([&] { input_.mouse_move(x); });
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            pass_on(input_.mouse_down);
            return 0;
        case WM_CHAR:
            pass_on(input_.key_press);
            return 0;
        // The message stops here, so the default handling does not destroy the window behind its
        // owner's back.
        case WM_CLOSE:
            pass_on(input_.close);
            return 0;
        case win::kDpiChangedMessage:
            return 0;  // the window keeps covering its monitor, whatever the scale
        default:
            break;
    }
    return win::WindowBinding::pass_on(window, message, w, l);
}

void MonitorWindow::paint() {
    ++paint_count_;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_.get(), &ps);
    RECT client;
    GetClientRect(window_.get(), &client);
    // Black goes down first, so an empty shown frame gives a black window.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!shown_frame_.empty())
        BitBlt(dc, 0, 0, shown_frame_.width(), shown_frame_.height(), shown_frame_.dc(), 0, 0,
               SRCCOPY);
    EndPaint(window_.get(), &ps);
}

}  // namespace quorvane
