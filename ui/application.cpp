#include "ui/application.h"

#include <exception>

#include "core/messages.h"
#include "core/scope_exit.h"
#include "platform/strings.h"
#include "platform/system.h"
#include "platform/window_class.h"
#include "ui/form.h"

namespace quorvane::ui {

namespace {
constexpr wchar_t kApplicationClass[] = L"QuorvaneApplication";

LRESULT CALLBACK application_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_CLOSE) {
        // Closing the program's window closes its main form, through the form's close
        // query like every other close.
        Application& app = Application::instance();
        if (Form* form = app.main_form()) app.guarded([form] { form->close(); });
        else app.terminate();
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}
}  // namespace

Application& Application::instance() {
    static Application application;
    return application;
}

void Application::initialize(HINSTANCE instance) {
    module_ = instance;
    const wchar_t* window_class = win::registered_class(
        instance, {.name = kApplicationClass,
                   .icon = LoadIconW(instance, MAKEINTRESOURCEW(1)),
                   .procedure = application_proc});
    // A zero-sized window that stands for the program in the taskbar; the forms are
    // owned by it.
    const int x = win::screen_width() / 2, y = win::screen_height() / 2;
    window_.reset(CreateWindowExW(0, window_class, win::widen(title_).c_str(),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0,
                                  0, nullptr, nullptr, instance, nullptr));
}

void Application::set_title(const std::string& title) {
    title_ = title;
    if (window_) SetWindowTextW(window_.get(), win::widen(title).c_str());
}

void Application::register_form(Form& form) {
    if (!main_form_) main_form_ = &form;
    forms_.push_back(&form);
}

Form* Application::form_of(HWND window) const {
    if (!window) return nullptr;
    for (Form* form : forms_)
        if (form->window_handle() == window) return form;
    return nullptr;
}

void Application::form_window_destroyed(Form& form) {
    if (main_form_ == &form) terminate();
}

void Application::form_destroyed(Form& form) {
    std::erase(forms_, &form);
    if (main_form_ == &form) {
        main_form_ = nullptr;
        terminate();
    }
}

bool Application::handle(MSG& message) {
    if (message.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    // Key preview: a form sees the characters typed into any of its controls first.
    if (message.message == WM_CHAR) {
        if (Form* form = Form::from_descendant(message.hwnd); form && form->key_preview() &&
                                                             message.hwnd != form->handle())
            form->preview_key(static_cast<wchar_t>(message.wParam));
    }
    if (Form* form = Form::from_descendant(message.hwnd);
        form && form->is_dialog_message(message))
        return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

void Application::run() {
    if (main_form_ && !terminated_) main_form_->show();
    MSG message;
    while (!terminated_) {
        if (frame_event_) {
            // Messages first, then a frame when its refresh has come; the wait returns for
            // either, so a frame never keeps input or the picture timer waiting.
            if (!handle_waiting()) break;
            if (terminated_ || !frame_event_) continue;
            const DWORD woke = MsgWaitForMultipleObjectsEx(1, &frame_event_, INFINITE, QS_ALLINPUT,
                                                           MWMO_INPUTAVAILABLE);
            if (woke == WAIT_OBJECT_0 && on_frame_ && !terminating_) guarded(on_frame_);
            continue;
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) break;
        handle(message);
    }
    terminated_ = true;
}

bool Application::handle_waiting() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return false;
        handle(message);
        if (terminated_) return true;
    }
    return true;
}

void Application::set_frame_wait(HANDLE event, std::function<void()> on_frame) {
    frame_event_ = event;
    on_frame_ = std::move(on_frame);
}

void Application::process_messages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Keep the request for the main loop, which ends on it.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        handle(message);
    }
}

void Application::terminate() {
    if (terminated_ || terminating_) return;
    terminating_ = true;
    PostQuitMessage(0);
}

void Application::show_error(const std::string& message) {
    // Ticks go on while the box waits for OK, inside its message loop. A fault that
    // recurs in them (a damaged photograph, once per cycle) would otherwise open a box,
    // and a message loop, inside the last one every cycle, until the stack ran out.
    if (showing_error_ || !error_box_enabled_) return;
    const auto showing = flag_for_scope(showing_error_);
    HWND owner = main_form_ && main_form_->handle_allocated() ? main_form_->handle() : window();
    MessageBoxW(owner, win::widen(error_box_text(message)).c_str(), win::widen(title_).c_str(),
                MB_OK | MB_ICONSTOP);
}

void Application::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        show_error(error.what());
    }
}

}  // namespace quorvane::ui
