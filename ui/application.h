#pragma once
// Our stand-in for the application object of a form toolkit: the title, the hidden
// application window that carries it, the message loop, and the error box.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win_handles.h"

namespace quorvane::ui {

class Form;

class Application {
public:
    static Application& instance();

    void initialize(HINSTANCE instance);
    HINSTANCE module() const { return module_; }
    void set_title(const std::string& title);
    const std::string& title() const { return title_; }
    HWND window() const { return window_.get(); }

    // The first form that calls this becomes the main form; closing it ends the loop.
    void register_form(Form& form);
    Form* main_form() const { return main_form_; }
    // The registered form whose window this is, if any.
    Form* form_of(HWND window) const;
    void form_destroyed(Form& form);
    // A form's window has been destroyed, by the program or from outside: for the main
    // form the program ends.
    void form_window_destroyed(Form& form);

    // Handles messages until terminate() is called.
    void run();
    // While an event is given, the loop also waits for it beside the messages and runs
    // `on_frame` (guarded) each time it is set, after the messages already waiting: the
    // frames of moving pictures. No event: the loop waits for messages alone, as ever.
    void set_frame_wait(HANDLE event, std::function<void()> on_frame);
    // Handles every pending message, then returns.
    void process_messages();
    // Asks the message loop to end. From this moment the program only winds down: an
    // effect stops at its next pump and nothing new is decoded or drawn.
    void terminate();
    bool terminating() const { return terminating_; }

    // The error box: the message (with the full-stop rule) under the title, stop icon, OK.
    // One at a time: an error met while a box waits for OK is not shown.
    void show_error(const std::string& message);
    // Off: errors are skipped without a box and the program goes on (a preview inside
    // another program's window).
    void set_error_box_enabled(bool enabled) { error_box_enabled_ = enabled; }
    // Runs an event handler; a platform error that escapes it is shown in the error box.
    void guarded(const std::function<void()>& handler);

private:
    Application() = default;
    bool handle(MSG& message);
    // Handles every message waiting; false at the loop's end (WM_QUIT).
    bool handle_waiting();

    HINSTANCE module_ = nullptr;
    std::string title_;
    win::DestroyedWindow window_;
    Form* main_form_ = nullptr;
    std::vector<Form*> forms_;
    bool terminated_ = false;
    bool terminating_ = false;
    bool showing_error_ = false;
    bool error_box_enabled_ = true;
    HANDLE frame_event_ = nullptr;
    std::function<void()> on_frame_;
};

// Creates a form the way the program's forms are made: its description (the
// constructor), the loaded steps of the form and its components, the creation handler
// (an error that escapes it is shown in the error box, and creation goes on), and, for
// a form stored as visible, its first showing. The first form made is the main form.
// The arguments go to the form's constructor.
template <typename FormType, typename... Arguments>
std::unique_ptr<FormType> create_form(bool visible, Arguments&&... arguments) {
    Application& app = Application::instance();
    auto form = std::make_unique<FormType>(std::forward<Arguments>(arguments)...);
    app.register_form(*form);
    form->run_loaded();
    app.guarded([&] { form->FormCreate(); });
    if (visible) form->show();
    return form;
}

}  // namespace quorvane::ui
