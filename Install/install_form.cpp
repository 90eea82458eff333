#include "Install/install_form.h"

#include <shellapi.h>

#include "Install/short_path.h"
#include "core/installation.h"
#include "platform/font.h"
#include "platform/strings.h"
#include "platform/system.h"
#include "platform/system_message.h"
#include "ui/application.h"

namespace quorvane {

TForm2::TForm2() : Form("Form2") {
    set_caption("Install");
    set_border_style(ui::BorderStyle::Single);
    set_color(RGB(255, 255, 255));
    set_position(ui::Position::ScreenCenter);
    set_bounds(279, 339, 0, 0);
    set_client_width(scaled(316));
    set_client_height(scaled(89));
    after_dpi_change();

    Button1.on_click = [this] { Button1Click(); };
    Button1Place.add(Button1);
    Button1Place.set_visible(true);
    Button1Place.create(handle(), dpi());
    // The focused button answers Enter, as the only button of a dialog does.
    SendMessageW(Button1.handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    add_component(Button1Place);
    add_component(Button1);
}

void TForm2::after_dpi_change() {
    // The text's place is scaled at each paint; its letters are made for the new scale.
    font_ = win::make_font(win::kDialogFontFace, 11, dpi());
}

std::unique_ptr<TForm2> TForm2::create() {
    return ui::create_form<TForm2>(false);  // shown by the message loop's start
}

// ---- The design's handlers: each hands over to the function that does the work --------

void TForm2::FormCreate() { install(); }
void TForm2::FormPaint(HDC dc) { draw_outcome(dc); }
void TForm2::Button1Click() { open_display_settings_and_end(); }

// ---- What they do --------------------------------------------------------------------

void TForm2::install() {
    const UINT directory_length =
        GetWindowsDirectoryW(WindowsDirBuffer.data(), static_cast<UINT>(WindowsDirBuffer.size()));
    // Without the directory the target would be the root of the current drive.
    if (!fitted_length(directory_length, static_cast<uint32_t>(WindowsDirBuffer.size())))
        return fail(directory_length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);
    const std::string target = install_target_path(win::narrow(WindowsDirBuffer.data()));

    // The relative name is looked up in the current directory, whatever this program is
    // called and wherever it lies. An earlier copy at the target is replaced.
    if (!CopyFileW(win::widen(kInstallSource).c_str(), win::widen(target).c_str(), FALSE))
        return fail(GetLastError());

    // The short path exists only now that the file does. Nothing is registered without it:
    // an earlier copy or an empty entry would be installed instead.
    const std::string short_path = ShortPath(target);
    if (short_path.empty()) return fail(GetLastError());
    InstallCommand = install_command(short_path);

    // The bare file name is system.ini of the Windows directory.
    if (!WritePrivateProfileStringW(L"boot", L"SCRNSAVE.EXE", win::widen(short_path).c_str(),
                                    L"system.ini"))
        return fail(GetLastError());

    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_UPDATEINIFILE);
    installed_ = true;
}

void TForm2::fail(unsigned long error_code) {
    failure_ = install_failure_text(win::system_message(error_code),
                                    static_cast<uint32_t>(error_code));
}

void TForm2::draw_outcome(HDC dc) {
    win::RestoredSelection font(dc, font_.get());
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    if (installed_) {
        const std::wstring text = win::widen(kInstalledText);
        TextOutW(dc, scaled(60), scaled(30), text.c_str(), static_cast<int>(text.size()));
    } else if (!failure_.empty()) {
        // The fact and the system's reason, centred above the button, wrapped if need be.
        RECT area{scaled(8), scaled(12), scaled(308), scaled(54)};
        DrawTextW(dc, win::widen(failure_).c_str(), -1, &area,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
}

void TForm2::open_display_settings_and_end() {
    // Only an installed saver is handed to the display settings. The system's rundll32.exe
    // by its full path: by its bare name a file of that name beside the installer (a
    // Downloads folder) would be found first and run with the installer's rights.
    const std::optional<std::wstring> rundll32 = win::system_file_path(L"rundll32.exe");
    if (installed_ && rundll32)
        ShellExecuteW(nullptr, nullptr, rundll32->c_str(), win::widen(InstallCommand).c_str(),
                      nullptr, SW_SHOW);
    ui::Application::instance().terminate();
}

std::optional<LRESULT> TForm2::on_message(UINT message, WPARAM, LPARAM) {
    // The form passes the keyboard focus on to its only control.
    if (message == WM_SETFOCUS && Button1.handle()) {
        SetFocus(Button1.handle());
        return 0;
    }
    return std::nullopt;
}

bool TForm2::is_dialog_message(MSG& message) {
    return Button1Place.handle() && IsDialogMessageW(Button1Place.handle(), &message);
}

}  // namespace quorvane
