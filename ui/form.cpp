#include "ui/form.h"

#include <windowsx.h>

#include <algorithm>

#include "core/centring.h"
#include "platform/dpi.h"
#include "platform/system.h"
#include "platform/window_class.h"
#include "platform/strings.h"
#include "ui/application.h"
#include "ui/image.h"
#include "ui/panel.h"

namespace quorvane::ui {

namespace {
constexpr wchar_t kFormClass[] = L"QuorvaneForm";
}  // namespace

Form::Form(std::string name) : Component(std::move(name)), dpi_(win::system_dpi()) {
    background_.reset(CreateSolidBrush(colour_));
}

Form::~Form() {
    destroy_handle();
    Application::instance().form_destroyed(*this);
}

Form* Form::from_descendant(HWND window) {
    for (HWND w = window; w; w = GetParent(w))
        if (Form* form = Application::instance().form_of(w)) return form;
    return nullptr;
}

DWORD Form::style() const {
    DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (border_style_) {
        case BorderStyle::None: style |= WS_POPUP; break;
        case BorderStyle::Single: style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; break;
        case BorderStyle::Dialog: style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME; break;
    }
    return style;
}

DWORD Form::ex_style() const {
    DWORD ex = 0;
    if (border_style_ == BorderStyle::Dialog) ex |= WS_EX_DLGMODALFRAME;
    if (form_style_ == FormStyle::StayOnTop) ex |= WS_EX_TOPMOST;
    return ex;
}

SIZE Form::frame_size() const {
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, style(), FALSE, ex_style());
    return {r.right - r.left, r.bottom - r.top};
}

HWND Form::handle() {
    if (window_ || window_gone_) return window_.get();
    Application& app = Application::instance();
    const wchar_t* window_class =
        win::registered_class(app.module(), {.name = kFormClass,
                                             .style = CS_DBLCLKS,
                                             .cursor = LoadCursorW(nullptr, IDC_ARROW),
                                             .icon = LoadIconW(app.module(), MAKEINTRESOURCEW(1))});
    window_.reset(CreateWindowExW(ex_style(), window_class, win::widen(caption_).c_str(), style(),
                                  left_, top_, width_, height_, owner_ ? owner_ : app.window(), nullptr,
                                  app.module(), &binding_));
    return window_.get();
}

void Form::destroy_handle() {
    if (!window_) return;
    // The window's last messages no longer reach the form that destroys it.
    binding_.unbind();
    window_gone_ = true;
    window_.reset();
}

void Form::run_loaded() {
    loaded();
    for (Component* component : components_) component->loaded();
}

void Form::show() {
    if (never_shown_) return;
    HWND window = handle();
    if (!shown_once_) {
        shown_once_ = true;
        const bool centred = position_ == Position::ScreenCenter && window_state_ == WindowState::Normal;
        if (centred) centre();
        // A dialog opens at the scale of the monitor it appears on: its client area and
        // contents grow or shrink by that monitor's dots per inch over the ones they
        // were laid out for, and it stays centred where it was.
        const int dpi = win::window_dpi(window);
        if (dpi != dpi_ && border_style_ != BorderStyle::None && !embedded()) {
            const int cw = MulDiv(client_width(), dpi, dpi_), ch = MulDiv(client_height(), dpi, dpi_);
            set_dpi(dpi);
            const SIZE frame = frame_size();
            width_ = cw + frame.cx;
            height_ = ch + frame.cy;
            if (centred) centre();
            apply_bounds();
        }
    }
    if (embedded()) {
        ShowWindow(window, SW_SHOWNA);
        return;
    }
    if (window_state_ == WindowState::Maximized) {
        // Not every window manager maximizes a borderless window over the whole screen:
        // place it there ourselves, before and after.
        const bool cover_screen = border_style_ == BorderStyle::None;
        const int sw = win::screen_width(), sh = win::screen_height();
        if (cover_screen) set_bounds(0, 0, sw, sh);
        ShowWindow(window, SW_SHOWMAXIMIZED);
        // Showing may have embedded the form in a preview: it keeps the size given there.
        RECT r;
        GetWindowRect(window, &r);
        if (cover_screen && !embedded() &&
            (r.left != 0 || r.top != 0 || r.right != sw || r.bottom != sh))
            SetWindowPos(window, nullptr, 0, 0, sw, sh, SWP_NOZORDER);
        InvalidateRect(window, nullptr, TRUE);
    } else {
        ShowWindow(window, SW_SHOWNORMAL);
    }
    // Showing may have made the window a child of another program's (a preview), and a
    // child is never brought to the foreground.
    if (embedded()) return;
    SetForegroundWindow(window);
    // A form that became active while hidden (after an error box at its creation) is not
    // activated again by being shown: its control gets the focus now.
    if (GetActiveWindow() == window && (!GetFocus() || GetFocus() == window)) focus_control();
}

