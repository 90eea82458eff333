// The program's entry: the same executable is the screen saver and its own installer,
// chosen from the path it runs from.
#include <windows.h>

#include <commctrl.h>

#include "core/messages.h"
#include "core/text.h"
#include "ScreenSaver/host_arguments.h"
#include "platform/dpi_awareness.h"
#include "platform/system.h"
#include "saver/form1.h"
#include "ui/application.h"

#include "Install/install_form.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace quorvane;
    // Before anything loads a library by name: only the system directory is searched.
    win::restrict_library_search_to_system();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    const bool installer = is_installer_path(win::executable_path());
    // A preview goes inside another program's window: before any window is made the
    // thread takes that window's DPI awareness, or Windows 10 and 11 refuse to make ours
    // its child (their settings page is not per-monitor aware; we are).
    if (!installer && mode_letter(win::argument(1)) == "P")
        if (const std::optional<int32_t> parent = window_handle_argument(win::argument(2)))
            win::adopt_dpi_awareness_of(static_cast<HWND>(LongToHandle(*parent)));

    ui::Application& app = ui::Application::instance();
    app.initialize(instance);
    app.set_title(std::string(kApplicationTitle));
    if (installer) {
        auto form = TForm2::create();
        app.run();
    } else {
        auto form = TForm1::create();
        app.run();
    }
    return 0;
}
