/*
 * Wraps the standard Windows controls as objects and groups them in a child window that lays them
 * out and routes their events. A panel creates its window first, then its controls in Tab order,
 * then lays them out from the top down and grows to hold what came out larger than designed.
 * Notifications that Windows sends to the parent arrive at the panel, which finds the control by
 * its window handle and passes them on to command, notify or scrolled. Other events are seen by
 * the control's own subclassed procedure, which also tells the panel when the focus enters or
 * leaves. Settings are kept in members as well as in the window, so many can be given before it
 * exists.
 */
#include "ui/panel.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "platform/font.h"
#include "platform/strings.h"
#include "platform/window_class.h"
#include "ui/application.h"

namespace quorvane::ui {

namespace {
constexpr wchar_t kPanelClass[] = L"QuorvanePanel";

// The second press of a double-click arrives as a DBLCLK message instead of a DOWN, so both kinds
// count as a press.
bool is_button_press(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

bool is_button_release(UINT message) {
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}
}  // namespace

// ---- Control -----------------------------------------------------------------------

std::string Control::text() const {
    // Once the window exists its text is the current one, since the user may have edited it;
    // initial_text_ holds what the program last set.
    if (!window_) return initial_text_;
    const int length = GetWindowTextLengthW(window_);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(window_, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return win::narrow(text);
}

// The stored text is also what apply_layout measures, so a longer caption changes a fitted
// control's size at the next layout, not here.
void Control::set_text(const std::string& text) {
    initial_text_ = text;
    if (window_) SetWindowTextW(window_, win::widen(text).c_str());
}

// Measured in pixels with the control's own font, as a fresh window DC has the system font
// selected. The font selection is declared after the DC so that it is undone before the DC is
// released. Without a window the width is 0.
int Control::text_width(const std::string& text) const {
    if (!window_) return 0;
    win::ReleasedWindowDC dc(window_);
    win::RestoredSelection font(dc.get(), font_.get());
    const std::wstring wide = win::widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

// A client rectangle starts at 0, so its right edge is the width; it stays 0 while there is no
// window.
int Control::client_width() const {
    RECT client{};
    if (window_) GetClientRect(window_, &client);
    return client.right;
}

void Control::set_enabled(bool enabled) {
    enabled_ = enabled;
    if (window_) EnableWindow(window_, enabled);
}

Control::~Control() = default;  // the binding ends here, the window goes with the panel

// Needs the panel's window to exist already, as it becomes the parent. The panel and the dots per
// inch are stored first because the layout and the message handler use them.
void Control::create(Panel& panel, int dpi) {
    dpi_ = dpi;
    panel_ = &panel;
    window_ = CreateWindowExW(window_ex_style(), window_class(), win::widen(initial_text_).c_str(),
                              WS_CHILD | WS_VISIBLE | (enabled_ ? 0 : WS_DISABLED) | window_style(),
                              0, 0, 0, 0, panel.handle(),
                              nullptr, Application::instance().module(), nullptr);
    // Created with no size, the window gets its bounds and font here, before the binding, so these
    // first messages do not reach handle_message.
    apply_layout(false);
    // Without the binding the control still works; the panel only misses its events.
    (void)binding_.bind(window_);
    after_create();
}

// The rectangle in pixels before any growth. Comparing it with placed() tells how far a control
// was enlarged or pushed down.
RECT Control::designed() const {
    const Layout pixels = layout_.at_dpi(dpi_);
    return {pixels.left, pixels.top, pixels.left + pixels.width, pixels.top + pixels.height};
}

// Works out font, size and place together, because a fitted size depends on the font at the
// current dots per inch. It uses window_ without a check, so callers make sure there is one.
void Control::apply_layout(bool repaint) {
    Layout pixels = layout_.at_dpi(dpi_);
    font_ = win::make_font(win::kDialogFontFace, font_height_, dpi_);
    if (fit_) {
        win::ReleasedWindowDC dc(window_);
        win::RestoredSelection font(dc.get(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.get(), &metrics);
        const std::wstring caption = win::widen(initial_text_);
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
        const SIZE chrome = caption_chrome();
        // The design is a minimum: a button designed 75 pixels wide, with a caption of 70 and a
        // chrome of 16, becomes 86 wide, while a caption of 50 leaves it at 75.
        if (fit_->width) pixels.width = std::max<int>(pixels.width, extent.cx + chrome.cx);
        pixels.height = std::max<int>(pixels.height, metrics.tmHeight * fit_->lines + chrome.cy);
        // Moves down by as much as the bottom of the control above has moved: designed at 40 and
        // placed at 46 gives 6 pixels. That bottom includes the other control's own shift, so
        // growth adds up along a chain, provided the upper control was laid out first.
        if (fit_->below)
            pixels.top += std::max<int>(0, fit_->below->placed().bottom - fit_->below->designed().bottom);
    }
    placed_ = {pixels.left, pixels.top, pixels.left + pixels.width, pixels.top + pixels.height};
    MoveWindow(window_, pixels.left, pixels.top, pixels.width, pixels.height, repaint);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), repaint);
}

void Control::set_dpi(int dpi) {
    dpi_ = dpi;
    if (!window_) return;
    apply_layout(true);
    after_dpi_change();
}

// The panel hears of a press before the control acts, and of focus changes after. A press that
// also brings the focus reports twice, which focus_came_in absorbs.
LRESULT Control::handle_message(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCDESTROY) {
        // Forgetting the handle here makes later calls fall back to the stored values instead of
        // using a dead window.
        window_ = nullptr;
        return win::WindowBinding::pass_on(window, message, w, l);
    }
    // A click into a control that does not take the focus (an up-down) still counts as
    // coming into the panel, before the control acts on it.
    if (is_button_press(message)) panel_->focus_came_in();
    const LRESULT result = win::WindowBinding::pass_on(window, message, w, l);
    // Handling the message may have destroyed the window, so nothing of the control is touched
    // after that.
    if (!IsWindow(window)) return result;
    if (message == WM_SETFOCUS) panel_->focus_came_in();
    if (message == WM_KILLFOCUS) panel_->focus_moved_to(reinterpret_cast<HWND>(w));
    after_message(message, w, l);
    return result;
}

void Control::scale_by(int numerator, int denominator) {
    // A copy shrunk as a whole (the preview's) keeps the design's proportions: its text is
    // too small to read, and no smallest font could fit it.
    fit_.reset();
    layout_ = layout_.scaled_by(numerator, denominator);
    // Kept at 1 or more, since a height of 0 means a default size to GDI: 4 scaled by 152 / 1920
    // rounds to 0 and is raised to 1.
    font_height_ = std::max(1, MulDiv(font_height_, numerator, denominator));
    if (window_) apply_layout(true);
}

// The tab order of -1 makes the panel sort a plain label behind the controls that have a place in
// the Tab order.
Label::Label(std::string name, Layout layout, std::string caption, int font_height)
    : Control(std::move(name), layout, -1) {
    initial_text_ = std::move(caption);
    set_font_height(font_height);
}

// A mnemonic moves the focus to the next control after the label in window order, so this label
// takes a real tab order to stand just before its partner.
Label::Label(std::string name, Layout layout, std::string caption, int font_height, Mnemonic mnemonic)
    : Control(std::move(name), layout, mnemonic.tab_order), mnemonic_(true) {
    initial_text_ = std::move(caption);
    set_font_height(font_height);
}

namespace {
// Registered once, on first use; the system gives a number that does not collide with the
// control's own messages.
UINT refresh_message() {
    static const UINT message = RegisterWindowMessageW(L"QuorvaneLabelRefresh");
    return message;
}
}  // namespace

// The function holds the window handle, not the label, and posts without waiting; on_refresh then
// runs on the thread that owns the window. Ask for it after the window is made: the handle is read
// now, and a post to a null handle goes to the caller's own queue.
std::function<void()> Label::refresher() const {
    HWND window = handle();
    return [window] { PostMessageW(window, refresh_message(), 0, 0); };
}

void Label::after_message(UINT message, WPARAM, LPARAM) {
    if (message == refresh_message() && on_refresh) Application::instance().guarded(on_refresh);
}

Edit::Edit(std::string name, Layout layout, int tab_order, std::string text, int font_height)
    : Control(std::move(name), layout, tab_order) {
    initial_text_ = std::move(text);
    set_font_height(font_height);
}

void Edit::after_create() {
    // Narrow inner margins: the number fields are only a few digits wide.
    const int margin = win::scale_to_dpi(1, dpi());
    SendMessageW(handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
}

// Builds a click out of a press and a release, as an edit control reports none to its parent.
void Edit::after_message(UINT message, WPARAM, LPARAM l) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            pressed_ = true;
            break;
        case WM_LBUTTONUP:
            // The flag is cleared before the handler runs, and also when the release is outside.
            // Coordinates are read as signed because the mouse may be released beyond the edge: at
            // x = -5 no click is reported.
            if (std::exchange(pressed_, false)) {
                RECT client;
                GetClientRect(handle(), &client);
                if (PtInRect(&client, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}) && on_click)
                    Application::instance().guarded(on_click);
            }
            break;
        case WM_CANCELMODE:
        case WM_KILLFOCUS:
            pressed_ = false;  // the press was interrupted (a message box, another window)
            break;
        default:
            break;
    }
}

