#include "platform/settings_store.h"

#include <functional>

#include "core/messages.h"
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
    settings.set_folders({});
    settings.eachmonitor = false;
    settings.minrating = kMinRating.default_value;
    settings.thisday = false;
    std::optional<std::string> failure;
    const auto read = [&](const std::function<void()>& one) {
        try {
            one();
            return true;
        } catch (const PlatformError& error) {
            if (!failure) failure = error.what();
            return false;
        }
    };
    const bool has_list = store.value_exists(kFoldersName);
    if (store.value_exists(kOwnPhotos.name) || store.value_exists(kFolderName) || has_list) {
        read([&] { settings.take(kOwnPhotos, store.read_integer(kOwnPhotos.name)); });
        // The list where it is sound; else the one folder older versions know of.
        if (!has_list || !read([&] { settings.set_folders(store.read_string_list(kFoldersName)); }))
            read([&] {
                const std::string folder = store.read_string(kFolderName);
                settings.set_folders(folder.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{folder});
            });
    }
    // Values a key from before them lacks.
    if (store.value_exists(kEachMonitor.name))
        read([&] { settings.take(kEachMonitor, store.read_integer(kEachMonitor.name)); });
    if (store.value_exists(kMinRating.name))
        read([&] {
            const int32_t stored = store.read_integer(kMinRating.name);
            if (!in_range(kMinRating, stored)) throw PlatformError(invalid_value(kMinRating.name));
            settings.take(kMinRating, stored);
        });
    if (store.value_exists(kThisDay.name))
        read([&] { settings.take(kThisDay, store.read_integer(kThisDay.name)); });
    return failure;
}

std::optional<std::string> read_pan_zoom(const RegistryAccessor& store, Settings& settings) {
    settings.panzoom = false;
    if (!store.value_exists(kPanZoom.name)) return std::nullopt;
    try {
        settings.take(kPanZoom, store.read_integer(kPanZoom.name));
    } catch (const PlatformError& error) {
        settings.panzoom = false;
        return error.what();
    }
    return std::nullopt;
}

void write_settings(RegistryAccessor& store, const Settings& settings) {
    for (const Setting* setting : kSettings)
        store.write_integer(setting->name, settings.stored_value(*setting));
    store.write_integer(kOwnPhotos.name, settings.stored_value(kOwnPhotos));
    store.write_string(kFolderName, settings.folders.empty() ? std::string() : settings.folders.front());
    store.write_integer(kEachMonitor.name, settings.stored_value(kEachMonitor));
    store.write_string_list(kFoldersName, settings.folders);
    store.write_integer(kMinRating.name, settings.stored_value(kMinRating));
    store.write_integer(kThisDay.name, settings.stored_value(kThisDay));
    store.write_integer(kPanZoom.name, settings.stored_value(kPanZoom));
}

}  // namespace quorvane::win
