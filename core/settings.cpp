/*
 * Carries each setting between its field in Settings and the int32 form the table in the header
 * describes. stored_value and take switch over the same ids, so a new id needs a case in both.
 * Neither checks the range: take(kInterval, 500) leaves interval at 500 unless the caller asks
 * in_range first.
 */
#include "core/settings.h"

#include <utility>

namespace quorvane {

void Settings::set_folders(std::vector<std::string> chosen) {
    folders = std::move(chosen);
    // Read from folders because chosen has already been moved from.
    folder = folders.empty() ? std::string() : folders.front();
}

int32_t Settings::stored_value(const Setting& setting) const {
    switch (setting.id) {
        case SettingId::Interval: return interval;
        case SettingId::Scale: return scale;
        case SettingId::Enlarge: return enlarge ? 1 : 0;
        case SettingId::OwnPhotos: return ownphotos ? 1 : 0;
        case SettingId::EachMonitor: return eachmonitor ? 1 : 0;
        case SettingId::PanZoom: return panzoom ? 1 : 0;
        case SettingId::MinRating: return minrating;
        case SettingId::ThisDay: return thisday ? 1 : 0;
    }
    return 0;
}

void Settings::take(const Setting& setting, int32_t stored) {
    switch (setting.id) {
        case SettingId::Interval: interval = stored; break;
        case SettingId::Scale: scale = stored; break;
        case SettingId::Enlarge: enlarge = stored != 0; break;
        case SettingId::OwnPhotos: ownphotos = stored != 0; break;
        case SettingId::EachMonitor: eachmonitor = stored != 0; break;
        case SettingId::PanZoom: panzoom = stored != 0; break;
        case SettingId::MinRating: minrating = stored; break;
        case SettingId::ThisDay: thisday = stored != 0; break;
    }
}

Settings default_settings() {
    Settings settings;
    for (const Setting* setting : kSettings) settings.take(*setting, setting->default_value);
    // kSettings lists just three settings, so the rest are taken one by one; one left out here
    // would keep its zero initializer whatever its table default says.
    settings.take(kOwnPhotos, kOwnPhotos.default_value);
    settings.take(kEachMonitor, kEachMonitor.default_value);
    settings.take(kPanZoom, kPanZoom.default_value);
    settings.set_folders({});
    settings.take(kMinRating, kMinRating.default_value);
    settings.take(kThisDay, kThisDay.default_value);
    return settings;
}

}  // namespace quorvane
