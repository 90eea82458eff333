#pragma once
// "Photographs...": the small dialog the settings dialog opens for the choice of the
// user's own photographs: the folders (each with its subfolders) with "Add..." and
// "Remove" (or Delete in the list), the minimum rating, this day in earlier years first, a different photograph
// on each monitor, and the line that tells what the folders hold with the rating applied,
// counted on a worker. It edits a copy: OK (or Enter) hands the choice back, Cancel (or
// Escape, or its window's close box) leaves it as it was; the settings dialog's "Done"
// stores it.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/folder_count.h"
#include "core/rating_choice.h"
#include "ui/form.h"
#include "ui/panel.h"

namespace quorvane {

struct OwnPhotoChoice {
    std::vector<std::string> folders;
    int32_t minrating = 0;
    bool thisday = false;
    bool eachmonitor = false;
};

// The rating stored in a picture's file (none: unrated), asked by the count on its worker.
using RatingReader = std::function<std::optional<int>(const std::string& path)>;

class PhotographsDialog : public ui::Form {
public:
    // `own_photos_used`: "Use my own photographs" is checked in the settings dialog, without
    // which a photograph of its own on each monitor cannot be chosen.
    PhotographsDialog(HWND owner, const OwnPhotoChoice& choice, bool own_photos_used, RatingReader rating);
    ~PhotographsDialog() override;

    // Shows the dialog until it is closed: the choice made, or nothing when cancelled.
    std::optional<OwnPhotoChoice> run();

protected:
    bool is_dialog_message(MSG& message) override;
    std::optional<LRESULT> on_message(UINT message, WPARAM w, LPARAM l) override;

private:
    void lay_out();
    void show_folders(std::optional<size_t> selected);
    void add_folder();
    void remove_folder();
    void follow_selection();
    void count();
    void show_count();
    void close_with(bool accepted);

    OwnPhotoChoice choice_;
    RatingReader rating_;
    std::unique_ptr<FolderCount> count_;
    bool accepted_ = false;

    // The panel first: its controls' bindings end before its window goes.
    ui::Panel panel_{"PhotographsPanel", {0, 0, 300, 305}};
    ui::Label folders_label_{"FoldersLabel", {12, 10, 276, 16}, "&Folders, each with its subfolders:", 11,
                             ui::Label::Mnemonic{0}};
    ui::ListBox folder_list_{"FolderList", {12, 28, 276, 88}, 1, 11};
    ui::Button add_button_{"AddButton", {12, 122, 75, 25}, 2, "&Add...", 11};
    ui::Button remove_button_{"RemoveButton", {93, 122, 75, 25}, 3, "&Remove", 11};
    ui::Label count_line_{"CountLine", {12, 154, 276, 28}, "", 11};  // two lines
    ui::Label rating_label_{"RatingLabel", {12, 193, 124, 16}, "&Only photographs rated", 11,
                            ui::Label::Mnemonic{4}};
    ui::DropDownList rating_list_{"RatingList", {140, 189, 66, 120}, 5, rating_choices(), 11};
    ui::Label rating_after_{"RatingAfter", {212, 193, 76, 16}, "or more", 11};
    ui::CheckBox this_day_{"ThisDayBox", {12, 218, 276, 17}, 6,
                           "Photographs from this &day in earlier years first", 11};
    ui::CheckBox each_monitor_{"EachMonitorBox", {12, 240, 276, 17}, 7,
                               "A different photograph on each &monitor", 11};
    ui::Button ok_button_{"OkButton", {132, 270, 75, 25}, 8, "OK", 11};
    ui::Button cancel_button_{"CancelButton", {213, 270, 75, 25}, 9, "Cancel", 11};
};

}  // namespace quorvane
