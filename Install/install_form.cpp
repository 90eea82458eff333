#include "Install/install_form.h"

#include "platform/strings.h"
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
}

std::unique_ptr<TForm2> TForm2::create() {
    ui::Application& app = ui::Application::instance();
    auto form = std::make_unique<TForm2>();
    app.register_form(*form);
    form->run_loaded();
    app.guarded([&] { form->FormCreate(); });
    return form;
}

void TForm2::FormCreate() {}

void TForm2::FormPaint(HDC) {}

void TForm2::Button1Click() { ui::Application::instance().terminate(); }

}  // namespace quorvane
