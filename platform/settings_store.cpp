#include "platform/settings_store.h"

namespace quorvane::win {

void read_settings(const RegistryAccessor& store, const SettingOrder& order, Settings& settings) {
    for (const Setting* setting : order) settings.take(*setting, store.read_integer(setting->name));
}

void write_settings(RegistryAccessor& store, const Settings& settings) {
    for (const Setting* setting : kSettings)
        store.write_integer(setting->name, settings.stored_value(*setting));
}

}  // namespace quorvane::win
