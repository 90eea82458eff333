#pragma once
// The work the show's start needs, begun at the program's first moment and owned until
// the creation step has taken what it needs: the opening photographs decoding on a
// worker while the windows are made, and for the full-screen saver the first back
// buffer, made by the same worker between the two photographs (a screen-sized bitmap's
// first touch is slow, and the window's creation need not wait for it). The second
// photograph is checked at an eighth of its size before it is decoded, so the first
// frame can show once that one is known to be sound. The same worker reads the primary
// monitor's colour profile there, which the first frame is converted for. When it goes,
// whatever it still holds or would still decode goes with it.
#include <optional>
#include <string>

#include "core/colour_space.h"
#include "core/frame.h"
#include "core/photo_prefetch.h"
#include "platform/dib_surface.h"

namespace quorvane {

class OpeningWork {
public:
    // The first back buffer is made only when asked for (the full-screen saver).
    explicit OpeningWork(bool make_back_buffer);
    ~OpeningWork();
    OpeningWork(const OpeningWork&) = delete;
    OpeningWork& operator=(const OpeningWork&) = delete;

    // The decodings suit this display: they are made for true colour, and a display of
    // 256 colours gets its own palette from a decoding of its own.
    bool serves_display() const;
    // The first back buffer, black and touched once, waiting for it; empty when none was
    // asked for or the system refused it.
    win::DibSurface take_back_buffer();
    // The primary monitor's colour space, waiting for it; nothing when the work was
    // discarded before it read it (then the show reads it itself).
    std::optional<ColourSpace> primary_colour();
    // The named photograph's pixels, waiting for them; nothing when this work does not
    // have them (then the show decodes it itself). A decoding that failed throws here.
    std::optional<Frame> take(const std::string& name);
    // Whether the named photograph is known to decode, waiting for its check.
    bool known_sound(const std::string& name);
    // The photographs go now (the user's own are shown instead), and the worker decodes
    // no more; nothing waits for it here.
    void discard_photographs() { prefetch_.discard(); }

private:
    // Declared before the prefetch: its worker writes the bitmap until it has ended.
    win::DibSurface back_buffer_;
    std::optional<ColourSpace> primary_colour_;
    PhotoPrefetch prefetch_;
};

}  // namespace quorvane
