#pragma once
// The list of folders of the user's own photographs, as the settings dialog edits it: a
// folder is in it once, however its path is written, and one inside another listed folder
// adds nothing to what the other already holds. Paths are compared as Windows compares
// them for these purposes: letters of ASCII without regard to case, "\" and "/" alike,
// and a separator at the end left out.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// Whether the two paths name the same folder.
bool same_folder(std::string_view a, std::string_view b);
// Whether `inner` is `outer` or lies somewhere below it.
bool within_folder(std::string_view inner, std::string_view outer);

// Adds the folder at the end unless it is in the list already; returns its place.
size_t add_folder(std::vector<std::string>& folders, const std::string& folder);

// Removes the folder at `index`; returns the one to select after it (the one that took its
// place, else the one before it), nothing once the list is empty.
std::optional<size_t> remove_folder(std::vector<std::string>& folders, size_t index);

// The folders to walk for everything the list holds, in its order: each once, and none
// that lies inside another of them.
std::vector<std::string> outermost_folders(const std::vector<std::string>& folders);

}  // namespace quorvane
