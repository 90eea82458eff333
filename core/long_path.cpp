#include "core/long_path.h"

namespace quorvane {

std::optional<std::string> literal_long_path(std::string_view path) {
    if (path.starts_with("\\\\?\\") || path.starts_with("\\\\.\\")) return std::string(path);
    std::string slashed(path);
    for (char& c : slashed)
        if (c == '/') c = '\\';
    std::string prefix, rest;
    const bool unc = slashed.starts_with("\\\\");
    const bool drive = slashed.size() >= 3 && ((slashed[0] >= 'A' && slashed[0] <= 'Z') ||
                                               (slashed[0] >= 'a' && slashed[0] <= 'z')) &&
                       slashed[1] == ':' && slashed[2] == '\\';
    if (unc) {
        prefix = "\\\\?\\UNC\\";
        rest = slashed.substr(2);
    } else if (drive) {
        prefix = "\\\\?\\" + slashed.substr(0, 3);
        rest = slashed.substr(3);
    } else {
        return std::nullopt;  // relative, or relative to a drive's current folder
    }
    // The components, each a name as it stands; "." and ".." need resolving.
    std::string out = prefix;
    size_t at = 0;
    bool first = true;
    while (at <= rest.size()) {
        size_t end = rest.find('\\', at);
        if (end == std::string::npos) end = rest.size();
        const std::string_view name = std::string_view(rest).substr(at, end - at);
        if (name == "." || name == "..") return std::nullopt;
        if (!name.empty()) {
            if (!first) out += '\\';
            out += name;
            first = false;
        }
        at = end + 1;
    }
    // A share's name alone needs its server too: "\\server" is not a full path.
    if (unc && out.find('\\', prefix.size()) == std::string::npos) return std::nullopt;
    if (!rest.empty() && (rest.back() == '\\') && !first) out += '\\';
    return out;
}

}  // namespace quorvane
