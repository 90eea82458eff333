/*
 * Turns the settings into the folders and rules that a picture source works with.
 */
#include "core/photo_selection.h"

#include <algorithm>

namespace quorvane {

PhotoSelection photo_selection(const Settings& settings) {
    PhotoSelection choice;
    const std::vector<std::string> listed =
        settings.folders.empty() ? std::vector<std::string>{settings.folder} : settings.folders;
    for (const std::string& folder : listed) {
        if (folder.empty()) continue;
        // Compares the exact text and keeps the first occurrence's place, so two spellings of one
        // folder both stay.
        if (std::find(choice.folders.begin(), choice.folders.end(), folder) != choice.folders.end()) continue;
        choice.folders.push_back(folder);
    }
    choice.rules.least_rating = std::clamp(settings.minrating, kMinRating.lowest, kMinRating.highest);
    choice.rules.this_day_first = settings.thisday;
    return choice;
}

}  // namespace quorvane
