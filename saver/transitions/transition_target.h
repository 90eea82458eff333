#pragma once
// What a transition effect sees of the world: the screen's size, one copy operation from
// the back buffer onto the window, a message pump, a sleep and the random generator.
// Effects know nothing of windows; the Win32 form and the tests' in-memory screen both
// implement this.
#include <cstdint>

namespace quorvane {

class TransitionTarget {
public:
    virtual ~TransitionTarget() = default;
    virtual int width() const = 0;   // the screen's width in pixels, read at each use
    virtual int height() const = 0;  // the screen's height in pixels
    // Copies the back buffer's rectangle at (sx, sy), w x h, onto the window at (x, y).
    // Any rectangle is allowed: negative, reaching past either surface, or empty.
    virtual void copy(int x, int y, int w, int h, int sx, int sy) = 0;
    void copy(int x, int y, int w, int h) { copy(x, y, w, h, x, y); }
    // Handles every pending message. When the program is ending it throws
    // TransitionStopped, and the effect stops where it is.
    virtual void pump() = 0;
    virtual void sleep(int ms) = 0;       // pause the thread
    virtual int32_t random(int32_t n) = 0;  // uniform in 0..n-1
    // The effect's pauses are short (1 to 15 ms): the system is asked for its finest
    // sleeps before an effect's first step (true) and gives them back after its last
    // (false), and never otherwise, since they cost power.
    virtual void fine_sleeps(bool on) { (void)on; }
};

// What a target's pump throws once the program is ending.
struct TransitionStopped {};

}  // namespace quorvane
