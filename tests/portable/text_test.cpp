/*
 * Holds the core text helpers to literal results: parsing a 32-bit number, the message builders
 * and the text an error box shows. The tests share no state and can run in any order; one feeds a
 * built message straight into the error box rule.
 */
#include "core/messages.h"
#include "core/text.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Leading spaces are skipped, but a tab, a trailing space or a second number voids the whole text.
// A dollar sign starts hexadecimal, read as a 32-bit pattern: $FFFFFFFF gives -1, while the nine
// digits of $100000000 give nothing.
TEST(ParseInt32, NumbersAndNotNumbers) {
    const std::pair<std::string_view, std::optional<int32_t>> cases[] = {
        {"10", 10}, {" 50", 50}, {"   -7", -7}, {"+3", 3}, {"0", 0},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"$20", 32}, {"$ff", 255}, {"$FFFFFFFF", -1}, {"$80000000", INT32_MIN},
        {"", std::nullopt}, {"   ", std::nullopt}, {"abc", std::nullopt}, {"12a", std::nullopt},
        {"50 ", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"12345678901", std::nullopt}, {"$100000000", std::nullopt}, {"$", std::nullopt},
        {"-", std::nullopt}, {"+", std::nullopt}, {"-$10", std::nullopt}, {"\t5", std::nullopt},
        {"1 2", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parse_int32(text), value) << '"' << text << '"';
    EXPECT_EQ(parse_int32_or("junk", -1), -1);
}

// The last character decides: a quote, a closing bracket and the stop itself do not sort after the
// stop, so they get none, and empty text stays empty.
TEST(ErrorBoxText, FullStopOnlyAfterCharactersSortingAfterIt) {
    EXPECT_EQ(error_box_text("Resource ac not found"), "Resource ac not found.");
    EXPECT_EQ(error_box_text("JPEG error #53"), "JPEG error #53.");  // '3' sorts after '.'
    EXPECT_EQ(error_box_text(failed_to_get_data("scale")), "Failed to get data for 'scale'");
    EXPECT_EQ(error_box_text("Done."), "Done.");
    EXPECT_EQ(error_box_text("Why?"), "Why?.");
    EXPECT_EQ(error_box_text("a)"), "a)");
    EXPECT_EQ(error_box_text(""), "");
}

TEST(Messages, Texts) {
    EXPECT_EQ(invalid_data_type("interval"), "Invalid data type for 'interval'");
    EXPECT_EQ(failed_to_set_data("enlarge"), "Failed to set data for 'enlarge'");
    EXPECT_EQ(resource_not_found("ac"), "Resource ac not found");
    EXPECT_EQ(jpeg_error(42), "JPEG error #42");
}

}  // namespace
}  // namespace quorvane
