// The slideshow form's exit on user activity: a typed key, a click or a horizontal
// movement of more than 5 pixels asks to close, and every close goes through the host
// component's password check; so does a full-screen saver that loses the foreground.
#include "core/exit_rules.h"
#include "core/scope_exit.h"
#include "saver/form1.h"

namespace quorvane {

// A key ends the show, but not the settings dialog: its fields take the keys.
void TForm1::FormKeyPress() {
    if (!Panel2.visible()) close();
}

void TForm1::FormMouseMove(int x) {
    if (mouse_moved_far(state_.MouseStartX, state_.MouseStartTaken, x)) close();
}

void TForm1::FormMouseDown() { close(); }
void TForm1::Image1MouseDown() { close(); }

// Every close comes here. The check gives a result on every path; should anything inside
// it fail, the failure leaves with the close refused, never granted.
bool TForm1::FormCloseQuery() { return screensaver1->VerifyPassword(); }

void TForm1::on_key_press(wchar_t) { FormKeyPress(); }
void TForm1::on_mouse_move(ui::Component&, int x, int) { FormMouseMove(x); }
void TForm1::on_mouse_down(ui::Component& sender, ui::MouseButton, int, int) {
    if (&sender == &Image1) Image1MouseDown();
    else FormMouseDown();
}
bool TForm1::on_close_query() {
    const auto running = flag_for_scope(closing_);
    return FormCloseQuery();
}

// Another program took the foreground from the full-screen saver: the run ends through
// the same close query as user activity. The settings dialog and the preview stay.
void TForm1::close_when_deactivated() {
    if (screensaver1->runs_full_screen() && !closing_) close();
}

bool TForm1::is_dialog_message(MSG& message) {
    return Panel2.visible() && IsDialogMessageW(handle(), &message);
}

}  // namespace quorvane
