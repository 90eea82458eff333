#pragma once
// The settings' choice of the user's own pictures, as the source takes it.
#include "core/own_photos.h"
#include "core/settings.h"

namespace quorvane {

// The folders (the list, else the one folder of a key from before it; each once, none
// empty) and the rules (the least rating kept in 0..5, this day first).
PhotoSelection photo_selection(const Settings& settings);

}  // namespace quorvane
