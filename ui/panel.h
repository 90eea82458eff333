#pragma once
// A panel of ordinary Win32 controls (labels, edits, up-downs, a check box, a button),
// laid out in pixels designed at 96 dots per inch and scaled to the display, so that
// keyboard navigation, focus and the look are those of a normal Windows dialog.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win_handles.h"
#include "platform/window_binding.h"
#include "ui/component.h"
#include "ui/layout.h"

namespace quorvane::ui {

class Panel;

// One control of a panel: its window is made when the panel's window is. The window is
// bound (platform/window_binding.h), so that the control sees its own mouse and focus
// messages: that is how the panel learns that the focus or a click came into it, and how
// edits get a click event and check boxes a mouse-up event.
class Control : public Component {
public:
    Control(std::string name, Layout layout, int tab_order)
        : Component(std::move(name)), layout_(layout), tab_order_(tab_order) {}
    ~Control() override;

    HWND handle() const { return window_; }
    int tab_order() const { return tab_order_; }
    std::string text() const;
    void set_text(const std::string& text);
    // The character height of its text, designed at 96 dots per inch, in the dialogs' face.
    void set_font_height(int character_height) { font_height_ = character_height; }
    // The width in display pixels of a text drawn in the control's font.
    int text_width(const std::string& text) const;
    // The width of the control's window, in display pixels.
    int client_width() const;
    // Whether the user can use it (a disabled control is greyed and passed over by Tab).
    void set_enabled(bool enabled);
    bool enabled() const { return enabled_; }

    // How the control is sized for its text in its font, never below its designed size:
    // its height for `lines` lines, and its width for its caption too when asked. Placed
    // under another control of the panel, it moves down by as much as that one grew. So no
    // caption is cut off, whatever face the system gives for the font and whatever the
    // scale, and a layout whose text fits stays exactly as designed.
    struct TextFit {
        bool width = false;
        int lines = 1;
        const Control* below = nullptr;
    };
    void fit_to_text(const TextFit& fit) { fit_ = fit; }
    // Where the control is, in the panel's pixels, once laid out; where it was designed,
    // in the same pixels.
    const RECT& placed() const { return placed_; }
    RECT designed() const;

    // Events the panel's window passes on.
    virtual void command(WORD /*code*/) {}
    virtual void notify(const NMHDR&) {}
    virtual void scrolled() {}

    void create(Panel& panel, int dpi);
    void scale_by(int numerator, int denominator);
    // Lays the control out again, with its font, for a display of `dpi` dots per inch.
    void set_dpi(int dpi);

protected:
    virtual const wchar_t* window_class() const = 0;
    virtual DWORD window_style() const = 0;
    virtual DWORD window_ex_style() const { return 0; }
    virtual void after_create() {}
    // What the control draws beside its caption (a box, a border), in pixels at its dots
    // per inch: added to the caption's extent when it is sized for its text.
    virtual SIZE caption_chrome() const { return {0, 0}; }
    // The control has been laid out for another number of dots per inch.
    virtual void after_dpi_change() {}
    int dpi() const { return dpi_; }
    // A message the control's window has just handled.
    virtual void after_message(UINT /*message*/, WPARAM, LPARAM) {}
    std::string initial_text_;

private:
    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);
    // Moves the window to its layout at the current dots per inch and gives it its font.
    void apply_layout(bool repaint);

    HWND window_ = nullptr;  // a child window: destroyed with the panel
    // In front of the control's own procedure once its window exists.
    win::WindowBinding binding_{[this](HWND window, UINT message, WPARAM w, LPARAM l) {
        return handle_message(window, message, w, l);
    }};
    Panel* panel_ = nullptr;
    Layout layout_;
    int tab_order_;
    int font_height_ = 11;
    bool enabled_ = true;
    win::DeletedFont font_;
    int dpi_ = win::kDesignDpi;
    std::optional<TextFit> fit_;
    RECT placed_{};
};

class Label : public Control {
public:
    Label(std::string name, Layout layout, std::string caption, int font_height);
    // A label whose caption has a mnemonic ("&Rating"): Alt and that letter move the focus
    // to the control after it in the Tab order, so it takes the place just before that one.
    struct Mnemonic {
        int tab_order;
    };
    Label(std::string name, Layout layout, std::string caption, int font_height, Mnemonic mnemonic);

    // News from another thread: refresher() gives what that thread calls, which only posts
    // a message to the label's window (so it may outlive the label), and on_refresh runs
    // on the window's own thread when it comes.
    std::function<void()> refresher() const;
    std::function<void()> on_refresh;

protected:
    const wchar_t* window_class() const override { return L"STATIC"; }
    DWORD window_style() const override { return SS_LEFT | (mnemonic_ ? 0 : SS_NOPREFIX); }
    void after_message(UINT message, WPARAM w, LPARAM l) override;

private:
    bool mnemonic_ = false;
};

class Edit : public Control {
public:
    Edit(std::string name, Layout layout, int tab_order, std::string text, int font_height);
    // A click: the left button pressed in the field and released inside it.
    std::function<void()> on_click;

protected:
    const wchar_t* window_class() const override { return L"EDIT"; }
    DWORD window_style() const override { return WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT; }
    DWORD window_ex_style() const override { return WS_EX_CLIENTEDGE; }
    void after_create() override;
    void after_dpi_change() override { after_create(); }
    void after_message(UINT message, WPARAM w, LPARAM l) override;

private:
    bool pressed_ = false;
};

