#pragma once
// The slideshow form: the screen saver's window. It owns the picture timer, the image
// that shows the first frame, the settings panel and the host component, and keeps the
// design's handlers and the order of a tick: one transition brings the back buffer onto
// the window, then the next frame is composed into it. Its parts do the rest: where a
// frame comes from (the frame sources), the other monitors, and the opening work.
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "ScreenSaver/screen_saver.h"
#include "core/colour_conversion.h"
#include "core/command_line.h"
#include "core/frame_source.h"
#include "core/moving_picture.h"
#include "core/number_fields.h"
#include "core/settings.h"
#include "platform/display_colour.h"
#include "core/show_keys.h"
#include "core/show_steps.h"
#include "saver/builtin_photos.h"
#include "saver/frame_pacer.h"
#include "saver/opening_work.h"
#include "saver/other_monitors.h"
#include "saver/own_photo_source.h"
#include "saver/slideshow_state.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/panel.h"
#include "ui/timer.h"

namespace quorvane {

class TForm1 : public ui::Form {
public:
    // Reads the form's description: properties, components, bound events. The command
    // line is the one read at entry; the form and its host component keep a copy. The
    // opening work, when there is one, serves the creation step and goes at its end.
    TForm1(const CommandLine& command_line, std::unique_ptr<OpeningWork> opening);
    ~TForm1() override;

    // Creates the form as the application's main form: description, loaded steps,
    // creation step (its error shown in the error box), first showing.
    static std::unique_ptr<TForm1> create(const CommandLine& command_line,
                                          std::unique_ptr<OpeningWork> opening);

    // The design's handlers and steps, under its names.
    void FormCreate();
    void FormDestroy();
    void Timer1Timer();
    // One effect brought onto every monitor, with the timer paused meanwhile.
    void DoTransition(int kind);
    // The picture, of the given true size (its pixels may be fewer: a reduced decoding),
    // placed, scaled and centred on black in the back buffer and every other monitor's
    // next frame; in preview mode every frame but the first shrunk into the corner.
    void positie_plaatje(const FrameView& picture, int width, int height);

    // The settings panel (settings_panel.cpp, own_photographs.cpp).
    void Panel2Enter();
    void Button1Click();
    void UpDown1Click();
    void UpDown2Click();
    void CheckBox1MouseUp();
    void Edit1Click();
    void Edit2Click();
    void Button2Click();

    // Pan and zoom: the pictures' motion holds (a paused show) and goes on from where it
    // held; each may be called any number of times, in any order. A picture that comes
    // while the motion holds starts held.
    void pause_motion();
    void resume_motion();

    // Exit on user activity.
    void FormKeyPress();
    void FormMouseMove(int x);
    void FormMouseDown();
    void Image1MouseDown();
    bool FormCloseQuery();

    ui::Image Image1{"Image1"};
    ui::Panel Panel2{"Panel2", {80, 208, 233, 282}};
    ui::Label Label2{"Label2", {16, 16, 66, 16}, "INTERVAL", 13};
    ui::Label Label1{"Label1", {152, 16, 66, 16}, "SECONDS", 13};
    ui::Label Label3{"Label3", {16, 60, 43, 16}, "SCALE", 13};
    ui::Label Label4{"Label4", {152, 58, 15, 24}, "%", 19};
    // The number fields and their arrows start at the settings' defaults and move within
    // their ranges.
    ui::UpDown UpDown1{"UpDown1", {88, 8, 17, 28}, 1, kInterval.lowest, kInterval.highest, 1,
                       kInterval.default_value};
    ui::Edit Edit1{"Edit1", {112, 8, 33, 28}, 2, decimal(kInterval.default_value), 16};
    ui::UpDown UpDown2{"UpDown2", {88, 56, 17, 28}, 4, kScale.lowest, kScale.highest, 10,
                       kScale.default_value};
    ui::Edit Edit2{"Edit2", {112, 56, 33, 28}, 3, decimal(kScale.default_value), 16};
    ui::CheckBox CheckBox1{"CheckBox1", {17, 96, 120, 17}, 5, "Fit to Screen", 16};
    // Each photograph moves slowly while it is shown. Right after "Fit to Screen" in the
    // tab order, as it sits below it: the panel keeps the order of controls that share one.
    ui::CheckBox CheckBox4{"CheckBox4", {17, 115, 120, 17}, 5, "Pan and zoom", 16};
    // Own photographs, below the rest and after it in the Tab order; each grows (and moves
    // what is below it down) should its text need more room in the system's fonts. "Done"
    // ends the dialog below them, and stays first in the Tab order.
    ui::CheckBox CheckBox2{"CheckBox2", {17, 148, 206, 22}, 6, "Use my own photographs", 16};
    ui::Button Button2{"Button2", {16, 176, 100, 25}, 7, "&Photographs...", 11};
    ui::Button Button1{"Button1", {80, 217, 75, 25}, 0, "Done", 11};
    ui::Timer Timer1{"Timer1"};
    std::unique_ptr<TScreenSaver> screensaver1;

protected:
    void on_key_press(wchar_t key) override;
    void on_mouse_move(ui::Component& sender, int x, int y) override;
    void on_mouse_down(ui::Component& sender, ui::MouseButton button, int x, int y) override;
    bool on_close_query() override;
    bool is_dialog_message(MSG& message) override;
    std::optional<LRESULT> on_message(UINT message, WPARAM w, LPARAM l) override;

private:
    // The creation step's steps, in their order.
    void read_settings();
    void make_frames();
    void cover_other_monitors();
    // The built-in photographs are converted for monitors that do not show sRGB.
    void match_display_colours();
    void start_own_photos();
    void show_first_photograph();
    void prepare_second_photograph();
    // The user's photographs have news (a picture ready, or nothing to show for now):
    // while the show waits for its first frame from them, that frame comes now.
    void show_own_frame_when_ready();

