#include "platform/settings_store.h"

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

void write_settings(RegistryAccessor& store, const Settings& settings) {
    for (const Setting* setting : kSettings)
        store.write_integer(setting->name, settings.stored_value(*setting));
}

}  // namespace quorvane::win
