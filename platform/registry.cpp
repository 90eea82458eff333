/*
 * Reads and writes typed values under one registry key, with UTF-8 text on the program's side and
 * UTF-16 in the registry. A successful open_key comes first: it fills the key handle that the
 * other methods share, and without it reads and writes throw while value_exists answers false.
 * Text and list reads go through read_bytes, which checks the type and copes with a value that
 * changes size. Integers are read directly into a fixed four-byte buffer.
 */
#include "platform/registry.h"

#include <algorithm>
#include <cstring>

#include "core/messages.h"
#include "core/multi_string.h"
#include "core/platform_error.h"
#include "platform/strings.h"

namespace quorvane::win {

// The registry's texts are UTF-16 whatever the compiler: a wchar_t is one of its units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// The key held before is closed first, so a failed call leaves the accessor closed rather than on
// its old key.
bool RegistryAccessor::open_key(std::string_view path, bool create) {
    key_.reset();
    const std::wstring wide = widen(path);
    HKEY key = nullptr;
    if (create) {
        if (RegCreateKeyExW(root_, wide.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) == ERROR_SUCCESS)
            key_.reset(key);
        return is_open();
    }
    // Full access is tried first, since a key that grants only reading refuses it. After the
    // KEY_READ fallback the result is still true, and the lack of write access shows only when a
    // write throws.
    if (RegOpenKeyExW(root_, wide.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS ||
        RegOpenKeyExW(root_, wide.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS)
        key_.reset(key);
    return is_open();
}

// Passing no buffers asks only whether the name is there, so a value of the wrong type counts too.
bool RegistryAccessor::value_exists(std::string_view name) const {
    return key_ && RegQueryValueExW(key_.get(), widen(name).c_str(), nullptr, nullptr, nullptr,
                                    nullptr) == ERROR_SUCCESS;
}

int32_t RegistryAccessor::read_integer(std::string_view name) const {
    DWORD type = 0, value = 0, size = sizeof(value);
    // With no open key the status is set by hand, so that case ends in the same exception as a
    // missing value.
    const LONG status = key_ ? RegQueryValueExW(key_.get(), widen(name).c_str(), nullptr, &type,
                                                reinterpret_cast<BYTE*>(&value), &size)
                             : ERROR_INVALID_HANDLE;
    // A value longer than four bytes gives ERROR_MORE_DATA but still reports its type. The text
    // "12345" (12 bytes with its terminator) is thus called a wrong type here, while the text "1"
    // fits in four bytes, succeeds and is caught by the type test below.
    if (status == ERROR_MORE_DATA && type != REG_DWORD) throw PlatformError(invalid_data_type(name));
    if (status != ERROR_SUCCESS) throw PlatformError(failed_to_get_data(name));
    if (type != REG_DWORD || size != sizeof(value)) throw PlatformError(invalid_data_type(name));
    // The bits are kept: a stored 0xFFFFFFFF reads as -1, matching write_integer.
    return static_cast<int32_t>(value);
}

std::vector<uint8_t> RegistryAccessor::read_bytes(std::string_view name, DWORD expected_type) const {
    const std::wstring wide_name = widen(name);
    DWORD type = 0, size = 0;
    // Without a buffer this call yields only the type and the size in bytes.
    LONG status = key_ ? RegQueryValueExW(key_.get(), wide_name.c_str(), nullptr, &type, nullptr, &size)
                       : ERROR_INVALID_HANDLE;
    if (status != ERROR_SUCCESS) throw PlatformError(failed_to_get_data(name));
    if (type != expected_type) throw PlatformError(invalid_data_type(name));
    // The value may change between the two calls: read until it fits.
    std::vector<uint8_t> bytes;
    for (;;) {
        bytes.assign(size, 0);
        DWORD capacity = size;
        status = RegQueryValueExW(key_.get(), wide_name.c_str(), nullptr, &type,
                                  bytes.empty() ? nullptr : bytes.data(), &capacity);
        if (status == ERROR_MORE_DATA) {
            // The failed call has put the size now needed into capacity; the next round allocates
            // that much.
            size = capacity;
            continue;
        }
        if (status != ERROR_SUCCESS) throw PlatformError(failed_to_get_data(name));
        // Checked again because the value may have been replaced by one of another type since the
        // first call.
        if (type != expected_type) throw PlatformError(invalid_data_type(name));
        // A shrunken value cuts the buffer down. For size 0 the call had a null buffer and
        // succeeds with whatever size the value has by now, say 12; the minimum then keeps the
        // result empty instead of adding twelve zero bytes.
        bytes.resize(std::min<DWORD>(capacity, size));
        return bytes;
    }
}

std::string RegistryAccessor::read_string(std::string_view name) const {
    const std::vector<uint8_t> bytes = read_bytes(name, REG_SZ);
    // The division drops an odd last byte: 7 bytes give 3 units.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    // Stored text need not end with its terminator; it ends at the first one.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return narrow(text);
}

std::vector<std::string> RegistryAccessor::read_string_list(std::string_view name) const {
    std::vector<std::string> texts;
    for (const std::u16string& text : split_multi_string(read_bytes(name, REG_MULTI_SZ)))
        texts.push_back(narrow(std::wstring_view(reinterpret_cast<const wchar_t*>(text.data()), text.size())));
    return texts;
}

void RegistryAccessor::write_string_list(std::string_view name, const std::vector<std::string>& values) {
    std::vector<std::u16string> texts;
    for (const std::string& value : values) {
        const std::wstring wide = widen(value);
        texts.emplace_back(wide.begin(), wide.end());
    }
    const std::u16string units = join_multi_string(texts);
    if (!key_ || RegSetValueExW(key_.get(), widen(name).c_str(), 0, REG_MULTI_SZ,
                                reinterpret_cast<const BYTE*>(units.data()),
                                static_cast<DWORD>(units.size() * sizeof(char16_t))) != ERROR_SUCCESS)
        throw PlatformError(failed_to_set_data(name));
}

void RegistryAccessor::write_string(std::string_view name, std::string_view value) {
    const std::wstring text = widen(value);
    // The size counts the terminator, as REG_SZ expects: "ab" is stored as 6 bytes, an empty text
    // as 2.
    if (!key_ || RegSetValueExW(key_.get(), widen(name).c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        throw PlatformError(failed_to_set_data(name));
}

void RegistryAccessor::write_integer(std::string_view name, int32_t value) {
    const auto data = static_cast<DWORD>(value);
    if (!key_ || RegSetValueExW(key_.get(), widen(name).c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&data),
                                sizeof(data)) != ERROR_SUCCESS)
        throw PlatformError(failed_to_set_data(name));
}

}  // namespace quorvane::win
