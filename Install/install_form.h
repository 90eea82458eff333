#pragma once
// The installer form: copies the saver into the Windows directory, makes it the
// system's screen saver and tells the user; "OK" opens the screen-saver settings.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/win_handles.h"
#include "ui/form.h"
#include "ui/panel.h"

namespace quorvane {

class TForm2 : public ui::Form {
public:
    // Reads the form's description: properties, the button, bound events.
    TForm2();

    // Creates the form as the application's main form: description, loaded steps,
    // creation step; it is shown when the message loop starts.
    static std::unique_ptr<TForm2> create();

    void FormCreate();
    void FormPaint(HDC dc);
    void Button1Click();

    // Receives the Windows directory; its text is what comes before the first NUL.
    std::array<wchar_t, 261> WindowsDirBuffer{};
    // The parameters for rundll32.exe, set once the saver is installed.
    std::string InstallCommand;

    ui::Button Button1{"Button1", {0, 0, 75, 25}, 0, "OK", 11};

protected:
    void on_paint(HDC dc) override { FormPaint(dc); }
    void after_dpi_change() override;
    std::optional<LRESULT> on_message(UINT message, WPARAM w, LPARAM l) override;
    bool is_dialog_message(MSG& message) override;

private:
    // What the handlers above do: copies the program into the Windows directory and
    // makes it the active saver; writes what came of it; hands the installed saver to the
    // display settings, then ends.
    void install();
    void draw_outcome(HDC dc);
    void open_display_settings_and_end();
    void fail(unsigned long error_code);

    // Our controls live on panels: this one is exactly the button's place on the form,
    // 122, 56, so the form's own face (and its text) stays the form's to paint.
    ui::Panel Button1Place{"Button1Place", {122, 56, 75, 25}};
    win::DeletedFont font_;
    bool installed_ = false;
    std::string failure_;  // what the window says instead, when nothing was installed
};

}  // namespace quorvane
