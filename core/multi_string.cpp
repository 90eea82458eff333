/*
 * Converts between a list of texts and zero-terminated units, dropping empty texts in both
 * directions.
 */
#include "core/multi_string.h"

namespace quorvane {

std::vector<std::u16string> split_multi_string(std::span<const uint8_t> stored) {
    std::vector<std::u16string> texts;
    std::u16string text;
    // Rounds down: 5 bytes give 2 units, so index 2 * i + 1 stays in range.
    const size_t units = stored.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        const auto unit = static_cast<char16_t>(stored[2 * i] | (stored[2 * i + 1] << 8));
        if (unit != u'\0') {
            text += unit;
            continue;
        }
        if (!text.empty()) texts.push_back(std::move(text));
        // A moved-from string has unspecified contents.
        text.clear();
    }
    if (!text.empty()) texts.push_back(std::move(text));
    return texts;
}

std::u16string join_multi_string(const std::vector<std::u16string>& texts) {
    std::u16string units;
    for (const std::u16string& text : texts) {
        if (text.empty()) continue;
        units += text;
        units += u'\0';
    }
    // "a" and "b" give a, 0, b, 0, 0; an empty list gives one zero.
    units += u'\0';
    return units;
}

}  // namespace quorvane
