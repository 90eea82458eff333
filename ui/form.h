#pragma once
// A top-level window with the properties the program's forms use: border, window state,
// stay-on-top, position, client size, colour, cursor and key preview. Properties can be
// set before the window exists (they apply when it is made) or after (they apply now).
// Graphic controls (images) are painted by the form and get their mouse events from it.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dpi.h"
#include "platform/win_handles.h"
#include "platform/window_binding.h"
#include "ui/component.h"

namespace quorvane::ui {

class Image;

enum class BorderStyle { None, Single, Dialog };
enum class WindowState { Normal, Maximized };
enum class FormStyle { Normal, StayOnTop };
enum class Position { Designed, Default, ScreenCenter };
enum class MouseButton { Left, Right, Middle };

class Form : public Component {
public:
    explicit Form(std::string name);
    ~Form() override;

    // The window, made on first use; nullptr once it has been destroyed (it is never
    // made again).
    HWND handle();
    bool handle_allocated() const { return static_cast<bool>(window_); }
    // Destroys the window now, if it still exists.
    void destroy_handle();
    static Form* from_descendant(HWND window);
    // The window if it has been made, without making it.
    HWND window_handle() const { return window_.get(); }

    // Components in the order of the form's description.
    void add_component(Component& component) { components_.push_back(&component); }
    const std::vector<Component*>& components() const { return components_; }
    void add_image(Image& image) { images_.push_back(&image); }
    // Runs the loaded step of the form and then of each component, in order.
    void run_loaded();

    void show();
    // The window that owns this one (it stays above it), set before the window is made;
    // else the application's window.
    void set_owner(HWND owner) { owner_ = owner; }
    // Shows the form as a modal dialog of its owner, which is disabled meanwhile, and
    // returns once it is closed (a form that is not the main one is hidden by closing).
    void show_modal();
    // A maximized borderless form covers the whole screen again after the screen's size
    // has changed.
    void cover_screen_if_maximized();
    // The program ends before this form is ever seen: show() does nothing from now on.
    void never_show() { never_shown_ = true; }
    void hide();
    bool visible() const;
    // Asks the close query; when it grants, the main form ends the program and any other
    // form is hidden.
    void close();
    void invalidate();
    // How many times the form has painted itself: a change means that what an effect
    // drew on the window may have been painted over.
    uint64_t paint_count() const { return paint_count_; }

    void set_border_style(BorderStyle style);
    WindowState window_state() const { return window_state_; }
    void set_window_state(WindowState state);
    void set_form_style(FormStyle style);
    Position position() const { return position_; }
    void set_position(Position position) { position_ = position; }
    // With Position::ScreenCenter: centred over this window instead of the screen, when it
    // is a window when the form is first shown.
    void centre_over(HWND window) { centre_window_ = window; }
    void set_caption(const std::string& caption);
    void set_color(COLORREF colour);
    void set_cursor_hidden(bool hidden) { cursor_hidden_ = hidden; }
    bool key_preview() const { return key_preview_; }
    void set_key_preview(bool on) { key_preview_ = on; }

    // Geometry of the window in pixels; the client size follows from the border.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void set_left(int left);
    void set_top(int top);
    void set_width(int width);
    void set_height(int height);
    void set_bounds(int left, int top, int width, int height);
    // The window is a child of another window (a preview's parent), not a top-level one.
    bool embedded() const;
    void set_client_width(int width);
    void set_client_height(int height);
    int client_width() const;
    int client_height() const;
    // Scales the contents (controls, fonts) by numerator / denominator.
    virtual void scale_by(int numerator, int denominator);

    // The display's dots per inch, and a length designed at 96 of them in its pixels.
    int dpi() const { return dpi_; }
    int scaled(int designed) const;
    // Lays the contents out again for a monitor of `dpi` dots per inch.
    void set_dpi(int dpi);

    void preview_key(wchar_t key) { on_key_press(key); }
    virtual bool is_dialog_message(MSG& message);

protected:
    // Events, overridden by the concrete forms.
    virtual void on_paint(HDC) {}
    virtual void on_key_press(wchar_t) {}
    virtual void on_mouse_move(Component& /*sender*/, int /*x*/, int /*y*/) {}
    virtual void on_mouse_down(Component& /*sender*/, MouseButton, int /*x*/, int /*y*/) {}
    virtual bool on_close_query() { return true; }
    // Any message before the form handles it; return a result to take it over.
    virtual std::optional<LRESULT> on_message(UINT, WPARAM, LPARAM) { return std::nullopt; }
    // The form has been laid out for another number of dots per inch (its panels with
    // it): what it draws itself follows here.
    virtual void after_dpi_change() {}

    Image* image_at(int x, int y) const;

private:
    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);
    void paint();
    DWORD style() const;
    DWORD ex_style() const;
    void apply_style();
    void apply_bounds();
    // Centres the form over the window it was asked to be centred over, or the screen.
    void centre();
    void sync_from_window();
    void dpi_changed(int dpi, const RECT& suggested);
    void mouse(Component& sender_default, int x, int y, std::optional<MouseButton> button);
    bool focus_control();

    // The window's one owner. A window destroyed from outside (its parent went, another
    // program destroyed it) is forgotten at WM_NCDESTROY, never destroyed again.
    win::DestroyedWindow window_;
    // Made at WM_NCCREATE, so the form sees every message of its window.
    win::WindowBinding binding_{[this](HWND window, UINT message, WPARAM w, LPARAM l) {
        return handle_message(window, message, w, l);
    }};
    bool window_gone_ = false;
    std::vector<Component*> components_;
    std::vector<Image*> images_;
    BorderStyle border_style_ = BorderStyle::Single;
    WindowState window_state_ = WindowState::Normal;
    FormStyle form_style_ = FormStyle::Normal;
    Position position_ = Position::Designed;
    HWND centre_window_ = nullptr;
    HWND owner_ = nullptr;  // the window that owns this one; else the application's
    std::string caption_;
    win::DeletedBrush background_;
    COLORREF colour_ = RGB(240, 240, 240);
    bool cursor_hidden_ = false;
    bool key_preview_ = false;
    bool shown_once_ = false;
    bool never_shown_ = false;
    uint64_t paint_count_ = 0;
    HWND focused_control_ = nullptr;  // the control that had the focus when the form was left
    SIZE frame_size() const;  // what the border adds to the client size
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // outer bounds
    int dpi_ = win::kDesignDpi;
};

}  // namespace quorvane::ui
