// The user's own photographs in the settings dialog: the folder picker and the folder
// line. The show's side is saver/own_photo_source.h.
#include "core/path_ellipsis.h"
#include "platform/folder_picker.h"
#include "saver/form1.h"

namespace quorvane {

void TForm1::show_folder() {
    Label5.set_text(shorten_path(state_.settings.folder, Label5.client_width(), [this](std::string_view text) {
        return Label5.text_width(std::string(text));
    }));
}

void TForm1::Button2Click() { choose_folder(); }

void TForm1::choose_folder() {
    if (std::optional<std::string> chosen = win::pick_folder(handle(), state_.settings.folder)) {
        state_.settings.folder = *chosen;
        show_folder();
    }
}

}  // namespace quorvane
