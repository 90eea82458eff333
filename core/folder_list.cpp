#include "core/folder_list.h"

#include <algorithm>

namespace quorvane {
namespace {

bool separator(char c) { return c == '\\' || c == '/'; }

char folded(char c) {
    if (separator(c)) return '\\';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The path without the separators at its end, except where that leaves a bare root
// ("\" or "C:\" keep theirs: "C:" alone means the drive's current folder).
std::string_view trimmed(std::string_view path) {
    while (path.size() > 1 && separator(path.back()) && !(path.size() == 3 && path[1] == ':'))
        path.remove_suffix(1);
    return path;
}

bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return folded(x) == folded(y); });
}

}  // namespace

bool same_folder(std::string_view a, std::string_view b) { return same_text(trimmed(a), trimmed(b)); }

bool within_folder(std::string_view inner, std::string_view outer) {
    inner = trimmed(inner);
    outer = trimmed(outer);
    if (outer.empty() || inner.size() < outer.size()) return false;
    if (!same_text(inner.substr(0, outer.size()), outer)) return false;
    // "C:\Photos" holds "C:\Photos\2019", not "C:\Photos 2019"; a root ("C:\") holds all.
    return inner.size() == outer.size() || separator(outer.back()) || separator(inner[outer.size()]);
}

size_t add_folder(std::vector<std::string>& folders, const std::string& folder) {
    for (size_t i = 0; i < folders.size(); ++i)
        if (same_folder(folders[i], folder)) return i;
    folders.push_back(folder);
    return folders.size() - 1;
}

std::optional<size_t> remove_folder(std::vector<std::string>& folders, size_t index) {
    if (index >= folders.size()) return folders.empty() ? std::nullopt : std::optional<size_t>(folders.size() - 1);
    folders.erase(folders.begin() + static_cast<std::ptrdiff_t>(index));
    if (folders.empty()) return std::nullopt;
    return std::min(index, folders.size() - 1);
}

std::vector<std::string> outermost_folders(const std::vector<std::string>& folders) {
    std::vector<std::string> outermost;
    for (size_t i = 0; i < folders.size(); ++i) {
        bool inside_another = false;
        for (size_t j = 0; j < folders.size() && !inside_another; ++j) {
            if (i == j || !within_folder(folders[i], folders[j])) continue;
            // Of two ways of writing one folder, the first listed stays.
            inside_another = !same_folder(folders[i], folders[j]) || j < i;
        }
        if (!inside_another && !folders[i].empty()) outermost.push_back(folders[i]);
    }
    return outermost;
}

}  // namespace quorvane