UpDown::UpDown(std::string name, Layout layout, int tab_order, int min, int max, int increment,
               int position)
    : Control(std::move(name), layout, tab_order), min_(min), max_(max), increment_(increment),
      position_(position) {}

const wchar_t* UpDown::window_class() const { return UPDOWN_CLASSW; }
DWORD UpDown::window_style() const { return UDS_ARROWKEYS; }

// The range goes in before the position, which the control clips to the range it has at that
// moment. The single acceleration entry starts at 0 seconds, so the step stays the same however
// long an arrow is held.
void UpDown::after_create() {
    SendMessageW(handle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
    UDACCEL acceleration{0, static_cast<UINT>(increment_)};
    SendMessageW(handle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&acceleration));
    SendMessageW(handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(position_));
}

int UpDown::position() const {
    if (!handle()) return position_;
    return static_cast<int>(SendMessageW(handle(), UDM_GETPOS32, 0, 0));
}

// The value is narrowed to 16 bits first, so 40000 arrives as -25536, and the control then clips
// it to its range. Reading it back keeps scrolled() from taking the program's own change for a
// click.
void UpDown::set_position(int position) {
    position_ = static_cast<int16_t>(position);
    if (!handle()) return;
    SendMessageW(handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(position_));
    position_ = this->position();  // as the control keeps it, within its range
}

