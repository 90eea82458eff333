#include "core/number_fields.h"

#include "core/text.h"

namespace quorvane {

CheckedNumber check_number_field(std::string_view text, NumberField field) {
    // The minimum is checked first and the text read again, then the maximum; a text
    // that does not read as a number at either step gets the fallback.
    std::string shown(text);
    std::optional<int32_t> value = parse_int32(shown);
    if (value && *value < field.minimum) {
        shown = decimal(field.minimum);
        value = parse_int32(shown);
    }
    if (value && *value > field.maximum) {
        shown = decimal(field.maximum);
        value = parse_int32(shown);
    }
    if (!value) {
        shown = decimal(field.fallback);
        value = field.fallback;
    }
    return {shown, *value};
}

}  // namespace quorvane
