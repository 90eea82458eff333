// The command line: the program's path (installer or saver), the host's mode letter, the
// slideshow's whole-switch rule and the window handle of the second argument.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

// Without a mode of the screen saver on the command line, "EXE" anywhere in the
// upper-cased path makes the installer.
TEST(RunsInstaller, ExeAnywhereInTheUpperCasedPath) {
    const CommandLine none = parse_command_line({});
    EXPECT_FALSE(runs_installer("C:\\WINDOWS\\Quorvane.scr", none));
    EXPECT_FALSE(runs_installer("c:\\windows\\quorvane.SCR", none));
    EXPECT_TRUE(runs_installer("C:\\Setup\\Quorvane.exe", none));
    EXPECT_TRUE(runs_installer("C:\\Exe Files\\Quorvane.scr", none));
    EXPECT_TRUE(runs_installer("D:\\flexes.scr", none));
    EXPECT_TRUE(runs_installer("q.eXe", none));
    EXPECT_TRUE(runs_installer("C:\\Users\\Alexei\\Downloads\\Quorvane.scr", none));
    EXPECT_FALSE(runs_installer("C:\\ex\\e.scr", none));
}

// Windows starts an installed saver with its mode from wherever it lies: a mode in any
// of its forms runs the saver, whatever the path holds; anything else leaves the path's
// rule.
TEST(RunsInstaller, ASaverModeRunsTheSaverWhateverThePath) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"/s"}, false}, {{"/S"}, false}, {{"-s"}, false}, {{"/s:1"}, false},
        {{"/p", "1234"}, false}, {{"/c"}, false}, {{"/c:4242"}, false}, {{"/a", "77"}, false},
        {{"/x"}, true}, {{"s"}, true}, {{""}, true}, {{"/"}, true},
    };
    for (const auto& [arguments, installer] : cases) {
        SCOPED_TRACE(testing::Message() << "first argument \"" << arguments[0] << "\"");
        EXPECT_EQ(runs_installer("C:\\Users\\Alexei\\Downloads\\Quorvane.scr",
                                 parse_command_line(arguments)),
                  installer);
        EXPECT_FALSE(runs_installer("C:\\WINDOWS\\Quorvane.scr", parse_command_line(arguments)));
    }
}

TEST(ModeLetter, SecondCharacterOfTheUpperCasedFirstArgument) {
    const std::pair<std::optional<std::string_view>, std::string> cases[] = {
        {"/s", "S"}, {"-S", "S"}, {"xs123", "S"}, {"/sfoo", "S"}, {"/c:1234", "C"},
        {"/C:5678", "C"}, {"/p", "P"}, {"/a", "A"}, {"/x", "X"}, {"s", ""}, {"/", ""},
        {"", ""}, {std::nullopt, ""}, {"/ s", " "}, {"/\xe9", "\xe9"},
    };
    for (const auto& [argument, letter] : cases)
        EXPECT_EQ(mode_letter(argument), letter) << argument.value_or("(none)");
}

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

struct CommandLineCase {
    std::vector<std::string> arguments;
    std::string mode_letter;
    std::string whole_switch;
    std::optional<int32_t> window_handle;
};

// The host reads one letter, the slideshow the whole switch: "/a:1" and "-p" are modes A
// and P for the host but not the slideshow's "/A" and "/P".
TEST(ParseCommandLine, HostLetterAndSlideshowSwitchSideBySide) {
    const CommandLineCase cases[] = {
        {{}, "", "", std::nullopt},
        {{"/s"}, "S", "/S", std::nullopt},
        {{"/a", "1234"}, "A", "/A", 1234},
        {{"/A"}, "A", "/A", std::nullopt},
        {{"/a:1"}, "A", "/A:1", std::nullopt},
        {{"-a"}, "A", "-A", std::nullopt},
        {{"/p", "$10"}, "P", "/P", 16},
        {{"-p", "66"}, "P", "-P", 66},
        {{"/p", "-1"}, "P", "/P", std::nullopt},
        {{"/c:5678"}, "C", "/C:5678", std::nullopt},
        {{"/s", "x", "ignored"}, "S", "/S", std::nullopt},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "first argument \""
                                        << (c.arguments.empty() ? "<none>" : c.arguments[0]) << '"');
        const CommandLine parsed = parse_command_line(c.arguments);
        EXPECT_EQ(parsed.mode_letter, c.mode_letter);
        EXPECT_EQ(parsed.whole_switch, c.whole_switch);
        EXPECT_EQ(parsed.window_handle, c.window_handle);
    }
}

// The settings dialog's owner comes from "/c:HWND" only; the second argument stays the
// handle of preview and password change.
TEST(ParseCommandLine, SettingsOwnerFromTheSwitch) {
    EXPECT_EQ(parse_command_line(std::vector<std::string>{"/c:5678"}).settings_owner, 5678);
    EXPECT_EQ(parse_command_line(std::vector<std::string>{"/c", "5678"}).settings_owner,
              std::nullopt);
    EXPECT_EQ(parse_command_line(std::vector<std::string>{"/c"}).settings_owner, std::nullopt);
    EXPECT_EQ(parse_command_line(std::vector<std::string>{}).settings_owner, std::nullopt);
}

}  // namespace
}  // namespace quorvane
