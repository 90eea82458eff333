// The window handle that preview and the password change read from the second argument.
#include "ScreenSaver/host_arguments.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct HandleCase {
    std::optional<std::string_view> argument;
    std::optional<int32_t> handle;
};

TEST(WindowHandleArgument, DecimalOrDollarHexExceptMinusOne) {
    const HandleCase cases[] = {
        {std::nullopt, std::nullopt},      // no second argument
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12x", std::nullopt},
        {"-1", std::nullopt},              // the value given to text that is not a number
        {"2147483648", std::nullopt},      // beyond 32 bits
        {"0", 0},                          // a number: the system decides what it means
        {"1234567", 1234567},
        {"  42", 42},
        {"+7", 7},
        {"-2", -2},
        {"$1a", 26},
        {"$1A", 26},
        {"$FFFFFFFF", std::nullopt},       // -1 written in hexadecimal
        {"2147483647", 2147483647},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "argument \"" << c.argument.value_or("<none>") << "\"");
        EXPECT_EQ(window_handle_argument(c.argument), c.handle);
    }
}

}  // namespace
}  // namespace quorvane
