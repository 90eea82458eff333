// The program's entry: the same executable is the screen saver and its own installer,
// chosen from the path it runs from.
#include <windows.h>

#include <commctrl.h>

#include "core/messages.h"
#include "core/command_line.h"
#include "platform/system.h"
#include "saver/form1.h"
#include "ui/application.h"

#include "Install/install_form.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace quorvane;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    ui::Application& app = ui::Application::instance();
    app.initialize(instance);
    app.set_title(std::string(kApplicationTitle));
    if (is_installer_path(win::executable_path())) {
        auto form = TForm2::create();
        app.run();
    } else {
        auto form = TForm1::create(parse_command_line(win::program_arguments()));
        app.run();
    }
    return 0;
}
