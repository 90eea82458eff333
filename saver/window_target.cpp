#include "saver/window_target.h"

#include <mmsystem.h>

#include "platform/system.h"
#include "ui/application.h"

namespace quorvane {

WindowTarget::WindowTarget(ui::Form& form, const win::DibSurface& back_buffer,
                           RandomGenerator& generator, WindowSync& sync)
    : WindowTarget(DrawnWindow{form.handle(), [&form] { return form.paint_count(); }, std::nullopt},
                   back_buffer, generator, sync) {}

WindowTarget::WindowTarget(DrawnWindow window, const win::DibSurface& back_buffer,
                           RandomGenerator& generator, WindowSync& sync)
    : window_(std::move(window)),
      window_dc_(window_.window),
      back_buffer_(back_buffer),
      generator_(generator),
      sync_(sync) {
    // What the window shows stays known from the last effect unless the window painted
    // itself since; none of it is known to show the new frame yet.
    sync_.note_outside_drawings(window_.paint_count());
    sync_.new_frame(back_buffer.view());
}

WindowTarget::~WindowTarget() {
    fine_sleeps(false);
    // The system may hold drawing back until the thread next waits (Wine keeps it in the
    // window's surface). After the effect comes the next photograph's decoding, and
    // after a close request the end of the program: without sending them now the
    // effect's last cells could show late or never.
    present();
}

int WindowTarget::width() const { return window_.size ? window_.size->cx : win::screen_width(); }
int WindowTarget::height() const {
    return window_.size ? window_.size->cy : win::screen_height();
}

void WindowTarget::copy(int x, int y, int w, int h, int sx, int sy) {
    sync_.note_outside_drawings(window_.paint_count());
    for (const CopyRect& r : sync_.plan(x, y, w, h, sx, sy)) {
        if (pending_.send_first(r)) present();
        BitBlt(window_dc_.get(), r.x, r.y, r.w, r.h, back_buffer_.dc(), r.sx, r.sy, SRCCOPY);
        pending_.add(r);
    }
}

void WindowTarget::present() {
    win::present_drawing();
    pending_.clear();
}

void WindowTarget::pump() {
    // Looking for messages waits, which also sends the step's drawing to the display.
    pending_.clear();
    GdiFlush();
    ui::Application& app = ui::Application::instance();
    app.process_messages();
    if (app.terminating()) throw TransitionStopped{};
}

void WindowTarget::fine_sleeps(bool on) {
    if (on == fine_) return;
    fine_ = on;
    if (on) timeBeginPeriod(1);
    else timeEndPeriod(1);
}

void WindowTarget::sleep(int ms) {
    GdiFlush();
    Sleep(static_cast<DWORD>(ms));
}

int32_t WindowTarget::random(int32_t n) { return generator_.random(n); }

}  // namespace quorvane
