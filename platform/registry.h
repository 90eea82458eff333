#pragma once
// A registry accessor with the semantics the settings store relies on: opening a key
// for reading and writing or, failing that, read-only; integer values of type DWORD.
// Opening reports by its result; reads and writes that fail throw PlatformError with
// the store's messages.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_handles.h"

namespace quorvane::win {

class RegistryAccessor {
public:
    explicit RegistryAccessor(HKEY root = HKEY_CURRENT_USER) : root_(root) {}

    // Opens the key below the root. Without create: an existing key, read-write or else
    // read-only. With create: opened or created read-write. Returns whether it is open.
    [[nodiscard]] bool open_key(std::string_view path, bool create);
    bool is_open() const { return static_cast<bool>(key_); }

    // Whether the open key holds a value of that name, of any type.
    bool value_exists(std::string_view name) const;
    // Throw PlatformError: "Failed to get data for '<name>'" (missing or unreadable),
    // "Invalid data type for '<name>'" (not a DWORD), "Failed to set data for '<name>'".
    int32_t read_integer(std::string_view name) const;
    void write_integer(std::string_view name, int32_t value);
    // Text values of type REG_SZ, UTF-8 in the program.
    std::string read_string(std::string_view name) const;
    void write_string(std::string_view name, std::string_view value);
    // Lists of texts of type REG_MULTI_SZ, UTF-8 in the program. Reading takes what the
    // stored bytes hold, however they end (core/multi_string.h).
    std::vector<std::string> read_string_list(std::string_view name) const;
    void write_string_list(std::string_view name, const std::vector<std::string>& values);

private:
    // The value's bytes, of the type asked for; throws as the reads above do.
    std::vector<uint8_t> read_bytes(std::string_view name, DWORD expected_type) const;

    HKEY root_;
    ClosedKey key_;
};

}  // namespace quorvane::win
