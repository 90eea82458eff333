#pragma once
// Every monitor besides the primary one, for the full-screen saver: a window on each, in
// the layout's order, each showing the slideshow at its own pixel size, its transitions
// in step with the primary monitor's. When the system says the monitors changed, the
// windows follow: at once, or after the effect that is drawing on them.
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "core/background_composition.h"
#include "core/frame.h"
#include "core/frame_source.h"
#include "core/moving_picture.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/stretch.h"
#include "saver/monitor_window.h"
#include "saver/transitions/cell_grid.h"
#include "saver/transitions/transition_target.h"

namespace quorvane {

class OtherMonitors {
public:
    using Listing = std::function<std::vector<ListedMonitor>()>;
    // The windows pass the user's input on; `listing` tells which monitors there are
    // (the system's list unless a test gives its own).
    explicit OtherMonitors(MonitorInput input, Listing listing = {});

    // A window, black and hidden, on every monitor but the primary one, once.
    void cover(HWND owner, const CellGrid& cells);
    void show();
    // Every window goes (before the form's own window does).
    void close();
    const std::vector<std::unique_ptr<MonitorWindow>>& windows() const { return windows_; }

    // The system said that the monitors changed. Outside an effect the windows follow
    // now: kept where a monitor stayed as it was, new ones shown black, gone ones closed;
    // the new ones are returned, to be given a frame. During an effect nothing changes
    // until after it (follow_pending).
    std::vector<MonitorWindow*> follow(HWND owner, const CellGrid& cells);
    bool follow_pending() const { return changed_; }

    // The picture, of the given true size, placed and composed into each window's next
    // frame at that monitor's size (into the given windows only, when they are given).
    void compose(const FrameView& picture, int width, int height, const Settings& settings,
                 AreaStretcher& stretcher, const std::vector<MonitorWindow*>& only = {});
    // A picture of its own for each window, in the windows' order, placed and composed at
    // that monitor's size beside the show, on a thread of its own. Everything here that
    // touches the windows' frames waits until that is done.
    void compose_each_later(std::vector<MonitorPicture> pictures, const Settings& settings);
    // Pan and zoom. The picture's first frame of motion composed into each window's next
    // frame, as compose does for a still one, and staged in `motions` as screen n + 1 for
    // window n, with the motion `motion_for` gives for it.
    void compose_moving(const FrameView& picture, int width, int height, const Settings& settings,
                        AreaStretcher& stretcher, const std::function<Motion()>& motion_for,
                        PictureMotions& motions);
    // The same for a picture of its own for each window, each with a motion of its own.
    void compose_each_moving(std::vector<MonitorPicture> pictures, const Settings& settings,
                             AreaStretcher& stretcher, const std::function<Motion()>& motion_for,
                             PictureMotions& motions);
    // Each window's frame of motion at that time, composed into the frame it shows beside
    // the show's thread (which draws the primary's meanwhile)...
    void draw_motion_later(PictureMotions& motions, std::chrono::nanoseconds elapsed);
    // ...and, once composed, copied onto each monitor.
    void present_motion(PictureMotions& motions);

    // Each window's next frame is coming onto its monitor: a repaint shows it from now on.
    void hold_shown_frames();
    // Runs the effect of that kind on the primary monitor's target and, in step with it,
    // on every other monitor at its own size.
    void run_transition(int kind, TransitionTarget& primary, const CellGrid& cells,
                        RandomGenerator& generator);

private:
    std::unique_ptr<MonitorWindow> make_window(const MonitorArea& area, HWND owner,
                                               const CellGrid& cells);

    MonitorInput input_;
    Listing listing_;
    std::vector<std::unique_ptr<MonitorWindow>> windows_;
    bool covered_ = false;
    bool in_transition_ = false;
    bool changed_ = false;  // the monitors changed during an effect
    // Goes first, the windows after it: their frames may be being composed.
    BackgroundComposition composition_;
};

}  // namespace quorvane