// At a maximum of 10, another click upwards leaves 10 in place and on_click is not called. The new
// position is stored before the handler runs, so a handler may set another.
void UpDown::scrolled() {
    // The control reports every arrow click; only a change of position counts.
    const int now = position();
    if (now == position_) return;
    position_ = now;
    if (on_click) Application::instance().guarded(on_click);
}

CheckBox::CheckBox(std::string name, Layout layout, int tab_order, std::string caption,
                   int font_height)
    : Control(std::move(name), layout, tab_order) {
    initial_text_ = std::move(caption);
    set_font_height(font_height);
}

// The state lives in the window alone: without one this is false and set_checked has no effect.
bool CheckBox::checked() const {
    return handle() && SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::set_checked(bool checked) {
    if (handle()) SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

SIZE CheckBox::caption_chrome() const {
    // The box, the room between it and the caption, and the focus rectangle around the
    // caption: the system's box at its dots per inch, and a few designed pixels.
    const int box = MulDiv(GetSystemMetrics(SM_CXMENUCHECK), dpi(), win::system_dpi());
    return {box + win::scale_to_dpi(8, dpi()), win::scale_to_dpi(2, dpi())};
}

void CheckBox::command(WORD code) {
    if (code == BN_CLICKED && on_click) Application::instance().guarded(on_click);
}

// The toggle's BN_CLICKED has gone through the panel to command() during the same release, so
// on_click runs before on_mouse_up. A right or middle release also calls on_mouse_up, without a
// toggle; the space bar gives on_click alone.
void CheckBox::after_message(UINT message, WPARAM, LPARAM) {
    // The box has toggled itself by now, when the release completed a click.
    if (is_button_release(message) && on_mouse_up) Application::instance().guarded(on_mouse_up);
}

Button::Button(std::string name, Layout layout, int tab_order, std::string caption, int font_height)
    : Control(std::move(name), layout, tab_order) {
    initial_text_ = std::move(caption);
    set_font_height(font_height);
}

SIZE Button::caption_chrome() const {
    // The raised edge and the focus rectangle inside it, with room on either side.
    return {win::scale_to_dpi(16, dpi()), win::scale_to_dpi(8, dpi())};
}

void Button::command(WORD code) {
    if (code == BN_CLICKED && on_click) Application::instance().guarded(on_click);
}

ListBox::ListBox(std::string name, Layout layout, int tab_order, int font_height)
    : Control(std::move(name), layout, tab_order) {
    set_font_height(font_height);
}

// The selection stays at its index, not with its text. If the list became too short it moves to
// the last item: index 4 with 3 items left becomes 2, and an empty list has no selection.
void ListBox::set_items(const std::vector<std::string>& items) {
    items_ = items;
    if (selected_ && *selected_ >= items_.size())
        selected_ = items_.empty() ? std::nullopt : std::optional<size_t>(items_.size() - 1);
    show_items();
}

std::optional<size_t> ListBox::selected() const {
    if (!handle()) return selected_;
    const LRESULT index = SendMessageW(handle(), LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return std::nullopt;
    return static_cast<size_t>(index);
}

// An index past the end clears the selection, which the list box takes as -1. Selecting by message
// sends no LBN_SELCHANGE, so on_selection_change is not called from here.
void ListBox::select(std::optional<size_t> index) {
    selected_ = index && *index < items_.size() ? index : std::nullopt;
    if (handle()) SendMessageW(handle(), LB_SETCURSEL, selected_ ? static_cast<WPARAM>(*selected_) : WPARAM(-1), 0);
}

void ListBox::show_items() {
    if (!handle()) return;
    // Redrawing is off while the list is refilled, to avoid flicker; that is why the whole control
    // is invalidated at the end.
    SendMessageW(handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageW(handle(), LB_RESETCONTENT, 0, 0);
    int widest = 0;
    for (const std::string& item : items_) {
        SendMessageW(handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::widen(item).c_str()));
        widest = std::max(widest, text_width(item));
    }
    // A long path can be scrolled to its end rather than cut off.
    SendMessageW(handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + win::scale_to_dpi(6, dpi())), 0);
    SendMessageW(handle(), WM_SETREDRAW, TRUE, 0);
    // Emptying the list dropped its selection, so the remembered one is put back once the items
    // are there.
    select(selected_);
    InvalidateRect(handle(), nullptr, TRUE);
}

void ListBox::after_message(UINT message, WPARAM w, LPARAM) {
    if (message == WM_KEYDOWN && w == VK_DELETE && on_delete_key) Application::instance().guarded(on_delete_key);
}

void ListBox::command(WORD code) {
    if (code != LBN_SELCHANGE) return;
    // Remembered so that a later set_items starts from the user's choice.
    selected_ = selected();
    if (on_selection_change) Application::instance().guarded(on_selection_change);
}

DropDownList::DropDownList(std::string name, Layout layout, int tab_order, std::vector<std::string> items,
                           int font_height)
    : Control(std::move(name), layout, tab_order), items_(std::move(items)) {
    set_font_height(font_height);
}

void DropDownList::after_create() {
    for (const std::string& item : items_)
        SendMessageW(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::widen(item).c_str()));
    // Comes after the items, as the control refuses an index it does not have yet.
    select(selected_);
}

// When the control has no current item, the last remembered index is returned, so callers always
// get a number.
size_t DropDownList::selected() const {
    if (!handle()) return selected_;
    const LRESULT index = SendMessageW(handle(), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? selected_ : static_cast<size_t>(index);
}

// An index past the end is ignored and the earlier choice stays. As with the list box, setting the
// selection sends no change notification.
void DropDownList::select(size_t index) {
    if (index >= items_.size()) return;
    selected_ = index;
    if (handle()) SendMessageW(handle(), CB_SETCURSEL, index, 0);
}

void DropDownList::command(WORD code) {
    if (code != CBN_SELCHANGE) return;
    selected_ = selected();
    if (on_change) Application::instance().guarded(on_change);
}

// ---- Panel -------------------------------------------------------------------------

Panel::Panel(std::string name, Layout layout) : Component(std::move(name)), layout_(layout) {}

// WS_EX_CONTROLPARENT lets the Tab key go into the panel's children, and WS_CLIPSIBLINGS keeps
// overlapping panels from painting over one another. The binding travels as the creation
// parameter.
void Panel::create(HWND parent, int dpi) {
    dpi_ = dpi;
    HINSTANCE module = Application::instance().module();
    const wchar_t* window_class =
        win::registered_class(module, {.name = kPanelClass,
                                       .background = GetSysColorBrush(COLOR_BTNFACE),
                                       .cursor = LoadCursorW(nullptr, IDC_ARROW)});
    const Layout pixels = layout_.at_dpi(dpi);
    window_.reset(CreateWindowExW(WS_EX_CONTROLPARENT, window_class, L"",
                                  WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0),
                                  pixels.left, pixels.top, pixels.width, pixels.height, parent,
                                  nullptr, module, &binding_));
    // Windows follows the order of creation when Tab is pressed, so the controls are sorted first.
    // Negative orders count as 1000: orders 2, -1, 0 are created as 0, 2, -1, and equal ones keep
    // the order in which they were added.
    std::vector<Control*> ordered = controls_;
    std::stable_sort(ordered.begin(), ordered.end(), [](Control* a, Control* b) {
        const auto key = [](Control* c) { return c->tab_order() < 0 ? 1000 : c->tab_order(); };
        return key(a) < key(b);
    });
    controls_ = std::move(ordered);
    for (Control* control : controls_) control->create(*this, dpi);
    // A control placed below another may come before it in the Tab order ("Done" first,
    // at the bottom): laid out again from the top down, each after the one it sits below.
    lay_out_controls();
    // Comes last, because the panel's size is taken from where its controls were placed.
    move_to_layout();
}

// Sorts a copy, so the Tab order in controls_ is untouched. The designed top decides, so a control
// must be designed lower than the one it sits below.
void Panel::lay_out_controls() {
    std::vector<Control*> from_top = controls_;
    std::stable_sort(from_top.begin(), from_top.end(),
                     [](Control* a, Control* b) { return a->designed().top < b->designed().top; });
    for (Control* control : from_top) control->set_dpi(dpi_);
}

Control* Panel::control_of(HWND window) const {
    for (Control* control : controls_)
        if (control->handle() == window) return control;
    return nullptr;
}

LRESULT Panel::handle_message(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_NCDESTROY:
            // Destroyed with its form, perhaps from outside: forgotten, not destroyed again.
            (void)window_.release();
            break;
        case WM_COMMAND:
            // The notification code is in the high word, and the sending control's handle in the
            // other parameter.
            if (Control* control = control_of(reinterpret_cast<HWND>(l))) control->command(HIWORD(w));
            return 0;
        case WM_NOTIFY:
            if (const auto* header = reinterpret_cast<const NMHDR*>(l))
                if (Control* control = control_of(header->hwndFrom)) control->notify(*header);
            return 0;
        // An up-down reports its arrows to the parent as scroll messages.
        case WM_VSCROLL:
        case WM_HSCROLL:
            if (Control* control = control_of(reinterpret_cast<HWND>(l))) control->scrolled();
            return 0;
        // Disabled and read-only edit controls ask for their colours with this message too. The
        // returned brush belongs to the system and is not to be deleted.
        case WM_CTLCOLORSTATIC:
            // Labels and the check box on the panel's own face colour.
            SetBkColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_BTNFACE));
            SetTextColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        default:
            break;
    }
    return win::WindowBinding::pass_on(window, message, w, l);
}

