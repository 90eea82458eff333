// The user's own photographs in the settings dialog: the group's layout and its
// "Photographs..." button, which opens the dialog of the folders, the rating, this day and
// a photograph of its own on each monitor (saver/photographs_dialog.h). What is chosen there
// is kept in the settings in memory until "Done" stores it. The show's side is
// saver/own_photo_source.h.
#include "platform/picture_metadata.h"
#include "saver/form1.h"
#include "saver/photographs_dialog.h"

namespace quorvane {

void TForm1::arrange_own_photo_controls() {
    // Each below the one before it, so that a caption that needs more room moves the rest
    // down instead of being cut off; the panel grows to hold them.
    CheckBox2.fit_to_text({.width = true});
    Button2.fit_to_text({.width = true, .below = &CheckBox2});
    Button1.fit_to_text({.below = &Button2});
}

void TForm1::Button2Click() { choose_photographs(); }

void TForm1::choose_photographs() {
    Settings& settings = state_.settings;
    const OwnPhotoChoice now{settings.folders, settings.minrating, settings.thisday, settings.eachmonitor};
    // The count of a rating needs each picture's rating, read from its file (and sidecar).
    const RatingReader rating = [](const std::string& path) { return win::read_picture_metadata(path).rating; };
    PhotographsDialog dialog(handle(), now, CheckBox2.checked(), rating);
    if (const std::optional<OwnPhotoChoice> chosen = dialog.run()) {
        settings.set_folders(chosen->folders);
        settings.minrating = chosen->minrating;
        settings.thisday = chosen->thisday;
        settings.eachmonitor = chosen->eachmonitor;
    }
}

}  // namespace quorvane