    // The monitors as pictures are made for them: each one's size and colour space, the
    // primary's first, and the run's conversions.
    void describe_monitors(ShowTarget& target);
    // Composes the next frame into the back buffer: the next of the user's photographs
    // when one is ready by the deadline, else the built-in one of this place in the cycle.
    void prepare_frame(std::chrono::steady_clock::time_point own_deadline);
    // What a frame source hands its picture to: positie_plaatje.
    Compose composition();
    // The picture placed and composed into the back buffer alone (in preview mode shrunk
    // into the corner), as positie_plaatje does for the primary monitor; with pan and
    // zoom, its first frame of motion, and the picture staged to move (pan_zoom.cpp).
    void place_on_primary(const FrameView& picture, int width, int height,
                          const std::optional<Motion>& motion);
    // Pan and zoom (pan_zoom.cpp): whether pictures move in this run (the setting, in the
    // show or its preview), and the motion of the next picture, still while saving power.
    bool pan_zoom_asked() const;
    Motion next_motion();
    // The picture's first frame of motion into the back buffer, and the picture staged.
    void compose_moving_on_primary(const FrameView& picture, const Motion& motion);
    // The transition has brought the staged pictures in: their motion starts now (only
    // when it drew them: otherwise nothing moves until the next).
    void begin_motion(bool brought_in);
    // Before a tick's transition: the picture shown lets go, and the next one is composed
    // and staged, unless one is staged already (the user's first).
    void prepare_moving_frame();
    // At each refresh: every monitor's frame of motion, onto its monitor.
    void draw_motion_frame();
    // The pacer runs while something moves and the motion does not hold.
    void follow_motion();
    // What a frame source hands a picture of its own for each monitor to: the primary's
    // composed here, the other monitors' beside the show while it waits for its next tick.
    void compose_each(std::vector<MonitorPicture> pictures);
    // Before an effect, for a screen whose size has changed since the last placement.
    void follow_screen_size();
    // The system said the monitors changed: the other monitors' windows follow, and a new
    // one gets the frame the back buffer holds.
    void follow_monitors();
    // Image1 takes the frame that is on the screen (or coming onto it), for repaints.
    void hold_in_image(const win::DibSurface& frame);
    // Another program took the foreground from the full-screen saver.
    void close_when_deactivated();
    // The keys that move through the full-screen show (form1_steps.cpp): whether the key
    // was one of them, taken; a step back or forward through the photographs shown; the
    // show held on its photograph or let go; a step whose photograph was not ready yet,
    // taken once it is.
    bool take_show_key(WPARAM virtual_key);
    void take_step(StepDirection direction);
    void step_once(StepDirection direction);
    // The steps asked for, in turn, while no effect runs and no step waits.
    void take_asked_steps();
    void set_held(bool held);
    void take_awaited_step();
    // A tick that moves the show on: the cycle, then its work (advance_show): the effect,
    // the next frame.
    void tick_show();
    void advance_show();
    // The settings dialog (settings_panel.cpp, own_photographs.cpp).
    void load_settings_into_dialog();
    void store_settings_and_close();
    void show_interval_of_arrows();
    void show_scale_of_arrows();
    void hold_scale_when_fitted();
    void empty_field(ui::Edit& field);
    // "Photographs...": the folders, the rating, this day and a photograph of its own on
    // each monitor, chosen in a dialog of their own and kept until "Done" stores them.
    void choose_photographs();
    void arrange_own_photo_controls();

    const CommandLine command_line_;
    SlideshowState state_;
    std::unique_ptr<OpeningWork> opening_;  // during the creation step only
    // Each monitor's colour space, and the conversions of the user's own photographs into
    // them, for the run.
    win::DisplayColours display_colours_;
    std::shared_ptr<ColourConversions> colour_conversions_ = std::make_shared<ColourConversions>();
    BuiltInPhotos builtin_photos_;
    FrameChooser frames_{builtin_photos_};
    OwnPhotoSource* own_photos_ = nullptr;  // in frames_, while it is there
    bool awaiting_own_frame_ = false;       // the window shows black until its first one
    OtherMonitors other_monitors_;
    // Pan and zoom: what moves on each monitor, and the refreshes it is drawn at (made at
    // the first picture that moves).
    PictureMotions motions_;
    std::unique_ptr<FramePacer> pacer_;
    bool closing_ = false;  // the close query is running (a password dialog may be up)
    // The steps through the photographs shown, and the show held by Pause.
    ShowSteps steps_;
    bool held_ = false;
    bool in_effect_ = false;                     // DoTransition runs (its pumps take keys)
    std::deque<StepDirection> asked_steps_;      // pressed, not taken yet
    std::optional<StepDirection> awaited_step_;  // its photograph is being made ready
};

}  // namespace quorvane
