// The user's own photographs in the show and in the settings dialog: the folder's source
// started with the show, each frame taken from it when a picture is ready, and the
// dialog's folder picker, folder line and the line that tells what the folder holds.
#include <random>

#include "core/path_ellipsis.h"
#include "core/platform_error.h"
#include "platform/directory_lister.h"
#include "platform/folder_picker.h"
#include "platform/picture_file.h"
#include "platform/system.h"
#include "saver/form1.h"

namespace quorvane {

ShowTarget TForm1::show_target() const {
    ShowTarget target{win::screen_width(), win::screen_height(), state_.settings.scale,
                      state_.settings.enlarge, win::display_bits_per_pixel() <= 8, {}};
    // Each picture is prepared once for every monitor: large enough for the largest.
    for (const auto& monitor : state_.other_monitors)
        target.other_screens.push_back({monitor->area().width, monitor->area().height});
    return target;
}

void TForm1::start_own_photos() {
    SlideshowState& s = state_;
    if (!s.settings.ownphotos || s.settings.folder.empty()) return;
    // The built-in photographs decoded for the opening are not what shows: they go before
    // the user's own are decoded, so the two are never held together. Should nothing of
    // the folder be ready, the show decodes a built-in one as it needs it.
    if (prefetch_) prefetch_->discard();
    // The order's own seed, drawn from the run's generator (reseeded from the clock when
    // the cell order was made), so that each run has its own order.
    const auto high = static_cast<uint64_t>(s.generator.random(INT32_MAX));
    const auto low = static_cast<uint64_t>(s.generator.random(INT32_MAX));
    s.own_photos = std::make_unique<OwnPhotos>(
        s.settings.folder, std::make_unique<win::Win32DirectoryLister>(), win::picture_extensions(),
        win::make_picture_loader(), high << 31 ^ low);
    s.own_photos->start(show_target());
}

bool TForm1::take_own_photo(std::chrono::steady_clock::time_point deadline) {
    SlideshowState& s = state_;
    if (!s.own_photos) return false;
    // A picture taken before and still held (its composing failed) goes now: the source
    // makes the next one only once it has.
    s.own_picture.reset();
    s.own_photos->set_target(show_target());
    std::optional<PreparedPicture> picture = s.own_photos->take(deadline);
    // None ready, or nothing of the folder to show for now: the built-in photograph of
    // this place in the cycle, while the source keeps looking.
    if (!picture) return false;
    s.own_picture = std::move(picture);
    return true;
}

void TForm1::arrange_own_photo_controls() {
    // Each below the one before it, so that a caption that needs more room moves the rest
    // down instead of being cut off; the panel grows to hold them.
    CheckBox2.fit_to_text({.width = true});
    Button2.fit_to_text({.width = true, .below = &CheckBox2});
    Label5.fit_to_text({.below = &Button2});
    Label6.fit_to_text({.lines = 2, .below = &Label5});
    Label6.on_refresh = [this] { show_folder_count(); };
}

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
