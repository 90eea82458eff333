#pragma once
// "Use my own photographs" and the folder, as stored beside the other settings: `ownphotos`
// (DWORD, 0 or 1) and `folder` (REG_SZ, the full path).
#include "platform/registry.h"
#include "saver/slideshow_state.h"

namespace quorvane {

inline constexpr char kOwnPhotosValue[] = "ownphotos";
inline constexpr char kFolderValue[] = "folder";

// Reads both into the state. Values missing or of another type mean the built-in
// photographs. `reported`: the settings dialog reports them as it reports the other
// settings (raising the store's error), except for a key written before own photographs
// existed, which holds neither value; the show reads them without a word.
void read_own_photo_choice(const win::RegistryAccessor& store, SlideshowState& state, bool reported);

void write_own_photo_choice(win::RegistryAccessor& store, bool ownphotos, const std::string& folder);

}  // namespace quorvane
