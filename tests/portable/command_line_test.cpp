// The command line: the program's path (installer or saver), the host's run mode, the
// slideshow's whole-switch rule, the settings dialog's owner and the window handle of the
// second argument.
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

// Only the second character of the first argument counts, in either case.
TEST(RunModeOf, SecondCharacterOfTheFirstArgument) {
    const std::pair<std::vector<std::string>, RunMode> cases[] = {
        {{"/s"}, RunMode::FullScreen}, {{"-S"}, RunMode::FullScreen},
        {{"xs123"}, RunMode::FullScreen}, {{"/sfoo"}, RunMode::FullScreen},
        {{"/c:1234"}, RunMode::Settings}, {{"/C:5678"}, RunMode::Settings},
        {{"/p"}, RunMode::Preview}, {{"/a"}, RunMode::PasswordChange}, {{"/x"}, RunMode::Other},
        {{"s"}, RunMode::Other}, {{"/"}, RunMode::Other}, {{""}, RunMode::Other},
        {{}, RunMode::Other}, {{"/ s"}, RunMode::Other}, {{"/\xe9"}, RunMode::Other},
    };
    for (const auto& [arguments, mode] : cases) {
        SCOPED_TRACE(testing::Message() << (arguments.empty() ? "(none)" : arguments[0]));
        EXPECT_EQ(parse_command_line(arguments).mode, mode);
    }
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
    RunMode mode;
    bool bare_switch;
    std::optional<int32_t> window_handle;
};

// The host reads one character, the slideshow the whole switch: "/a:1" and "-p" are the
// password change and the preview for the host but not the slideshow's "/A" and "/P".
TEST(ParseCommandLine, HostModeAndSlideshowSwitchSideBySide) {
    const CommandLineCase cases[] = {
        {{}, RunMode::Other, false, std::nullopt},
        {{"/s"}, RunMode::FullScreen, true, std::nullopt},
        {{"/a", "1234"}, RunMode::PasswordChange, true, 1234},
        {{"/A"}, RunMode::PasswordChange, true, std::nullopt},
        {{"/a:1"}, RunMode::PasswordChange, false, std::nullopt},
        {{"-a"}, RunMode::PasswordChange, false, std::nullopt},
        {{"/p", "$10"}, RunMode::Preview, true, 16},
        {{"-p", "66"}, RunMode::Preview, false, 66},
        {{"/p", "-1"}, RunMode::Preview, true, std::nullopt},
        {{"/c:5678"}, RunMode::Settings, false, std::nullopt},
        {{"/x"}, RunMode::Other, true, std::nullopt},
        {{"/s", "x", "ignored"}, RunMode::FullScreen, true, std::nullopt},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "first argument \""
                                        << (c.arguments.empty() ? "<none>" : c.arguments[0]) << '"');
        const CommandLine parsed = parse_command_line(c.arguments);
        EXPECT_EQ(parsed.mode, c.mode);
        EXPECT_EQ(parsed.bare_switch, c.bare_switch);
        EXPECT_EQ(parsed.is_bare(RunMode::PasswordChange),
                  c.mode == RunMode::PasswordChange && c.bare_switch);
        EXPECT_EQ(parsed.window_handle, c.window_handle);
    }
}

// The settings dialog's owner comes from "/c:HWND" only; the second argument stays the
// handle of preview and password change.
TEST(ParseCommandLine, SettingsOwnerTheHandleAfterTheColon) {
    const std::pair<std::vector<std::string>, std::optional<int32_t>> cases[] = {
        {{}, std::nullopt},
        {{"/c"}, std::nullopt},        // no handle: the "Display Properties" window is looked for
        {{"/c", "5678"}, std::nullopt},
        {{"/c:"}, std::nullopt},
        {{"/c:abc"}, std::nullopt},
        {{"/c:-1"}, std::nullopt},
        {{"/c 123"}, std::nullopt},    // only a colon joins the handle to the switch
        {{"/c:123"}, 123},
        {{"/C:4242"}, 4242},
        {{"-c:65550"}, 65550},
        {{"/c:$1F"}, 31},
        {{"/c:12x"}, std::nullopt},
        {{"/c:2147483648"}, std::nullopt},
        {{"/s:123"}, std::nullopt},    // only the settings dialog has an owner
    };
    for (const auto& [arguments, owner] : cases) {
        SCOPED_TRACE(testing::Message() << (arguments.empty() ? "(none)" : arguments[0]));
        EXPECT_EQ(parse_command_line(arguments).settings_owner, owner);
    }
}

}  // namespace
}  // namespace quorvane
