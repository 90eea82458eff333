#include "ui/panel.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/strings.h"
#include "ui/application.h"

namespace quorvane::ui {

namespace {
constexpr wchar_t kPanelClass[] = L"QuorvanePanel";
}

// ---- Control -----------------------------------------------------------------------

std::string Control::text() const {
    if (!window_) return initial_text_;
    const int length = GetWindowTextLengthW(window_);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(window_, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return win::narrow(text);
}

void Control::set_text(const std::string& text) {
    initial_text_ = text;
    if (window_) SetWindowTextW(window_, win::widen(text).c_str());
}

void Control::set_font(const std::string& face, int character_height) {
    font_face_ = face;
    font_height_ = character_height;
}

void Control::create(Panel& panel, int dpi) {
    dpi_ = dpi;
    auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };
    window_ = CreateWindowExW(window_ex_style(), window_class(), win::widen(initial_text_).c_str(),
                              WS_CHILD | WS_VISIBLE | window_style(), scale(layout_.left),
                              scale(layout_.top), scale(layout_.width), scale(layout_.height),
                              panel.handle(), nullptr, Application::instance().module(), nullptr);
    // A negative height asks for the character height, as the layout gives it.
    font_.reset(CreateFontW(-scale(font_height_), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                            win::widen(font_face_).c_str()));
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    after_create();
}

void Control::scale_by(int numerator, int denominator) {
    layout_ = {MulDiv(layout_.left, numerator, denominator), MulDiv(layout_.top, numerator, denominator),
               MulDiv(layout_.width, numerator, denominator),
               MulDiv(layout_.height, numerator, denominator)};
    font_height_ = std::max(1, MulDiv(font_height_, numerator, denominator));
    if (!window_) return;
    auto scale = [this](int v) { return MulDiv(v, dpi_, 96); };
    MoveWindow(window_, scale(layout_.left), scale(layout_.top), scale(layout_.width),
               scale(layout_.height), TRUE);
    font_.reset(CreateFontW(-scale(font_height_), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                            win::widen(font_face_).c_str()));
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
}

Label::Label(std::string name, Layout layout, std::string caption, int font_height)
    : Control(std::move(name), layout, -1) {
    initial_text_ = std::move(caption);
    set_font("MS Sans Serif", font_height);
}

Edit::Edit(std::string name, Layout layout, int tab_order, std::string text, int font_height)
    : Control(std::move(name), layout, tab_order) {
    initial_text_ = std::move(text);
    set_font("MS Sans Serif", font_height);
}

UpDown::UpDown(std::string name, Layout layout, int tab_order, int min, int max, int increment,
               int position)
    : Control(std::move(name), layout, tab_order), min_(min), max_(max), increment_(increment),
      position_(position) {}

const wchar_t* UpDown::window_class() const { return UPDOWN_CLASSW; }
DWORD UpDown::window_style() const { return UDS_ARROWKEYS; }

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

void UpDown::set_position(int position) {
    position_ = static_cast<int16_t>(position);
    if (handle()) SendMessageW(handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(position_));
}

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
    set_font("MS Sans Serif", font_height);
}

bool CheckBox::checked() const {
    return handle() && SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::set_checked(bool checked) {
    if (handle()) SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

Button::Button(std::string name, Layout layout, int tab_order, std::string caption, int font_height)
    : Control(std::move(name), layout, tab_order) {
    initial_text_ = std::move(caption);
    set_font("MS Sans Serif", font_height);
}

void Button::command(WORD code) {
    if (code == BN_CLICKED && on_click) Application::instance().guarded(on_click);
}

// ---- Panel -------------------------------------------------------------------------

Panel::Panel(std::string name, Layout layout) : Component(std::move(name)), layout_(layout) {}

void Panel::create(HWND parent, int dpi) {
    dpi_ = dpi;
    HINSTANCE module = Application::instance().module();
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = &Panel::window_procedure;
    window_class.hInstance = module;
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = kPanelClass;
    RegisterClassW(&window_class);
    auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };
    window_.reset(CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"",
                                  WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0),
                                  scale(layout_.left), scale(layout_.top), scale(layout_.width),
                                  scale(layout_.height), parent, nullptr, module, nullptr));
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    std::vector<Control*> ordered = controls_;
    std::stable_sort(ordered.begin(), ordered.end(), [](Control* a, Control* b) {
        const auto key = [](Control* c) { return c->tab_order() < 0 ? 1000 : c->tab_order(); };
        return key(a) < key(b);
    });
    for (Control* control : ordered) control->create(*this, dpi);
}

Control* Panel::control_of(HWND window) const {
    for (Control* control : controls_)
        if (control->handle() == window) return control;
    return nullptr;
}

LRESULT CALLBACK Panel::window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* panel = reinterpret_cast<Panel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (panel) {
        switch (message) {
            case WM_COMMAND:
                if (Control* control = panel->control_of(reinterpret_cast<HWND>(l)))
                    control->command(HIWORD(w));
                return 0;
            case WM_NOTIFY:
                if (const auto* header = reinterpret_cast<const NMHDR*>(l))
                    if (Control* control = panel->control_of(header->hwndFrom)) control->notify(*header);
                return 0;
            case WM_VSCROLL:
            case WM_HSCROLL:
                if (Control* control = panel->control_of(reinterpret_cast<HWND>(l))) control->scrolled();
                return 0;
            case WM_CTLCOLORSTATIC:
                // Labels and the check box on the panel's own face colour.
                SetBkColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_BTNFACE));
                SetTextColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOWTEXT));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            default:
                break;
        }
    }
    return DefWindowProcW(window, message, w, l);
}

void Panel::set_visible(bool visible) {
    visible_ = visible;
    if (window_) ShowWindow(window_.get(), visible ? SW_SHOWNA : SW_HIDE);
}

void Panel::set_position(int left, int top) {
    layout_.left = left;
    layout_.top = top;
    if (window_)
        SetWindowPos(window_.get(), nullptr, MulDiv(left, dpi_, 96), MulDiv(top, dpi_, 96), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Panel::bring_to_front() {
    if (window_) SetWindowPos(window_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int Panel::width() const { return MulDiv(layout_.width, dpi_, 96); }
int Panel::height() const { return MulDiv(layout_.height, dpi_, 96); }

void Panel::scale_by(int numerator, int denominator) {
    layout_ = {MulDiv(layout_.left, numerator, denominator), MulDiv(layout_.top, numerator, denominator),
               MulDiv(layout_.width, numerator, denominator),
               MulDiv(layout_.height, numerator, denominator)};
    if (window_)
        MoveWindow(window_.get(), MulDiv(layout_.left, dpi_, 96), MulDiv(layout_.top, dpi_, 96),
                   width(), height(), TRUE);
    for (Control* control : controls_) control->scale_by(numerator, denominator);
}

}  // namespace quorvane::ui
