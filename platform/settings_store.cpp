/*
 * Moves the slideshow's settings between a Settings object and a registry key that the caller has
 * already opened. The readers differ in how they treat a failed read: read_settings lets the
 * exception through, while the others fall back to a usable value and hand back a message.
 * write_settings stores what all of them read.
 */
#include "platform/settings_store.h"

#include <functional>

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
        // The try sits inside the loop so that one bad value costs only its own setting. It
        // catches any std::exception, from the read or from the taking.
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
    // Set before reading, so that a missing or unreadable value leaves these and not what the
    // object held earlier.
    settings.ownphotos = false;
    settings.folder.clear();
    settings.eachmonitor = false;
    std::optional<std::string> failure;
    const auto read = [&](const std::function<void()>& one) {
        try {
            one();
        } catch (const PlatformError& error) {
            // Later failures do not replace the first message.
            if (!failure) failure = error.what();
        }
    };
    // One name present is enough to read both. A key with "ownphotos" but no "folder" has its
    // "ownphotos" taken, keeps the folder empty and returns the message about "folder".
    if (store.value_exists(kOwnPhotos.name) || store.value_exists(kFolderName)) {
        read([&] { settings.take(kOwnPhotos, store.read_integer(kOwnPhotos.name)); });
        read([&] { settings.folder = store.read_string(kFolderName); });
    }
    if (store.value_exists(kEachMonitor.name))
        read([&] { settings.take(kEachMonitor, store.read_integer(kEachMonitor.name)); });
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
    // Both names are written even when the folder is empty, so a later read_own_photo_choice finds
    // the two together and reports neither as missing.
    store.write_integer(kOwnPhotos.name, settings.stored_value(kOwnPhotos));
    store.write_string(kFolderName, settings.folder);
    store.write_integer(kEachMonitor.name, settings.stored_value(kEachMonitor));
    store.write_integer(kPanZoom.name, settings.stored_value(kPanZoom));
}

}  // namespace quorvane::win
