#include "core/path_ellipsis.h"

#include <vector>

namespace quorvane {
namespace {

// The offsets at which a UTF-8 character begins, and the end.
std::vector<size_t> character_starts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string shorten_path(std::string_view path, int width,
                         const std::function<int(std::string_view)>& measure) {
    if (measure(path) <= width) return std::string(path);
    const std::vector<size_t> starts = character_starts(path);
    const auto joined = [&](size_t head_end, size_t tail_start) {
        std::string text(path.substr(0, head_end));
        text += kEllipsis;
        text += path.substr(tail_start);
        return text;
    };
    const auto fits = [&](size_t head_end, size_t tail_start) {
        return measure(joined(head_end, tail_start)) <= width;
    };

    // The end kept whole: from the last separator that is not the final character.
    size_t tail = path.size();
    for (size_t i = path.size(); i-- > 0;) {
        if (is_separator(path[i]) && i + 1 < path.size()) {
            tail = i;
            break;
        }
    }
    if (tail == path.size() || !fits(0, tail)) {
        // Not even the folder's name fits beside "...": as much of its end as does.
        size_t lo = 0, hi = starts.size() - 1;  // indices into starts; hi = "" tail
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (fits(0, starts[mid])) hi = mid;
            else lo = mid + 1;
        }
        return joined(0, starts[lo]);
    }
    // The longest beginning that fits with that end.
    size_t lo = 0, hi = 0;
    while (hi + 1 < starts.size() && starts[hi + 1] <= tail) ++hi;
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (fits(starts[mid], tail)) lo = mid;
        else hi = mid - 1;
    }
    return joined(starts[lo], tail);
}

}  // namespace quorvane
