#pragma once
// The transitions' target on Windows: copies go from the back buffer's DC onto the
// form's window DC (GDI clips them), the pump runs the message loop's handlers, and
// the sleep is the system's. Copies leave out what would not change the window (see
// WindowSync), as long as the form has not painted itself over what they drew, and what
// they draw far apart reaches the display in separate uploads (see PendingUpload).
#include <windows.h>

#include <functional>
#include <optional>

#include "core/pending_upload.h"
#include "core/random.h"
#include "core/window_sync.h"
#include "platform/dib_surface.h"
#include "platform/win_handles.h"
#include "saver/transitions/transition_target.h"
#include "ui/form.h"

namespace quorvane {

// What the target draws on: a window, how many times it has painted itself, and its
// size, or none to read the screen's size at each use (the slideshow form's rule).
struct DrawnWindow {
    HWND window;
    std::function<uint64_t()> paint_count;
    std::optional<SIZE> size;
};

class WindowTarget : public TransitionTarget {
public:
    WindowTarget(ui::Form& form, const win::DibSurface& back_buffer, RandomGenerator& generator,
                 WindowSync& sync);
    WindowTarget(DrawnWindow window, const win::DibSurface& back_buffer,
                 RandomGenerator& generator, WindowSync& sync);
    // The effect's last copies reach the screen before anything else runs.
    ~WindowTarget() override;
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    int width() const override;
    int height() const override;
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override;
    // Throws TransitionStopped once a close has been granted (or the window has gone):
    // the program ends at once instead of after the effect.
    void pump() override;
    void sleep(int ms) override;
    int32_t random(int32_t n) override;
    // The system's timer resolution at 1 ms: with its default tick (15.6 ms on Windows)
    // every Sleep(1) of an effect would last a whole tick.
    void fine_sleeps(bool on) override;

private:
    // Sends what was drawn since the last time to the display.
    void present();

    DrawnWindow window_;
    win::ReleasedWindowDC window_dc_;
    const win::DibSurface& back_buffer_;
    RandomGenerator& generator_;
    WindowSync& sync_;
    PendingUpload pending_;
    bool fine_ = false;
};

}  // namespace quorvane
