/*
 * Cuts the text at each comma or semicolon, trims spaces from both ends of every piece and keeps
 * the non-empty ones in order.
 */
#include "core/extension_list.h"

namespace quorvane {

std::vector<std::string> split_extension_list(std::string_view list) {
    std::vector<std::string> extensions;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find_first_of(",;", start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view one = list.substr(start, end - start);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        if (!one.empty()) extensions.emplace_back(one);
        // After the last piece this passes the size and ends the loop: ".tif" gives end 4, start
        // 5.
        start = end + 1;
    }
    return extensions;
}

}  // namespace quorvane
