// Any text as a command-line argument, a number field's contents, an executable's path,
// an error message, a message from the system's table, the bytes of a stored list of
// folders, or two folders' paths. Each rule is checked against a
// plain restatement of it, and the number reading against the standard library's
// conversion.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/folder_list.h"
#include "core/installation.h"
#include "core/messages.h"
#include "core/multi_string.h"
#include "core/number_fields.h"
#include "core/text.h"
#include "fuzz_check.h"

namespace {

using namespace quorvane;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// What the number reading must give: leading spaces, then a decimal number with an
// optional sign within 32 bits, or "$" and hexadecimal digits within 32 bits.
std::optional<int32_t> reference_number(std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    const char* end = text.data() + text.size();
    if (text[0] == '$') {
        if (text.size() == 1) return std::nullopt;
        const char c = text[1];
        const bool hex_digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                               (c >= 'A' && c <= 'F');
        if (!hex_digit) return std::nullopt;  // from_chars takes no sign, but be plain
        uint32_t value = 0;
        const auto [at, error] = std::from_chars(text.data() + 1, end, value, 16);
        if (error != std::errc() || at != end) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    if (text[0] == '+') {
        text.remove_prefix(1);
        if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    }
    if (text.size() == 1 && text[0] == '-') return std::nullopt;
    int32_t value = 0;
    const auto [at, error] = std::from_chars(text.data(), end, value, 10);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Upper-casing touches the ASCII letters and nothing else.
    const std::string upper_text = upper_ascii(text);
    FUZZ_CHECK(upper_text.size() == text.size());
    for (size_t i = 0; i < text.size(); ++i) FUZZ_CHECK(upper_text[i] == upper(text[i]));

    // The command line read once: the host's mode from the argument's second character,
    // upper-cased, and the slideshow's whole switch.
    const std::vector<std::string> arguments{std::string(text), std::string(text)};
    const CommandLine command_line = parse_command_line(arguments);
    const char letter = text.size() < 2 ? '\0' : upper(text[1]);
    const RunMode mode = letter == 'S'   ? RunMode::FullScreen
                         : letter == 'P' ? RunMode::Preview
                         : letter == 'C' ? RunMode::Settings
                         : letter == 'A' ? RunMode::PasswordChange
                                         : RunMode::Other;
    FUZZ_CHECK(command_line.mode == mode);
    FUZZ_CHECK(command_line.is_bare(RunMode::PasswordChange) == equal_ignoring_ascii_case(text, "/A"));
    FUZZ_CHECK(command_line.is_bare(RunMode::Preview) == equal_ignoring_ascii_case(text, "/P"));
    FUZZ_CHECK(command_line.window_handle == window_handle_argument(text));
    FUZZ_CHECK(parse_command_line({}).mode == RunMode::Other);

    // The installer's path rule: "EXE" anywhere, in any letter case, when the command
    // line names no mode of the saver; with one, never.
    bool has_exe = false;
    for (size_t i = 0; i + 3 <= text.size() && !has_exe; ++i)
        has_exe = equal_ignoring_ascii_case(text.substr(i, 3), "EXE");
    FUZZ_CHECK(runs_installer(text, parse_command_line({})) == has_exe);
    const std::string saver_switch = "/s";
    FUZZ_CHECK(!runs_installer(text, parse_command_line(std::vector<std::string>{saver_switch})));

    // The number fields and the window handle of the command line.
    const std::optional<int32_t> number = parse_int32(text);
    FUZZ_CHECK(number == reference_number(text));
    FUZZ_CHECK(parse_int32_or(text, 12345) == number.value_or(12345));
    if (number) FUZZ_CHECK(parse_int32(std::to_string(*number)) == number);

    // What "Done" makes of a number field: a number within the limits, shown as it is
    // stored; a typed number within them keeps its text.
    for (const Setting* setting : {&kInterval, &kScale}) {
        const CheckedNumber checked = check_number_field(text, *setting);
        FUZZ_CHECK(checked.value >= setting->lowest && checked.value <= setting->highest);
        FUZZ_CHECK(parse_int32(checked.text) == checked.value);
        if (number && *number >= setting->lowest && *number <= setting->highest)
            FUZZ_CHECK(checked.text == text && checked.value == *number);
        if (!number) FUZZ_CHECK(checked.value == setting->default_value);
    }

    // A system message on one line: no line breaks or tabs, no blank at either end and
    // never two in a row; every other character kept in order.
    const std::string line = one_line(text);
    FUZZ_CHECK(line.find_first_of("\r\n\t") == std::string::npos);
    FUZZ_CHECK(line.empty() || (line.front() != ' ' && line.back() != ' '));
    FUZZ_CHECK(line.find("  ") == std::string::npos);
    std::string kept;
    for (const char c : text)
        if (c != '\r' && c != '\n' && c != '\t' && c != ' ') kept += c;
    std::string line_kept;
    for (const char c : line)
        if (c != ' ') line_kept += c;
    FUZZ_CHECK(line_kept == kept);
    FUZZ_CHECK(install_target_path(text) == std::string(text) + "\\Quorvane.scr");

    // The error box's full stop: added once, after a last character that sorts after ".".
    const std::string shown = error_box_text(text);
    const bool needs_stop = !text.empty() && static_cast<unsigned char>(text.back()) > '.';
    FUZZ_CHECK(shown == std::string(text) + (needs_stop ? "." : ""));
    FUZZ_CHECK(error_box_text(shown) == shown);
    // The messages carry the text they name.
    FUZZ_CHECK(resource_not_found(text) == "Resource " + std::string(text) + " not found");
    FUZZ_CHECK(failed_to_get_data(text) == "Failed to get data for '" + std::string(text) + "'");

    // A stored list: whatever the bytes, texts without a zero unit, none empty, as many
    // units in all as the bytes hold at most; stored again, the same list comes back.
    const std::vector<std::u16string> texts = split_multi_string({data, size});
    size_t units = 0;
    for (const std::u16string& t : texts) {
        FUZZ_CHECK(!t.empty() && t.find(u'\0') == std::u16string::npos);
        units += t.size();
    }
    FUZZ_CHECK(units <= size / 2);
    const std::u16string stored = join_multi_string(texts);
    std::vector<uint8_t> stored_bytes;
    for (const char16_t unit : stored) {
        stored_bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        stored_bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    FUZZ_CHECK(split_multi_string(stored_bytes) == texts);

    // Two paths, split at the first zero byte: a folder is within itself and within what
    // is the same folder; what is within each other is the same folder; the folders
    // walked for a list hold each listed one and lie within none of the others.
    const size_t split = text.find('\0');
    const std::string_view a = text.substr(0, split);
    const std::string_view b = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    FUZZ_CHECK(same_folder(a, b) == same_folder(b, a));
    if (same_folder(a, b) && !a.empty()) FUZZ_CHECK(within_folder(a, b) && within_folder(b, a));
    const std::vector<std::string> listed{std::string(a), std::string(b)};
    const std::vector<std::string> walked = outermost_folders(listed);
    for (const std::string& folder : listed) {
        if (folder.empty()) continue;
        bool held = false;
        for (const std::string& root : walked) held = held || within_folder(folder, root);
        FUZZ_CHECK(held);
    }
    if (walked.size() == 2) FUZZ_CHECK(!within_folder(walked[0], walked[1]) && !within_folder(walked[1], walked[0]));
    return 0;
}
