// The slideshow form's stored description: its own properties, its components in the
// order of the description, and the events bound to their handlers.
#include "saver/form1.h"

namespace quorvane {

TForm1::TForm1(const CommandLine& command_line, std::unique_ptr<OpeningWork> opening)
    : Form("Form1"),
      command_line_(command_line),
      opening_(std::move(opening)),
      other_monitors_(MonitorInput{[this](int32_t x) { FormMouseMove(x); },
                                   [this] { FormMouseDown(); }, [this] { FormKeyPress(); },
                                   [this] { close(); }}) {
    // The form's own properties.
    set_caption("Quorvane Settings");
    set_border_style(ui::BorderStyle::None);
    set_color(RGB(0, 0, 0));
    set_cursor_hidden(true);
    set_key_preview(true);
    set_position(ui::Position::Default);
    set_bounds(389, 48, 427, 590);
    // The host component is made before anything makes the window, whose messages it
    // answers for from the first; it is loaded last, as the description orders.
    screensaver1 = std::make_unique<TScreenSaver>("screensaver1", *this, command_line_);
    screensaver1->ConfigurationBoxStyle = TConfigBoxStyle::cbsPanel;
    screensaver1->ConfigurationBoxPanel = &Panel2;
    screensaver1->ConfigurationBoxMessage = "Configure";

    // Its components, in the order of the description.
    Image1.set_bounds(24, 56, 145, 113);
    Image1.set_auto_size(true);
    Image1.set_stretch(true);
    add_image(Image1);
    add_component(Image1);

    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &Label2, &Label1, &Label3, &Label4, &UpDown1, &Edit1, &UpDown2, &Edit2, &CheckBox1,
             &CheckBox4, &Button1, &CheckBox2, &Button2, &Label5, &Label6, &CheckBox3})
        Panel2.add(*control);
    Panel2.on_enter = [this] { Panel2Enter(); };
    Button1.on_click = [this] { Button1Click(); };
    UpDown1.on_click = [this] { UpDown1Click(); };
    UpDown2.on_click = [this] { UpDown2Click(); };
    CheckBox1.on_mouse_up = [this] { CheckBox1MouseUp(); };
    Edit1.on_click = [this] { Edit1Click(); };
    Edit2.on_click = [this] { Edit2Click(); };
    Button2.on_click = [this] { Button2Click(); };
    CheckBox2.on_click = [this] { CheckBox2Click(); };
    arrange_own_photo_controls();
    // The full-screen saver never shows the settings dialog: its controls, a good part of
    // the time to the first frame under Wine, are made only where it can show.
    if (command_line_.mode != RunMode::FullScreen) Panel2.create(handle(), dpi());
    add_component(Panel2);

    Timer1.set_interval(2000);
    Timer1.set_on_timer([this] { Timer1Timer(); });
    add_component(Timer1);

    add_component(*screensaver1);

    // The opening photographs, while the opening work lasts.
    builtin_photos_.prefetched = [this](const std::string& name) -> std::optional<Frame> {
        return opening_ ? opening_->take(name) : std::nullopt;
    };
}

}  // namespace quorvane
