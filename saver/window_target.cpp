#include "saver/window_target.h"

#include "platform/system.h"
#include "ui/application.h"

namespace quorvane {

WindowTarget::WindowTarget(HWND window, const win::DibSurface& back_buffer,
                           RandomGenerator& generator)
    : window_dc_(window), back_buffer_(back_buffer), generator_(generator) {}

int WindowTarget::width() const { return win::screen_width(); }
int WindowTarget::height() const { return win::screen_height(); }

void WindowTarget::copy(int x, int y, int w, int h, int sx, int sy) {
    if (w <= 0 || h <= 0) return;
    BitBlt(window_dc_.get(), x, y, w, h, back_buffer_.dc(), sx, sy, SRCCOPY);
}

void WindowTarget::pump() {
    GdiFlush();
    ui::Application::instance().process_messages();
}

void WindowTarget::sleep(int ms) {
    GdiFlush();
    Sleep(static_cast<DWORD>(ms));
}

int32_t WindowTarget::random(int32_t n) { return generator_.random(n); }

}  // namespace quorvane
