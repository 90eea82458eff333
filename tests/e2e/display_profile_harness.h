#pragma once
// A display whose colour profile is one of Debian's colord-data profiles rather than
// sRGB, for as long as the object lives. Wine's display driver names, for every monitor,
// the first value of HKLM\...\ICM\mntr as a file of the system's colour folder (and
// "sRGB Color Space Profile.icm" without that key): the profile is copied into that
// folder under a name of our own and the value set, in both registry views, so that a
// 32-bit program sees it as a 64-bit one does. Everything made is removed again, keys
// only where they were made here, so the next test sees an sRGB display.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/colour_space.h"

namespace quorvane::e2e {

// Whether the colour management's key (or its key of monitors' profiles) is in the
// registry's view (KEY_WOW64_64KEY or KEY_WOW64_32KEY).
bool colour_management_key_exists(REGSAM view, bool of_monitors = false);

// Writes the file anew with these bytes; whether all were written.
bool write_whole_file(const std::wstring& path, const std::vector<uint8_t>& bytes);

class DisplayProfile {
public:
    explicit DisplayProfile(const std::wstring& colord_name);
    ~DisplayProfile();
    DisplayProfile(const DisplayProfile&) = delete;
    DisplayProfile& operator=(const DisplayProfile&) = delete;

    // The profile's bytes (empty when colord-data is missing) and the colour space our
    // own code makes of them for a display.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    ColourSpace space() const;
    // The profile's copy in the colour folder.
    const std::wstring& file() const { return file_path_; }
    // Why the display could not be given the profile; empty once it is.
    const std::string& failure() const { return failure_; }

private:
    // One registry view's keys, and whether each was there before.
    struct View {
        REGSAM flag;
        bool icm_existed = true;
        bool mntr_existed = true;
        bool value_set = false;
    };
    bool set_value(View& view);
    void remove_value(const View& view) const;

    std::vector<uint8_t> bytes_;
    std::wstring file_name_;  // in the colour folder, and the registry value's name
    std::wstring file_path_;  // empty unless the copy was written
    View views_[2] = {{KEY_WOW64_64KEY}, {KEY_WOW64_32KEY}};
    std::string failure_;
};

}  // namespace quorvane::e2e
