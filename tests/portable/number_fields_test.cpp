// The settings dialog's number fields: how a field's text reads as a number, and what
// "Done" shows in the field and stores for it, as one table for both fields.
#include "core/number_fields.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvane {
namespace {

struct FieldCase {
    std::string_view text;
    std::optional<int32_t> number;  // how the text reads; nothing when it is not a number
    std::string_view interval_shown;
    int32_t interval_stored;
    std::string_view scale_shown;
    int32_t scale_stored;
};

constexpr std::optional<int32_t> kNotANumber = std::nullopt;

const FieldCase kCases[] = {
    // Not numbers: the fallback.
    {"", kNotANumber, "10", 10, "100", 100},
    {"abc", kNotANumber, "10", 10, "100", 100},
    {"12a", kNotANumber, "10", 10, "100", 100},
    {"50 ", kNotANumber, "10", 10, "100", 100},       // nothing may follow, not even a blank
    {"   ", kNotANumber, "10", 10, "100", 100},
    {"12345678901", kNotANumber, "10", 10, "100", 100},  // beyond 32 bits
    {"2147483648", kNotANumber, "10", 10, "100", 100},
    {"$100000000", kNotANumber, "10", 10, "100", 100},
    {"$", kNotANumber, "10", 10, "100", 100},
    {"-", kNotANumber, "10", 10, "100", 100},
    {"\t60", kNotANumber, "10", 10, "100", 100},      // only spaces may lead
    {"6 0", kNotANumber, "10", 10, "100", 100},
    {"0x20", kNotANumber, "10", 10, "100", 100},
    // Below the minimum: the minimum.
    {"1", 1, "2", 2, "50", 50},
    {"0", 0, "2", 2, "50", 50},
    {"-7", -7, "2", 2, "50", 50},
    {"-2147483648", INT32_MIN, "2", 2, "50", 50},
    {"$FFFFFFFF", -1, "2", 2, "50", 50},              // two's complement
    {"49", 49, "49", 49, "50", 50},
    // Within the range: kept as typed, its value stored.
    {"2", 2, "2", 2, "50", 50},
    {"50", 50, "50", 50, "50", 50},
    {"75", 75, "75", 75, "75", 75},
    {"100", 100, "100", 100, "100", 100},
    {" 50", 50, " 50", 50, " 50", 50},                // leading blanks are allowed
    {"+60", 60, "+60", 60, "+60", 60},
    {"007", 7, "007", 7, "50", 50},
    {"$20", 32, "$20", 32, "50", 50},
    {"$4b", 75, "$4b", 75, "$4b", 75},
    // Above the maximum: the maximum.
    {"101", 101, "100", 100, "100", 100},
    {"150", 150, "100", 100, "100", 100},
    {"2147483647", INT32_MAX, "100", 100, "100", 100},
    {"$7FFFFFFF", INT32_MAX, "100", 100, "100", 100},
};

TEST(NumberFields, ReadingAndWhatDoneShowsAndStores) {
    for (const FieldCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "field text \"" << c.text << '"');
        EXPECT_EQ(parse_int32(c.text), c.number);

        const CheckedNumber interval = check_number_field(c.text, kInterval);
        EXPECT_EQ(interval.text, c.interval_shown);
        EXPECT_EQ(interval.value, c.interval_stored);

        const CheckedNumber scale = check_number_field(c.text, kScale);
        EXPECT_EQ(scale.text, c.scale_shown);
        EXPECT_EQ(scale.value, c.scale_stored);
    }
}

TEST(NumberFields, ShownInPlainDecimal) {
    EXPECT_EQ(decimal(10), "10");
    EXPECT_EQ(decimal(0), "0");
    EXPECT_EQ(decimal(-7), "-7");
    EXPECT_EQ(decimal(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace quorvane