void Panel::focus_came_in() {
    // Counted once per entry, and before the handler runs: the handler may show an error
    // box, and the focus comes back from it without entering again.
    if (focus_inside_ || !visible_) return;
    focus_inside_ = true;
    if (on_enter) Application::instance().guarded(on_enter);
}

// With a message box, next is not a child of the form, or is null, and the panel still counts as
// entered. Moving to a control in another panel of the form clears the flag, so coming back calls
// on_enter again.
void Panel::focus_moved_to(HWND next) {
    // Only another control of the same form takes the focus out of the panel: a form
    // keeps its focused control while a message box or another program is active.
    HWND form = GetParent(window_.get());
    if (next && next != form && IsChild(form, next) && next != window_.get() &&
        !IsChild(window_.get(), next))
        focus_inside_ = false;
}

// Before the window exists the flag decides whether it is created visible. SW_SHOWNA shows the
// panel without activating it.
void Panel::set_visible(bool visible) {
    visible_ = visible;
    if (window_) ShowWindow(window_.get(), visible ? SW_SHOWNA : SW_HIDE);
}

// Takes designed units, not pixels: 100 becomes 150 at 144 dots per inch. The size is left alone,
// so growth from the fitted controls is kept.
void Panel::set_position(int left, int top) {
    layout_.left = left;
    layout_.top = top;
    if (window_)
        SetWindowPos(window_.get(), nullptr, win::scale_to_dpi(left, dpi_),
                     win::scale_to_dpi(top, dpi_), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// For a child window this changes the order among its siblings, which is also the order Tab
// follows between them.
void Panel::bring_to_front() {
    if (window_) SetWindowPos(window_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The controls are laid out before the panel is resized, as fitted_size reads their new places.
void Panel::set_dpi(int dpi) {
    dpi_ = dpi;
    lay_out_controls();
    move_to_layout();
}

void Panel::move_to_layout() {
    if (!window_) return;
    const Layout pixels = layout_.at_dpi(dpi_);
    const SIZE size = fitted_size();
    MoveWindow(window_.get(), pixels.left, pixels.top, size.cx, size.cy, TRUE);
}

// Takes the largest overhang on each axis, not the sum: controls reaching 4 and 9 pixels further
// right make the panel 9 wider. Starting from 0 keeps it from getting smaller than designed.
SIZE Panel::fitted_size() const {
    long wider = 0, taller = 0;
    for (const Control* control : controls_) {
        wider = std::max(wider, control->placed().right - control->designed().right);
        taller = std::max(taller, control->placed().bottom - control->designed().bottom);
    }
    const Layout pixels = layout_.at_dpi(dpi_);
    return {pixels.width + wider, pixels.height + taller};
}

// Without a window no control has been placed yet, so the designed size is the answer.
int Panel::width() const { return window_ ? fitted_size().cx : win::scale_to_dpi(layout_.width, dpi_); }
int Panel::height() const { return window_ ? fitted_size().cy : win::scale_to_dpi(layout_.height, dpi_); }

// Scaling drops the controls' fit, so once they are laid out again none sticks out and the panel
// gets exactly its scaled size.
void Panel::scale_by(int numerator, int denominator) {
    layout_ = layout_.scaled_by(numerator, denominator);
    for (Control* control : controls_) control->scale_by(numerator, denominator);
    move_to_layout();
}

}  // namespace quorvane::ui
