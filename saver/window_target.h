#pragma once
// The transitions' target on Windows: copies go from the back buffer's DC onto the
// form's window DC (GDI clips them), the pump runs the message loop's handlers, and
// the sleep is the system's.
#include <windows.h>

#include "core/random.h"
#include "platform/dib_surface.h"
#include "platform/win_handles.h"
#include "saver/transitions/transition_target.h"

namespace quorvane {

class WindowTarget : public TransitionTarget {
public:
    WindowTarget(HWND window, const win::DibSurface& back_buffer, RandomGenerator& generator);

    int width() const override;
    int height() const override;
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override;
    void pump() override;
    void sleep(int ms) override;
    int32_t random(int32_t n) override;

private:
    win::WindowDC window_dc_;
    const win::DibSurface& back_buffer_;
    RandomGenerator& generator_;
};

}  // namespace quorvane
