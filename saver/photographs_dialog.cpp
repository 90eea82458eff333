/*
 * Runs a modal dialog that edits its own copy of the photograph choice. Folder changes go into
 * choice_ at once, while the rating and the two check boxes are read back only when close_with()
 * accepts. A change of the folders or the rating also goes through count(), which replaces the
 * running FolderCount. Its news comes back through the refresher of count_line_, and show_count()
 * then writes the line.
 */
#include "saver/photographs_dialog.h"

#include <utility>

#include "core/folder_list.h"
#include "platform/directory_lister.h"
#include "platform/folder_picker.h"
#include "platform/picture_file.h"
#include "ui/application.h"

namespace quorvane {

PhotographsDialog::PhotographsDialog(HWND owner, const OwnPhotoChoice& choice, bool own_photos_used,
                                     RatingReader rating)
    : Form("PhotographsForm"), choice_(choice), rating_(std::move(rating)) {
    ui::Application::instance().register_form(*this);
    set_caption("Photographs");
    set_border_style(ui::BorderStyle::Dialog);
    set_position(ui::Position::ScreenCenter);
    set_owner(owner);
    centre_over(owner);

    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &folders_label_, &folder_list_, &add_button_, &remove_button_, &count_line_, &rating_label_,
             &rating_list_, &rating_after_, &this_day_, &each_monitor_, &ok_button_, &cancel_button_})
        panel_.add(*control);
    add_button_.on_click = [this] { add_folder(); };
    remove_button_.on_click = [this] { remove_folder(); };
    folder_list_.on_selection_change = [this] { follow_selection(); };
    folder_list_.on_delete_key = [this] { remove_folder(); };
    rating_list_.on_change = [this] { count(); };
    ok_button_.on_click = [this] { close_with(true); };
    cancel_button_.on_click = [this] { close_with(false); };
    ok_button_.set_default(true);
    count_line_.on_refresh = [this] { show_count(); };
    // Only disabled: the box still gets the stored value below and is read back on OK.
    each_monitor_.set_enabled(own_photos_used);
    lay_out();

    panel_.set_visible(true);
    panel_.create(handle(), dpi());
    add_component(panel_);
    set_client_width(panel_.width());
    set_client_height(panel_.height());

    show_folders(choice_.folders.empty() ? std::nullopt : std::optional<size_t>(0));
    // The minimum is itself the index in the list, here and in close_with(): 3 selects the fourth
    // entry, and 0 means no filter in count().
    rating_list_.select(static_cast<size_t>(choice_.minrating));
    this_day_.set_checked(choice_.thisday);
    each_monitor_.set_checked(choice_.eachmonitor);
    // Last, because it reads the rating list's selection.
    count();
}

// The count's worker ends on its own; its news, posted to a window that is gone, is lost.
PhotographsDialog::~PhotographsDialog() = default;

void PhotographsDialog::lay_out() {
    // Each row below the one before it, so that a caption that needs more room in the
    // system's fonts moves the rest down instead of being cut off.
    folder_list_.fit_to_text({.below = &folders_label_});
    add_button_.fit_to_text({.width = true, .below = &folder_list_});
    remove_button_.fit_to_text({.width = true, .below = &folder_list_});
    count_line_.fit_to_text({.lines = 2, .below = &add_button_});
    rating_label_.fit_to_text({.below = &count_line_});
    rating_list_.fit_to_text({.below = &count_line_});
    rating_after_.fit_to_text({.below = &count_line_});
    this_day_.fit_to_text({.width = true, .below = &rating_label_});
    each_monitor_.fit_to_text({.width = true, .below = &this_day_});
    ok_button_.fit_to_text({.below = &each_monitor_});
    cancel_button_.fit_to_text({.below = &each_monitor_});
}

std::optional<OwnPhotoChoice> PhotographsDialog::run() {
    show_modal();
    // After a cancel choice_ may already hold changed folders, so it must not be returned.
    if (!accepted_) return std::nullopt;
    return choice_;
}

