// The program's entry: the same executable is the screen saver and its own installer,
// chosen from the path it runs from.
#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "core/messages.h"
#include "core/command_line.h"
#include "platform/dpi_awareness.h"
#include "platform/system.h"
#include "saver/form1.h"
#include "ui/application.h"

#include "Install/install_form.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace quorvane;
    // Before anything loads a library by name: only the system directory is searched.
    win::restrict_library_search_to_system();
    const CommandLine command_line = parse_command_line(win::program_arguments());
    const bool installer = runs_installer(win::executable_path(), command_line);
    // The show's opening work begins at once, on a worker, while the windows are made.
    std::unique_ptr<OpeningWork> opening;
    if (!installer) opening = std::make_unique<OpeningWork>(command_line.mode == RunMode::FullScreen);
    // The controls of the settings dialog and the installer; the full-screen saver makes
    // none, and leaves the library unloaded (it loads on first use).
    if (installer || command_line.mode != RunMode::FullScreen) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
    }
    // A preview goes inside another program's window: before any window is made the
    // thread takes that window's DPI awareness, or Windows 10 and 11 refuse to make ours
    // its child (their settings page is not per-monitor aware; we are).
    if (!installer && command_line.mode == RunMode::Preview && command_line.window_handle)
        win::adopt_dpi_awareness_of(static_cast<HWND>(LongToHandle(*command_line.window_handle)));

    ui::Application& app = ui::Application::instance();
    app.initialize(instance);
    app.set_title(std::string(kApplicationTitle));
    if (installer) {
        auto form = TForm2::create();
        app.run();
    } else {
        auto form = TForm1::create(command_line, std::move(opening));
        app.run();
    }
    return 0;
}
