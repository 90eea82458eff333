// The settings panel's handlers: the dialog of configuration mode, in which the user
// edits the interval, the scale, "Fit to Screen" and "Pan and zoom". Entering the panel stops the
// slideshow timer and loads the stored settings through an accessor that stays open
// until "Done" has written them back; "Done" then closes the form, which ends the run.
#include <exception>
#include <string>

#include "core/number_fields.h"
#include "core/platform_error.h"
#include "core/settings.h"
#include "platform/settings_store.h"
#include "saver/form1.h"

namespace quorvane {

namespace {
// "Fit to Screen" holds the scale at full size.
constexpr int32_t kFittedScale = kScale.highest;
}  // namespace

// ---- The design's handlers: each hands over to the function that does the work --------

void TForm1::Panel2Enter() { load_settings_into_dialog(); }
void TForm1::Button1Click() { store_settings_and_close(); }
void TForm1::UpDown1Click() { show_interval_of_arrows(); }
void TForm1::UpDown2Click() { show_scale_of_arrows(); }
void TForm1::CheckBox1MouseUp() { hold_scale_when_fitted(); }
void TForm1::Edit1Click() { empty_field(Edit1); }
void TForm1::Edit2Click() { empty_field(Edit2); }

// ---- What they do --------------------------------------------------------------------

void TForm1::load_settings_into_dialog() {
    SlideshowState& s = state_;
    Timer1.set_enabled(false);
    s.SettingsRegistry = std::make_unique<win::RegistryAccessor>(HKEY_CURRENT_USER);
    win::RegistryAccessor& store = *s.SettingsRegistry;

    // The up-downs follow the settings in memory, also when a read or write fails.
    const auto place_up_downs = [&] {
        UpDown1.set_position(s.settings.interval);
        UpDown2.set_position(s.settings.scale);
    };
    try {
        if (store.open_key(kSettingsKey, false)) {
            // A value of the three that cannot be read stops their reading and leaves their
            // fields as they are. The own-photograph pair is read whatever happened to them,
            // each of its values on its own, and only then is a failure reported: a damaged
            // "folder" costs nothing else, and "Done" stores what is sound.
            std::exception_ptr failure;
            try {
                win::read_settings(store, kDialogReadOrder, s.settings);
                Edit1.set_text(decimal(s.settings.interval));
                Edit2.set_text(decimal(s.settings.scale));
                CheckBox1.set_checked(s.settings.enlarge);
            } catch (const PlatformError&) {
                failure = std::current_exception();
            }
            const std::optional<std::string> own_failure = win::read_own_photo_choice(store, s.settings);
            CheckBox2.set_checked(s.settings.ownphotos);
            CheckBox3.set_checked(s.settings.eachmonitor);
            follow_own_photo_choice();
            show_folder();
            // "Pan and zoom" likewise, on its own.
            const std::optional<std::string> motion_failure = win::read_pan_zoom(store, s.settings);
            CheckBox4.set_checked(s.settings.panzoom);
            if (failure) std::rethrow_exception(failure);
            if (own_failure) throw PlatformError(*own_failure);
            if (motion_failure) throw PlatformError(*motion_failure);
        } else {
            // Created with the defaults. Whether the key opened is not examined: if not,
            // the first write says so.
            (void)store.open_key(kSettingsKey, true);
            const Settings defaults = default_settings();
            win::write_settings(store, defaults);
            // The fields and the box already hold these values from the form's design;
            // enlarge in memory keeps what it holds.
            s.settings.interval = defaults.interval;
            s.settings.scale = defaults.scale;
        }
    } catch (...) {
        place_up_downs();
        throw;  // shown in the error box; the dialog goes on with the accessor kept
    }
    place_up_downs();
}

void TForm1::store_settings_and_close() {
    SlideshowState& s = state_;
    if (!s.SettingsRegistry) return;  // the panel is always entered before "Done" is usable

    // Bad input is replaced, never reported; the replacement shows in the field.
    const auto check = [](ui::Edit& field, const Setting& setting) {
        const std::string text = field.text();
        CheckedNumber checked = check_number_field(text, setting);
        if (checked.text != text) field.set_text(checked.text);
        return checked.value;
    };
    Settings chosen;
    chosen.interval = check(Edit1, kInterval);
    chosen.scale = check(Edit2, kScale);
    chosen.enlarge = CheckBox1.checked();
    chosen.ownphotos = CheckBox2.checked();
    chosen.folder = s.settings.folder;  // as the folder picker left it
    chosen.eachmonitor = CheckBox3.checked();
    chosen.panzoom = CheckBox4.checked();

    // A failed write ends here: the error box shows it, the accessor stays, the timer
    // stays off and the dialog stays open, so "Done" can be pressed again.
    win::write_settings(*s.SettingsRegistry, chosen);
    s.SettingsRegistry.reset();
    Timer1.set_enabled(true);
    close();
}

void TForm1::show_interval_of_arrows() { Edit1.set_text(decimal(UpDown1.position())); }

void TForm1::show_scale_of_arrows() {
    // "Fit to Screen" keeps the scale at 100 whatever the arrows do.
    if (CheckBox1.checked()) {
        Edit2.set_text(decimal(kFittedScale));
        UpDown2.set_position(kFittedScale);
    } else {
        Edit2.set_text(decimal(UpDown2.position()));
    }
}

void TForm1::hold_scale_when_fitted() {
    if (!CheckBox1.checked()) return;
    Edit2.set_text(decimal(kFittedScale));
    UpDown2.set_position(kFittedScale);
}

// A click into a number field empties it, so that a new value is typed from scratch.
void TForm1::empty_field(ui::Edit& field) { field.set_text(""); }

}  // namespace quorvane
