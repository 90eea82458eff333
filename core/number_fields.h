#pragma once
// What "Done" makes of the settings dialog's two number fields. Bad input is never
// reported: a text that is not a number falls back to the setting's default, a number
// below its lowest or above its highest value is replaced by that limit, and the field
// then shows the replacement. Any other text stays exactly as typed (" 50", "$20") and
// its value is what gets stored.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings.h"

namespace quorvane {

struct CheckedNumber {
    std::string text;  // what the field shows afterwards
    int32_t value;     // what is stored
};

CheckedNumber check_number_field(std::string_view text, const Setting& setting);

// A number as the fields show it: plain decimal, "-" when negative.
inline std::string decimal(int32_t value) { return std::to_string(value); }

}  // namespace quorvane
