#pragma once
// The settings store: the one read and the one write of the slideshow's settings
// through a registry accessor whose key is open. Value names and the order of writing
// come from the settings table (core/settings.h).
#include <optional>
#include <string>

#include "core/settings.h"
#include "platform/registry.h"

namespace quorvane::win {

// Reads the settings in the given order, each taken into `settings` as soon as it is
// read. Throws PlatformError at the first value that is missing or of another type;
// those read before it stay taken.
void read_settings(const RegistryAccessor& store, const SettingOrder& order, Settings& settings);

// Reads the settings in the given order; a value that is missing or of another type
// takes its default and the reading goes on. Returns the message of the first failure,
// nothing when every value was read.
std::optional<std::string> read_settings_or_defaults(const RegistryAccessor& store,
                                                     const SettingOrder& order,
                                                     Settings& settings);

// Reads "ownphotos", "folder" and "eachmonitor" into `settings`, each apart from the
// others: a value that is missing or of another type means the built-in photographs
// (ownphotos off), no folder, or one photograph for every monitor (eachmonitor off), and
// the others are still read. Returns the store's message for the first failure, nothing
// when every value was read, when the key holds neither "ownphotos" nor "folder" (a key
// written before own photographs existed) and for a missing "eachmonitor" (a key written
// before it existed). The show ignores it; the settings dialog reports it.
std::optional<std::string> read_own_photo_choice(const RegistryAccessor& store, Settings& settings);

// Reads "panzoom" into `settings` apart from the others: missing (a key from before it)
// means off without a word; a value of another type means off, and its message is
// returned for the settings dialog to report. The show ignores it.
std::optional<std::string> read_pan_zoom(const RegistryAccessor& store, Settings& settings);

// Writes every setting, in the table's order, then "ownphotos", "folder", "eachmonitor"
// and "panzoom". Throws PlatformError at the first write that fails; those before it are
// written.
void write_settings(RegistryAccessor& store, const Settings& settings);

}  // namespace quorvane::win
