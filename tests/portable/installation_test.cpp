/*
 * Checks the strings and lengths used to install the saver: where it is copied, the command that
 * registers it, which path lookups count as successful, and what is said on failure. The cases are
 * literal values and share no state, so the tests can run in any order.
 */
#include "core/installation.h"

#include <gtest/gtest.h>

#include <tuple>

namespace quorvane {
namespace {

TEST(InstallTargetPath, DirectoryTextThenTheFileNameWithNoSeparatorAddedOrRemoved) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"C:\\WINDOWS", "C:\\WINDOWS\\Quorvane.scr"},
        {"C:\\", "C:\\\\Quorvane.scr"},
        {"D:\\Win dows", "D:\\Win dows\\Quorvane.scr"},
        {"", "\\Quorvane.scr"},
    };
    for (const auto& [directory, target] : cases)
        EXPECT_EQ(install_target_path(directory), target) << directory;
}

// The path goes in unquoted and unchecked: even an empty one leaves the command with its trailing
// blank.
TEST(InstallCommand, AppletEntryBlankThenTheShortPath) {
    EXPECT_EQ(install_command("C:\\WINDOWS\\QUORVA~1.SCR"),
              "desk.cpl,InstallScreenSaver C:\\WINDOWS\\QUORVA~1.SCR");
    EXPECT_EQ(install_command(""), "desk.cpl,InstallScreenSaver ");
}

// A length is kept only when it is above zero and below the capacity. 259 of 259 is refused, since
// a successful lookup leaves the NUL out of its count.
TEST(FittedLength, FailedOrTooLongLookupsLeaveNoText) {
    // GetShortPathName with 259: a path of 258 characters and its NUL fit; for 259 it
    // returns the 260 it would need.
    const std::tuple<uint32_t, uint32_t, std::optional<uint32_t>> cases[] = {
        {0, 259, std::nullopt},    {1, 259, 1u},   {25, 259, 25u},
        {258, 259, 258u},          {259, 259, std::nullopt},
        {260, 259, std::nullopt},  {5000, 259, std::nullopt},
        {260, 261, 260u},          {261, 261, std::nullopt},
    };
    for (const auto& [returned, capacity, length] : cases)
        EXPECT_EQ(fitted_length(returned, capacity), length) << returned << " of " << capacity;
}

// A CR LF pair inside the text becomes one blank, not two, while blanks and breaks at either end
// disappear.
TEST(OneLine, SystemMessagesLoseTheirLineBreaks) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"The system cannot find the file specified.\r\n",
         "The system cannot find the file specified."},
        {"File not found.\n", "File not found."},
        {"The process cannot access the file\r\nbecause it is in use.\r\n\r\n",
         "The process cannot access the file because it is in use."},
        {"  Access is denied.  ", "Access is denied."},
        {"\r\n", ""},
        {"", ""},
    };
    for (const auto& [message, line] : cases) EXPECT_EQ(one_line(message), line);
}

TEST(InstallFailureText, TheFactThenTheSystemsReason) {
    EXPECT_EQ(install_failure_text("File not found.\r\n", 2),
              "Saver could not be installed.\nFile not found.");
    EXPECT_EQ(install_failure_text("Access is denied.", 5),
              "Saver could not be installed.\nAccess is denied.");
    // A code the system has no text for is named by its number.
    EXPECT_EQ(install_failure_text("", 12345), "Saver could not be installed.\nError 12345.");
    // This text is not empty until it is trimmed, so the choice of the number has to come after
    // trimming.
    EXPECT_EQ(install_failure_text(" \r\n", 7), "Saver could not be installed.\nError 7.");
}

}  // namespace
}  // namespace quorvane