void Form::show_modal() {
    HWND owner = owner_;
    const bool owner_enabled = owner && IsWindowEnabled(owner);
    if (owner_enabled) EnableWindow(owner, FALSE);
    show();
    Application::instance().run_while_shown(*this);
    // The owner is usable again before this form goes, so that it, not another program,
    // becomes the active window.
    if (owner_enabled) EnableWindow(owner, TRUE);
    hide();
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
}

void Form::centre() {
    ScreenRect over{0, 0, win::screen_width(), win::screen_height()};
    std::optional<ScreenRect> keep_within;
    if (centre_window_ && IsWindow(centre_window_)) {
        RECT r;
        GetWindowRect(centre_window_, &r);
        over = {r.left, r.top, r.right, r.bottom};
        // Near an edge, the form still shows whole on that window's monitor.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (GetMonitorInfoW(MonitorFromWindow(centre_window_, MONITOR_DEFAULTTONEAREST), &monitor))
            keep_within = ScreenRect{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right,
                                     monitor.rcWork.bottom};
    }
    const ScreenRect placed = centred_over(width_, height_, over, keep_within);
    left_ = placed.left;
    top_ = placed.top;
    apply_bounds();
}

void Form::cover_screen_if_maximized() {
    if (!window_ || window_state_ != WindowState::Maximized || border_style_ != BorderStyle::None)
        return;
    if (embedded()) return;
    const int sw = win::screen_width(), sh = win::screen_height();
    RECT r;
    GetWindowRect(window_.get(), &r);
    if (r.left != 0 || r.top != 0 || r.right != sw || r.bottom != sh)
        SetWindowPos(window_.get(), nullptr, 0, 0, sw, sh, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Form::embedded() const {
    return window_ && (GetWindowLongPtrW(window_.get(), GWL_STYLE) & WS_CHILD);
}

void Form::hide() {
    if (window_) ShowWindow(window_.get(), SW_HIDE);
}

bool Form::visible() const { return window_ && IsWindowVisible(window_.get()); }

void Form::close() {
    if (!on_close_query()) return;
    if (Application::instance().main_form() == this) Application::instance().terminate();
    else hide();
}

void Form::invalidate() {
    if (window_) InvalidateRect(window_.get(), nullptr, TRUE);
}

void Form::apply_style() {
    if (!window_) return;
    SetWindowLongPtrW(window_.get(), GWL_STYLE,
                      static_cast<LONG_PTR>(style() | (GetWindowLongPtrW(window_.get(), GWL_STYLE) & WS_VISIBLE)));
    SetWindowLongPtrW(window_.get(), GWL_EXSTYLE, static_cast<LONG_PTR>(ex_style()));
    SetWindowPos(window_.get(), form_style_ == FormStyle::StayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST,
                 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

void Form::apply_bounds() {
    if (window_)
        SetWindowPos(window_.get(), nullptr, left_, top_, width_, height_,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::sync_from_window() {
    if (!window_) return;
    RECT r;
    GetWindowRect(window_.get(), &r);
    if (HWND parent = GetParent(window_.get()); parent && embedded())
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    left_ = r.left;
    top_ = r.top;
    width_ = r.right - r.left;
    height_ = r.bottom - r.top;
}

void Form::set_border_style(BorderStyle style) {
    const int cw = client_width(), ch = client_height();
    border_style_ = style;
    apply_style();
    // The client area keeps its size, as when a form is designed with a border.
    const SIZE frame = frame_size();
    width_ = cw + frame.cx;
    height_ = ch + frame.cy;
    apply_bounds();
}

void Form::set_window_state(WindowState state) {
    window_state_ = state;
    if (window_ && IsWindowVisible(window_.get()))
        ShowWindow(window_.get(), state == WindowState::Maximized ? SW_MAXIMIZE : SW_RESTORE);
}

void Form::set_form_style(FormStyle style) {
    form_style_ = style;
    apply_style();
}

void Form::set_caption(const std::string& caption) {
    caption_ = caption;
    if (window_) SetWindowTextW(window_.get(), win::widen(caption).c_str());
}

void Form::set_color(COLORREF colour) {
    colour_ = colour;
    background_.reset(CreateSolidBrush(colour));
    invalidate();
}

int Form::left() const { return left_; }
int Form::top() const { return top_; }
int Form::width() const { return width_; }
int Form::height() const { return height_; }
int Form::client_width() const { return width_ - frame_size().cx; }
int Form::client_height() const { return height_ - frame_size().cy; }
int Form::scaled(int designed) const { return win::scale_to_dpi(designed, dpi_); }

void Form::set_left(int left) { left_ = left; apply_bounds(); }
void Form::set_top(int top) { top_ = top; apply_bounds(); }
void Form::set_width(int width) { width_ = width; apply_bounds(); }
void Form::set_height(int height) { height_ = height; apply_bounds(); }
void Form::set_bounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    apply_bounds();
}
void Form::set_client_width(int width) { set_width(width + frame_size().cx); }
void Form::set_client_height(int height) { set_height(height + frame_size().cy); }

void Form::set_dpi(int dpi) {
    dpi_ = dpi;
    for (Component* component : components_)
        if (auto* panel = dynamic_cast<Panel*>(component)) panel->set_dpi(dpi);
    after_dpi_change();
    invalidate();
}

void Form::dpi_changed(int dpi, const RECT& suggested) {
    set_dpi(dpi);
    // A full-screen form keeps covering its monitor; any other takes the rectangle the
    // system suggests, which keeps it where the user dragged it.
    if (border_style_ == BorderStyle::None && window_state_ == WindowState::Maximized) return;
    SetWindowPos(window_.get(), nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::scale_by(int numerator, int denominator) {
    for (Image* image : images_) image->scale_by(numerator, denominator);
    for (Component* component : components_)
        if (auto* panel = dynamic_cast<Panel*>(component)) panel->scale_by(numerator, denominator);
}

bool Form::is_dialog_message(MSG&) { return false; }

Image* Form::image_at(int x, int y) const {
    for (auto it = images_.rbegin(); it != images_.rend(); ++it)
        if ((*it)->visible() && (*it)->contains(x, y)) return *it;
    return nullptr;
}

void Form::paint() {
    ++paint_count_;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_.get(), &ps);
    RECT client;
    GetClientRect(window_.get(), &client);
    // The background only where no picture goes: a full-screen photograph would
    // otherwise be written twice over, on a path that decides how soon it shows.
    const int saved = SaveDC(dc);
    for (const Image* image : images_)
        if (image->paints_whole_bounds())
            ExcludeClipRect(dc, image->left(), image->top(), image->left() + image->width(),
                            image->top() + image->height());
    FillRect(dc, &client, background_.get());
    RestoreDC(dc, saved);
    for (Image* image : images_)
        image->paint(dc);
    on_paint(dc);
    EndPaint(window_.get(), &ps);
}

void Form::mouse(Component& form_itself, int x, int y, std::optional<MouseButton> button) {
    Component* sender = &form_itself;
    int cx = x, cy = y;
    if (Image* image = image_at(x, y)) {
        sender = image;
        cx = x - image->left();
        cy = y - image->top();
    }
    Application::instance().guarded([&] {
        if (button) on_mouse_down(*sender, *button, cx, cy);
        else on_mouse_move(*sender, cx, cy);
    });
}

bool Form::focus_control() {
    // As a dialog does: the focus goes back to the control that had it, or else to the
    // first visible tab stop; a form without one keeps the focus itself.
    HWND window = window_.get();
    HWND target = focused_control_;
    if (!target || !IsWindow(target) || !IsChild(window, target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target))
        target = GetNextDlgTabItem(window, nullptr, FALSE);
    if (!target || !IsWindowVisible(target) || !IsChild(window, target)) return false;
    SetFocus(target);
    return true;
}

LRESULT Form::handle_message(HWND window, UINT message, WPARAM w, LPARAM l) {
    std::optional<LRESULT> taken;
    Application::instance().guarded([&] { taken = on_message(message, w, l); });
    if (taken) return *taken;
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint fills the background itself
        case WM_PAINT:
            paint();
            return 0;
        case WM_SETCURSOR:
            // Only over the form's own surface (and its images, which have no window). A
            // control passes the message to its parent first: over the controls the
            // pointer is theirs to choose.
            if (cursor_hidden_ && reinterpret_cast<HWND>(w) == window_.get() &&
                LOWORD(l) == HTCLIENT) {
                SetCursor(nullptr);
                return TRUE;
            }
            break;
        case WM_GETMINMAXINFO:
            if (border_style_ == BorderStyle::None) {
                // A borderless maximized form covers the whole screen.
                auto* info = reinterpret_cast<MINMAXINFO*>(l);
                info->ptMaxPosition = {0, 0};
                info->ptMaxSize = {win::screen_width(), win::screen_height()};
                return 0;
            }
            break;
        case WM_MOVE:
        case WM_SIZE:
            sync_from_window();
            break;
        case WM_CHAR:
            Application::instance().guarded([&] { on_key_press(static_cast<wchar_t>(w)); });
            return 0;
        case WM_MOUSEMOVE:
            mouse(*this, GET_X_LPARAM(l), GET_Y_LPARAM(l), std::nullopt);
            return 0;
        case WM_LBUTTONDOWN:
            mouse(*this, GET_X_LPARAM(l), GET_Y_LPARAM(l), MouseButton::Left);
            return 0;
        case WM_RBUTTONDOWN:
            mouse(*this, GET_X_LPARAM(l), GET_Y_LPARAM(l), MouseButton::Right);
            return 0;
        case WM_MBUTTONDOWN:
            mouse(*this, GET_X_LPARAM(l), GET_Y_LPARAM(l), MouseButton::Middle);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(w) == WA_INACTIVE) {
                if (HWND focus = GetFocus(); focus && IsChild(window_.get(), focus))
                    focused_control_ = focus;
            } else if (!HIWORD(w) && focus_control()) {
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (focus_control()) return 0;
            break;
        case WM_NEXTDLGCTL: {
            // As a dialog does, for the keyboard's dialog navigation (a label's mnemonic
            // moves the focus to it and then on to the control after it): the control
            // given, or the next (previous) tab stop from the one that has the focus.
            HWND next = l ? reinterpret_cast<HWND>(w)
                          : GetNextDlgTabItem(window, GetFocus(), w != 0 ? TRUE : FALSE);
            if (next && IsChild(window, next)) SetFocus(next);
            return 0;
        }
        case WM_CLOSE:
            Application::instance().guarded([&] { close(); });
            return 0;
        case WM_NCDESTROY: {
            // The window's last message, whoever destroyed it: it is forgotten, and the
            // main form's end ends the program.
            (void)window_.release();
            window_gone_ = true;
            Application::instance().form_window_destroyed(*this);
            return win::WindowBinding::pass_on(window, message, w, l);
        }
        case win::kDpiChangedMessage:
            if (l) dpi_changed(HIWORD(w), *reinterpret_cast<const RECT*>(l));
            return 0;
        default:
            break;
    }
    return win::WindowBinding::pass_on(window, message, w, l);
}

}  // namespace quorvane::ui
