// The program's entry: the same executable is the screen saver and its own installer,
// chosen from the path it runs from.
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

#include "core/messages.h"
#include "core/command_line.h"
#include "core/jpeg_decoder.h"
#include "core/photo_prefetch.h"
#include "platform/dib_surface.h"
#include "platform/dpi_awareness.h"
#include "platform/resources.h"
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
    // The show's opening photographs decode on a worker while the windows are made. For
    // the full-screen saver the same worker also makes the first back buffer, between
    // the two: a screen-sized bitmap's first touch is slow, and the window's creation
    // need not wait for it. The second photograph is checked at an eighth of its size
    // before it is decoded: the first frame shows once it is known to be sound.
    win::DibSurface first_back_buffer;
    PhotoPrefetch::Job make_back_buffer;
    if (command_line.mode_letter == "S")
        make_back_buffer = [&first_back_buffer] {
            (void)first_back_buffer.resize(win::screen_width(), win::screen_height());
        };
    std::optional<PhotoPrefetch> prefetch;
    if (!installer)
        prefetch.emplace(
            opening_photographs(),
            [](const std::string& name) {
                // For a true-colour display; the show decodes for a palette one itself.
                return decode_jpeg_frame(win::rcdata_resource(name));
            },
            std::move(make_back_buffer),
            [](const std::string& name) {
                JpegDecodeOptions eighth;
                eighth.reduction = 8;
                (void)decode_jpeg_frame(win::rcdata_resource(name), eighth);
            });
    // The controls of the settings dialog and the installer; the full-screen saver makes
    // none, and leaves the library unloaded (it loads on first use).
    if (installer || command_line.mode_letter != "S") {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
    }
    // A preview goes inside another program's window: before any window is made the
    // thread takes that window's DPI awareness, or Windows 10 and 11 refuse to make ours
    // its child (their settings page is not per-monitor aware; we are).
    if (!installer && command_line.mode_letter == "P" && command_line.window_handle)
        win::adopt_dpi_awareness_of(static_cast<HWND>(LongToHandle(*command_line.window_handle)));

    ui::Application& app = ui::Application::instance();
    app.initialize(instance);
    app.set_title(std::string(kApplicationTitle));
    if (installer) {
        auto form = TForm2::create();
        app.run();
    } else {
        auto form =
            TForm1::create(command_line, prefetch ? &*prefetch : nullptr, &first_back_buffer);
        app.run();
    }
    return 0;
}