void PhotographsDialog::close_with(bool accepted) {
    accepted_ = accepted;
    if (accepted) {
        choice_.minrating = static_cast<int32_t>(rating_list_.selected());
        choice_.thisday = this_day_.checked();
        choice_.eachmonitor = each_monitor_.checked();
    }
    close();
}

void PhotographsDialog::show_folders(std::optional<size_t> selected) {
    folder_list_.set_items(choice_.folders);
    folder_list_.select(selected);
    follow_selection();
}

// GetFocus() gives null when no window of this thread has the focus, so the button's handle is
// tested too: two nulls must not count as a match.
void PhotographsDialog::follow_selection() {
    const bool can_remove = folder_list_.selected().has_value();
    // The focus leaves a button that can no longer be used for the one beside it.
    if (!can_remove && GetFocus() == remove_button_.handle() && remove_button_.handle())
        SetFocus(add_button_.handle());
    remove_button_.set_enabled(can_remove);
}

void PhotographsDialog::add_folder() {
    const std::optional<size_t> selected = folder_list_.selected();
    // The picker starts at the selected folder, else at the last one: with A and B listed and none
    // selected, at B.
    const std::string start = selected ? choice_.folders[*selected]
                              : choice_.folders.empty() ? std::string() : choice_.folders.back();
    const std::optional<std::string> chosen = win::pick_folder(handle(), start);
    if (!chosen) return;
    const size_t at = quorvane::add_folder(choice_.folders, *chosen);
    show_folders(at);
    count();
}

void PhotographsDialog::remove_folder() {
    const std::optional<size_t> selected = folder_list_.selected();
    // The Delete key comes here too, even while the button is disabled.
    if (!selected) return;
    show_folders(quorvane::remove_folder(choice_.folders, *selected));
    count();
}

void PhotographsDialog::count() {
    // A count begun before stops (its worker ends on its own).
    count_.reset();
    // Emptied first, so that the old result does not stand beside a new choice; without folders it
    // stays empty.
    count_line_.set_text("");
    if (choice_.folders.empty()) return;
    const int minimum = static_cast<int>(rating_list_.selected());
    PictureFilter rated;
    // With a minimum of 0 the filter stays empty and no rating is read. The lambda holds copies,
    // not this, because the worker can outlive the dialog.
    if (minimum > 0 && rating_)
        rated = [rating = rating_, minimum](const std::string& path) {
            return meets_minimum_rating(rating(path), minimum);
        };
    count_ = std::make_unique<FolderCount>(choice_.folders, std::make_unique<win::Win32DirectoryLister>(),
                                           [] { return win::picture_extensions(); }, std::move(rated),
                                           count_line_.refresher());
}

void PhotographsDialog::show_count() {
    // News of an earlier count may arrive after count_ was reset, for example when the last folder
    // has been removed.
    if (count_) count_line_.set_text(folder_count_line(count_->now()));
}

bool PhotographsDialog::is_dialog_message(MSG& message) {
    // This call provides Tab and the mnemonics, and turns Enter and Escape into the WM_COMMAND
    // that on_message() handles.
    return visible() && IsDialogMessageW(handle(), &message);
}

std::optional<LRESULT> PhotographsDialog::on_message(UINT message, WPARAM w, LPARAM l) {
    if (message != WM_COMMAND) return std::nullopt;
    // Enter on a button presses it; elsewhere it is OK. Escape is Cancel.
    const auto from = reinterpret_cast<HWND>(l);
    // The sending button is looked for before the IDs are, so Enter on Cancel cancels.
    for (ui::Button* button : {&add_button_, &remove_button_, &ok_button_, &cancel_button_})
        if (from && from == button->handle()) {
            button->command(BN_CLICKED);
            return 0;
        }
    if (LOWORD(w) == IDOK) close_with(true);
    else if (LOWORD(w) == IDCANCEL) close_with(false);
    return 0;
}

}  // namespace quorvane
