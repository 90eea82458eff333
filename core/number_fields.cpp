#include "core/number_fields.h"

#include "core/text.h"

namespace quorvane {

CheckedNumber check_number_field(std::string_view text, const Setting& setting) {
    // The lowest value is checked first and the text read again, then the highest; a
    // text that does not read as a number at either step gets the default.
    std::string shown(text);
    std::optional<int32_t> value = parse_int32(shown);
    if (value && *value < setting.lowest) {
        shown = decimal(setting.lowest);
        value = parse_int32(shown);
    }
    if (value && *value > setting.highest) {
        shown = decimal(setting.highest);
        value = parse_int32(shown);
    }
    if (!value) {
        shown = decimal(setting.default_value);
        value = setting.default_value;
    }
    return {shown, *value};
}

}  // namespace quorvane