class UpDown : public Control {
public:
    UpDown(std::string name, Layout layout, int tab_order, int min, int max, int increment,
           int position);
    int position() const;
    void set_position(int position);  // cut to 16 bits, as the control stores it
    void scrolled() override;
    std::function<void()> on_click;

protected:
    const wchar_t* window_class() const override;
    DWORD window_style() const override;
    void after_create() override;

private:
    int min_, max_, increment_;
    int position_;
};

class CheckBox : public Control {
public:
    CheckBox(std::string name, Layout layout, int tab_order, std::string caption, int font_height);
    bool checked() const;
    void set_checked(bool checked);
    // Any mouse button released on the box, after the toggle a click causes.
    std::function<void()> on_mouse_up;
    // The box toggled by the user, with the mouse or the keyboard.
    std::function<void()> on_click;
    void command(WORD code) override;

protected:
    const wchar_t* window_class() const override { return L"BUTTON"; }
    DWORD window_style() const override { return WS_TABSTOP | BS_AUTOCHECKBOX; }
    void after_message(UINT message, WPARAM w, LPARAM l) override;
    SIZE caption_chrome() const override;
};

class Button : public Control {
public:
    Button(std::string name, Layout layout, int tab_order, std::string caption, int font_height);
    void command(WORD code) override;
    std::function<void()> on_click;
    // Drawn as the button that Enter presses (the dialog's form decides what Enter does).
    void set_default(bool is_default) { default_ = is_default; }

protected:
    const wchar_t* window_class() const override { return L"BUTTON"; }
    DWORD window_style() const override { return WS_TABSTOP | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON); }
    SIZE caption_chrome() const override;

private:
    bool default_ = false;
};

// A list of texts with a vertical scroll bar, and a horizontal one for texts wider than it.
class ListBox : public Control {
public:
    ListBox(std::string name, Layout layout, int tab_order, int font_height);
    void set_items(const std::vector<std::string>& items);
    const std::vector<std::string>& items() const { return items_; }
    // The selected item's index, or nothing.
    std::optional<size_t> selected() const;
    void select(std::optional<size_t> index);
    // The user chose another item, with the mouse or the keyboard.
    std::function<void()> on_selection_change;
    // The Delete key pressed in the list.
    std::function<void()> on_delete_key;
    void command(WORD code) override;

protected:
    const wchar_t* window_class() const override { return L"LISTBOX"; }
    void after_message(UINT message, WPARAM w, LPARAM l) override;
    DWORD window_style() const override {
        return WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    }
    DWORD window_ex_style() const override { return WS_EX_CLIENTEDGE; }
    void after_create() override { show_items(); }
    void after_dpi_change() override { show_items(); }

private:
    void show_items();
    std::vector<std::string> items_;
    std::optional<size_t> selected_;
};

// A choice of one of a fixed list of texts, shown as a field that drops its list down.
// Its designed height includes the dropped-down list; the field is as tall as its font
// makes it.
class DropDownList : public Control {
public:
    DropDownList(std::string name, Layout layout, int tab_order, std::vector<std::string> items,
                 int font_height);
    size_t selected() const;
    void select(size_t index);
    // The user chose another item, with the mouse or the keyboard.
    std::function<void()> on_change;
    void command(WORD code) override;

protected:
    const wchar_t* window_class() const override { return L"COMBOBOX"; }
    DWORD window_style() const override { return WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST; }
    void after_create() override;

private:
    std::vector<std::string> items_;
    size_t selected_ = 0;
};

class Panel : public Component {
public:
    Panel(std::string name, Layout layout);

    // Adds a control; windows are made in tab order, which is also the order of Tab.
    void add(Control& control) { controls_.push_back(&control); }
    void create(HWND parent, int dpi);
    HWND handle() const { return window_.get(); }

    bool visible() const { return visible_; }
    void set_visible(bool visible);
    void set_position(int left, int top);
    void bring_to_front();
    // Size in display pixels: as designed, or larger by as much as its controls grew past
    // their designed places for their text.
    int width() const;
    int height() const;
    void scale_by(int numerator, int denominator);
    // Lays the panel and its controls out again for a display of `dpi` dots per inch.
    void set_dpi(int dpi);

    // Raised when the input focus moves into the panel from outside it, and at a mouse
    // press on one of its controls if the focus has not come in yet, so that it always
    // comes before anything the controls do for the user.
    std::function<void()> on_enter;
    // What the controls tell the panel about the focus and the mouse.
    void focus_came_in();
    void focus_moved_to(HWND next);

private:
    LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l);
    Control* control_of(HWND window) const;
    // Lays every control out at the panel's dots per inch, from the top down.
    void lay_out_controls();
    // Moves the window to its layout at the current dots per inch, grown to hold its
    // controls as they are laid out.
    void move_to_layout();
    SIZE fitted_size() const;

    // Made at WM_NCCREATE; it goes after the window.
    win::WindowBinding binding_{[this](HWND window, UINT message, WPARAM w, LPARAM l) {
        return handle_message(window, message, w, l);
    }};
    win::DestroyedWindow window_;
    Layout layout_;
    std::vector<Control*> controls_;
    bool visible_ = false;
    bool focus_inside_ = false;
    int dpi_ = win::kDesignDpi;
};

}  // namespace quorvane::ui
