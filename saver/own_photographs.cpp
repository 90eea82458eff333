// The user's own photographs in the settings dialog: the group's layout, the folder picker,
// the folder line, the line that tells what the folder holds, and the choice of a picture
// of its own for each monitor, usable only with the user's own photographs. The show's side is
// saver/own_photo_source.h.
#include "core/folder_count.h"
#include "core/path_ellipsis.h"
#include "platform/directory_lister.h"
#include "platform/folder_picker.h"
#include "platform/picture_file.h"
#include "saver/form1.h"

namespace quorvane {

void TForm1::arrange_own_photo_controls() {
    // Each below the one before it, so that a caption that needs more room moves the rest
    // down instead of being cut off; the panel grows to hold them.
    CheckBox2.fit_to_text({.width = true});
    Button2.fit_to_text({.width = true, .below = &CheckBox2});
    Label5.fit_to_text({.below = &Button2});
    Label6.fit_to_text({.lines = 2, .below = &Label5});
    Label6.on_refresh = [this] { show_folder_count(); };
    CheckBox3.fit_to_text({.width = true, .below = &Label6});
    follow_own_photo_choice();
}

void TForm1::follow_own_photo_choice() { CheckBox3.set_enabled(CheckBox2.checked()); }

void TForm1::CheckBox2Click() { follow_own_photo_choice(); }

void TForm1::show_folder() {
    Label5.set_text(shorten_path(state_.settings.folder, Label5.client_width(), [this](std::string_view text) {
        return Label5.text_width(std::string(text));
    }));
    count_folder();
}

void TForm1::count_folder() {
    // The count of a folder chosen before stops (its worker ends on its own).
    state_.folder_count.reset();
    Label6.set_text("");
    if (state_.settings.folder.empty()) return;
    state_.folder_count = std::make_unique<FolderCount>(
        state_.settings.folder, std::make_unique<win::Win32DirectoryLister>(),
        [] { return win::picture_extensions(); }, Label6.refresher());
}

void TForm1::show_folder_count() {
    if (state_.folder_count) Label6.set_text(folder_count_line(state_.folder_count->now()));
}

void TForm1::Button2Click() { choose_folder(); }

void TForm1::choose_folder() {
    if (std::optional<std::string> chosen = win::pick_folder(handle(), state_.settings.folder)) {
        state_.settings.folder = *chosen;
        show_folder();
    }
}

}  // namespace quorvane
