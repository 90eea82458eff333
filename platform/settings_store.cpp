#include "platform/settings_store.h"

#include "core/platform_error.h"

namespace quorvane::win {

void read_settings(const RegistryAccessor& store, const SettingOrder& order, Settings& settings) {
    for (const Setting* setting : order) settings.take(*setting, store.read_integer(setting->name));
}

std::optional<std::string> read_settings_or_defaults(const RegistryAccessor& store,
                                                     const SettingOrder& order,
                                                     Settings& settings) {
    std::optional<std::string> failure;
    for (const Setting* setting : order) {
        try {
            settings.take(*setting, store.read_integer(setting->name));
        } catch (const std::exception& error) {
            if (!failure) failure = error.what();
            settings.take(*setting, setting->default_value);
        }
    }
    return failure;
}

std::optional<std::string> read_own_photo_choice(const RegistryAccessor& store, Settings& settings) {
    settings.ownphotos = false;
    settings.folder.clear();
    if (!store.value_exists(kOwnPhotos.name) && !store.value_exists(kFolderName)) return std::nullopt;
    std::optional<std::string> failure;
    try {
        settings.take(kOwnPhotos, store.read_integer(kOwnPhotos.name));
    } catch (const PlatformError& error) {
        failure = error.what();
    }
    try {
        settings.folder = store.read_string(kFolderName);
    } catch (const PlatformError& error) {
        if (!failure) failure = error.what();
    }
    return failure;
}

void write_settings(RegistryAccessor& store, const Settings& settings) {
    for (const Setting* setting : kSettings)
        store.write_integer(setting->name, settings.stored_value(*setting));
    store.write_integer(kOwnPhotos.name, settings.stored_value(kOwnPhotos));
    store.write_string(kFolderName, settings.folder);
}

}  // namespace quorvane::win
