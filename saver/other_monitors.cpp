/*
 * Keeps a list of windows built from the arranged monitor listing and feeds them frames. The
 * compose methods fill the back buffers, run_transition brings these onto the monitors, and
 * between effects draw_motion_later and present_motion take turns on the shown frames. Some of
 * that composing runs on another thread through one shared composition, so whatever reads, draws
 * or replaces the windows' frames calls finish() on it first. A change of monitors during an
 * effect is only noted, and the caller has to call follow again afterwards.
 */
#include "saver/other_monitors.h"

#include <algorithm>

#include "core/compose.h"
#include "core/placement.h"
#include "core/scope_exit.h"
#include "saver/fiber_follower.h"
#include "saver/system_monitors.h"
#include "saver/transitions/lockstep.h"
#include "saver/transitions/transitions.h"
#include "saver/window_target.h"

namespace quorvane {

OtherMonitors::OtherMonitors(MonitorInput input, Listing listing)
    : input_(std::move(input)),
      listing_(listing ? std::move(listing) : Listing(&win::system_monitors)) {}

std::unique_ptr<MonitorWindow> OtherMonitors::make_window(const MonitorArea& area, HWND owner,
                                                          const CellGrid& cells) {
    return std::make_unique<MonitorWindow>(area, owner, cells, input_);
}

void OtherMonitors::cover(HWND owner, const CellGrid& cells) {
    composition_.finish();
    if (covered_) return;
    covered_ = true;
    for (const MonitorArea& area : arrange_monitors(listing_()).others)
        windows_.push_back(make_window(area, owner, cells));
}

void OtherMonitors::close() {
    // Jobs still running hold views of the windows' frames, so they must end before the windows
    // are destroyed.
    composition_.finish();
    windows_.clear();
}

void OtherMonitors::show() {
    for (auto& window : windows_) window->show();
}

std::vector<MonitorWindow*> OtherMonitors::follow(HWND owner, const CellGrid& cells) {
    // Set before the test, so that a call during an effect returns with the flag still up and
    // follow_pending() reports it; only a call that gets past the test takes it down.
    changed_ = true;
    if (in_transition_) return {};
    changed_ = false;
    composition_.finish();
    // Following counts as covering: a later cover() would otherwise add a second window on each
    // monitor.
    covered_ = true;

    const MonitorLayout layout = arrange_monitors(listing_());
    std::vector<MonitorArea> old_areas;
    for (auto& window : windows_) old_areas.push_back(window->area());
    // One entry for each new area, holding an index into the old list. With old windows A, B and
    // new areas B, C it is {1, nothing}: B's window moves to place 0, C gets a new one at place 1,
    // and A's is left behind.
    const auto matches = match_monitors(old_areas, layout.others);

    std::vector<std::unique_ptr<MonitorWindow>> windows;
    std::vector<MonitorWindow*> fresh;
    for (size_t n = 0; n < layout.others.size(); ++n) {
        if (matches[n]) {
            // An old window is matched at most once, so the pointer moved from here is not used
            // again.
            windows.push_back(std::move(windows_[*matches[n]]));
        } else {
            windows.push_back(make_window(layout.others[n], owner, cells));
            fresh.push_back(windows.back().get());
        }
    }
    // The windows of monitors that are gone go with the old list.
    windows_ = std::move(windows);
    for (MonitorWindow* window : fresh) window->show();
    // These plain pointers stay good while the list owns the windows, that is until a later follow
    // drops one or close() is called.
    return fresh;
}

namespace {
// Where a picture of that true size goes on the monitor, by the user's settings.
Placement placed_on(const MonitorArea& area, int width, int height, const Settings& settings) {
    // The placement comes from the true size passed in, not from the size of the pixels at hand.
    return place_picture({width, height, area.width, area.height, settings.scale, settings.enlarge});
}
}  // namespace

void OtherMonitors::compose(const FrameView& picture, int width, int height,
                            const Settings& settings, AreaStretcher& stretcher,
                            const std::vector<MonitorWindow*>& only) {
    composition_.finish();
    for (auto& window : windows_) {
        // An empty list means every window, so an empty result of follow, handed on as it is,
        // composes into all of them.
        if (!only.empty() && std::find(only.begin(), only.end(), window.get()) == only.end())
            continue;
        compose_frame(window->back_buffer().view(), picture,
                      placed_on(window->area(), width, height, settings), stretcher);
    }
}

void OtherMonitors::compose_each_later(std::vector<MonitorPicture> pictures, const Settings& settings) {
    composition_.finish();
    std::vector<BackgroundComposition::Job> jobs;
    // Stops at the shorter of the two lists: with three windows and two pictures, the third
    // window's back buffer keeps what it had.
    for (size_t n = 0; n < windows_.size() && n < pictures.size(); ++n) {
        MonitorPicture& picture = pictures[n];
        // The job takes over `keep`, which holds the pixels alive after this method has returned;
        // the placement is worked out now, so the settings are not needed later.
        jobs.push_back({windows_[n]->back_buffer().view(), picture.pixels,
                        placed_on(windows_[n]->area(), picture.width, picture.height, settings),
                        std::move(picture.keep)});
    }
    composition_.start(std::move(jobs));
}

void OtherMonitors::compose_moving(const FrameView& picture, int width, int height,
                                   const Settings& settings, AreaStretcher& stretcher,
                                   const std::function<Motion()>& motion_for,
                                   PictureMotions& motions) {
    composition_.finish();
    for (size_t n = 0; n < windows_.size(); ++n) {
        // motion_for is called once for each window, so each gets a motion of its own even though
        // the picture is the same.
        MovingPicture moving = moving_copy(
            picture, placed_on(windows_[n]->area(), width, height, settings), motion_for());
        moving.draw(windows_[n]->back_buffer().view(), {}, stretcher);
        motions.stage(n + 1, std::move(moving));
    }
}

void OtherMonitors::compose_each_moving(std::vector<MonitorPicture> pictures,
                                        const Settings& settings, AreaStretcher& stretcher,
                                        const std::function<Motion()>& motion_for,
                                        PictureMotions& motions) {
    composition_.finish();
    for (size_t n = 0; n < windows_.size() && n < pictures.size(); ++n) {
        MonitorPicture& picture = pictures[n];
        MovingPicture moving = moving_copy(
            picture.pixels, placed_on(windows_[n]->area(), picture.width, picture.height, settings),
            motion_for());
        picture.keep.reset();  // the copy is the motion's own
        moving.draw(windows_[n]->back_buffer().view(), {}, stretcher);
        motions.stage(n + 1, std::move(moving));
    }
}

void OtherMonitors::draw_motion_later(PictureMotions& motions, std::chrono::nanoseconds elapsed) {
    composition_.finish();
    std::vector<BackgroundComposition::Job> jobs;
    for (size_t n = 0; n < windows_.size(); ++n) {
        // The job gets no owner for these pixels (its keep is null), so the caller must leave the
        // current motions in place until the composition has finished.
        MovingPicture* moving = motions.current(n + 1);
        const win::DibSurface& shown = windows_[n]->shown_frame();
        if (!moving || shown.empty()) continue;
        jobs.push_back({shown.view(), moving->pixels.view(), moving->placement, nullptr,
                        moving->view(elapsed)});
    }
    if (!jobs.empty()) composition_.start(std::move(jobs));
}

void OtherMonitors::present_motion(PictureMotions& motions) {
    // Waits for the frames draw_motion_later began, so that no half-composed one is copied.
    composition_.finish();
    for (size_t n = 0; n < windows_.size(); ++n) {
        MonitorWindow& m = *windows_[n];
        const MovingPicture* moving = motions.current(n + 1);
        if (!moving || m.shown_frame().empty()) continue;
        const Placement& p = moving->placement;
        const win::ReleasedWindowDC dc(m.handle());
        // Only the placed rectangle is copied, at the same position in both. A picture 1600 wide
        // placed at 160 on a monitor 1920 wide changes columns 160 to 1759 and leaves the borders
        // alone.
        BitBlt(dc.get(), p.PlacedLeft, p.PlacedTop, p.PlacedWidth, p.PlacedHeight,
               m.shown_frame().dc(), p.PlacedLeft, p.PlacedTop, SRCCOPY);
        // What the window shows is no longer what the last effect left there.
        m.sync().forget();
    }
}

void OtherMonitors::hold_shown_frames() {
    // A frame still being composed must be complete before a repaint may show it.
    composition_.finish();
    for (auto& window : windows_) window->hold_shown_frame();
}

void OtherMonitors::run_transition(int kind, TransitionTarget& primary, const CellGrid& cells,
                                   RandomGenerator& generator) {
    composition_.finish();
    in_transition_ = true;
    // Lowered on every way out, an exception included; a flag left up would make each later follow
    // return without doing anything.
    const ScopeExit effect_ended([this] { in_transition_ = false; });
    // The qualified name is needed: inside this class the plain one finds this method, not the
    // free function.
    if (windows_.empty()) return quorvane::run_transition(kind, primary, cells);
    // Every other monitor runs the same kind at its own size, in step with this one.
    ThreadAsFiber fibers;
    // Destroyed in reverse order: the followers go before the targets they draw on, and the thread
    // stops being a fiber last.
    std::vector<std::unique_ptr<WindowTarget>> targets;
    std::vector<std::unique_ptr<FiberFollower>> followers;
    std::vector<FollowerPace> paces;
    for (auto& window : windows_) {
        // Refers to the window itself, not to the loop's variable, so the paint counter below may
        // keep it; the window stays in the list because follow changes nothing while
        // in_transition_ is up.
        MonitorWindow& m = *window;
        const SIZE size{m.area().width, m.area().height};
        targets.push_back(std::make_unique<WindowTarget>(
            DrawnWindow{m.handle(), [&m] { return m.paint_count(); }, size}, m.back_buffer(),
            generator, m.sync()));
        followers.push_back(std::make_unique<FiberFollower>(kind, *targets.back(), m.cells()));
        // Counted with this monitor's own size and cells, since the same kind may take a different
        // number of pumps here than on the primary.
        paces.push_back({followers.back().get(), count_pumps(kind, size.cx, size.cy, m.cells())});
    }
    run_in_lockstep(kind, primary, cells, paces);
}

}  // namespace quorvane
