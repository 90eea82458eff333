#pragma once
// The saver's window on a monitor other than the primary one: borderless, topmost, over
// the whole monitor at its own pixel size, never activated (the keyboard stays with the
// slideshow form on the primary monitor). It holds that monitor's next frame and the
// cell grid at its size, and passes the user's input on to the slideshow form's handlers.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "saver/monitors/monitor_layout.h"
#include "core/window_sync.h"
#include "platform/dib_surface.h"
#include "platform/win_handles.h"
#include "platform/window_binding.h"
#include "saver/transitions/cell_grid.h"

namespace quorvane {

struct MonitorInput {
    std::function<void(int32_t virtual_x)> mouse_move;  // X on the virtual screen
    std::function<void()> mouse_down;
    std::function<void()> key_press;
    std::function<void()> close;
};

class MonitorWindow {
public:
    // Made hidden and black; `cells` is the primary's grid, whose order it shares.
    MonitorWindow(const MonitorArea& area, HWND owner, const CellGrid& cells, MonitorInput input);
    ~MonitorWindow();
    MonitorWindow(const MonitorWindow&) = delete;
    MonitorWindow& operator=(const MonitorWindow&) = delete;

    const MonitorArea& area() const { return area_; }
    HWND handle() const { return window_.get(); }
    void show();

    // The next frame of this monitor, at its size.
    win::DibSurface& back_buffer() { return back_buffer_; }
    // The back buffer's frame is coming onto the monitor: from now on a repaint shows it,
    // as the form's image does on the primary monitor. A copy the system refuses leaves
    // nothing to show, and the repaint black.
    void hold_shown_frame() { (void)shown_frame_.assign(back_buffer_); }
    // The frame a repaint shows: a picture that moves is drawn here at each refresh.
    const win::DibSurface& shown_frame() const { return shown_frame_; }
    const CellGrid& cells() const { return cells_; }
    WindowSync& sync() { return sync_; }
    uint64_t paint_count() const { return paint_count_; }

private:
    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);
    void paint();

    MonitorArea area_;
    MonitorInput input_;
    // Made at WM_NCCREATE; ended before the window is destroyed.
    win::WindowBinding binding_{[this](HWND window, UINT message, WPARAM w, LPARAM l) {
        return handle_message(window, message, w, l);
    }};
    win::DestroyedWindow window_;
    win::DibSurface back_buffer_;
    win::DibSurface shown_frame_;
    CellGrid cells_;
    WindowSync sync_;
    uint64_t paint_count_ = 0;
};

}  // namespace quorvane
