#pragma once
// The slideshow's settings: one table of every setting's stored name, default and
// range. The store (platform/settings_store.h), the settings dialog's controls and the
// check of its number fields all take them from here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The key below HKEY_CURRENT_USER that holds the settings, one DWORD value each.
inline constexpr std::string_view kSettingsKey = "Software\\Quorvane";

enum class SettingId { Interval, Scale, Enlarge, OwnPhotos, EachMonitor, PanZoom, MinRating, ThisDay };

struct Setting {
    SettingId id;
    std::string_view name;  // the registry value's name
    int32_t default_value;  // used when the key is missing, and what a new key gets
    int32_t lowest;         // the range the settings dialog keeps a typed number in
    int32_t highest;
};

inline constexpr Setting kInterval{SettingId::Interval, "interval", 10, 2, 100};  // seconds
inline constexpr Setting kScale{SettingId::Scale, "scale", 100, 50, 100};         // percent
inline constexpr Setting kEnlarge{SettingId::Enlarge, "enlarge", 0, 0, 1};        // "Fit to Screen"
// "Use my own photographs", and the folder they are in: text (REG_SZ), the full path,
// empty by default. Both are read apart from the others: a missing or damaged value
// means the built-in photographs, and only the settings dialog reports it.
inline constexpr Setting kOwnPhotos{SettingId::OwnPhotos, "ownphotos", 0, 0, 1};
inline constexpr std::string_view kFolderName = "folder";
// "A different photograph on each monitor", with the user's own photographs: read apart
// from the others too. A missing value (a key from before it existed) means off without a
// word; one of another type means off, and only the settings dialog reports it.
inline constexpr Setting kEachMonitor{SettingId::EachMonitor, "eachmonitor", 0, 0, 1};
// "Pan and zoom": each photograph moves slowly while it is shown. Read apart from the
// others as eachmonitor is: missing means off without a word, another type means off and
// only the settings dialog reports it.
inline constexpr Setting kPanZoom{SettingId::PanZoom, "panzoom", 0, 0, 1};
// The folders of the user's own photographs, each with its subfolders: a list of full
// paths (REG_MULTI_SZ). Where it is missing, "folder" is the list (keys from before it).
inline constexpr std::string_view kFoldersName = "folders";
// "Only photographs rated N stars or more": 0 shows every picture.
inline constexpr Setting kMinRating{SettingId::MinRating, "minrating", 0, 0, 5};
// "Photographs from this day in earlier years first".
inline constexpr Setting kThisDay{SettingId::ThisDay, "thisday", 0, 0, 1};

using SettingOrder = std::array<const Setting*, 3>;

// Every setting, in the order the store writes them.
inline constexpr SettingOrder kSettings{&kInterval, &kScale, &kEnlarge};

// The two reads of the store take the values in different orders, which decides the
// message shown when several are damaged and which values are already taken when a
// read fails: the start-up read begins with the interval, the settings dialog's with
// the scale.
inline constexpr SettingOrder kStartupReadOrder{&kInterval, &kScale, &kEnlarge};
inline constexpr SettingOrder kDialogReadOrder{&kScale, &kInterval, &kEnlarge};

// The settings in memory. They start at zero, not at the defaults: a start-up read that
// fails part-way leaves the ones it did not reach as they were.
struct Settings {
    int32_t interval = 0;
    int32_t scale = 0;
    bool enlarge = false;
    bool ownphotos = false;
    std::string folder;
    bool eachmonitor = false;
    bool panzoom = false;
    std::vector<std::string> folders;  // folder is its first entry, for older versions
    int32_t minrating = 0;
    bool thisday = false;

    // The folders of own photographs, with `folder` kept as their first (empty when there
    // are none) for the code and the older versions that know only one.
    void set_folders(std::vector<std::string> chosen);

    // The value as stored: the switches (enlarge, ownphotos, eachmonitor, panzoom,
    // thisday) are 1 or 0.
    int32_t stored_value(const Setting& setting) const;
    // Takes a stored value: a switch is on for any value but 0.
    void take(const Setting& setting, int32_t stored);
};

// Whether a stored value lies in the setting's range.
constexpr bool in_range(const Setting& setting, int32_t stored) {
    return stored >= setting.lowest && stored <= setting.highest;
}

// Every setting at its default.
Settings default_settings();

}  // namespace quorvane
