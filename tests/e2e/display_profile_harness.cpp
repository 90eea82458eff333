/*
 * Gives the display another colour profile for as long as one object lives. The constructor copies
 * the profile into the system's colour folder, names it in the registry under each view in views_,
 * and then checks that a fresh reading of the primary display agrees. What each step did is kept
 * in file_path_ and in the flags of each View, and the destructor undoes the work from these
 * records. A step that fails leaves its reason in failure_ instead of throwing, so the destructor
 * still runs.
 */
#include "display_profile_harness.h"

#include "core/colour_conversion.h"
#include "harness.h"
#include "own_photos_harness.h"
#include "platform/display_colour.h"
#include "platform/win_handles.h"

namespace quorvane::e2e {
namespace {

constexpr wchar_t kIcmKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\ICM";
constexpr wchar_t kMonitorsKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\ICM\\mntr";

}  // namespace

bool write_whole_file(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    const win::ClosedFile file(
        win::opened(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)));
    DWORD written = 0;
    return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

DisplayProfile::DisplayProfile(const std::wstring& colord_name)
    : bytes_(colord_profile(colord_name)), file_name_(L"quorvane-test-" + colord_name) {
    if (bytes_.empty()) {
        failure_ = "Debian's colord-data is missing";
        return;
    }
    // The spool folder is not redirected for 32-bit programs: every program's display
    // driver reads this one.
    const std::wstring folder = system_folder() + L"spool\\drivers\\color\\";
    if (!write_whole_file(folder + file_name_, bytes_)) {
        failure_ = "the profile could not be copied into the colour folder";
        return;
    }
    // Set only once the file is written in full: a path that is not empty is what tells the
    // destructor to delete it.
    file_path_ = folder + file_name_;
    for (View& view : views_) {
        if (!set_value(view)) {
            failure_ = "the display's profile could not be set in the registry";
            return;
        }
    }
    // The display as any program sees it now, read afresh.
    win::DisplayColours displays;
    // space() is worked out from the bytes in memory, so this compares the profile itself with
    // what the system reports.
    if (!(displays.of_primary() == space())) failure_ = "the display driver does not name the profile";
}

DisplayProfile::~DisplayProfile() {
    // In the reverse order: where both views are one key, the view that made it removes it.
    for (auto view = std::rbegin(views_); view != std::rend(views_); ++view) remove_value(*view);
    if (!file_path_.empty()) DeleteFileW(file_path_.c_str());
}

ColourSpace DisplayProfile::space() const { return display_colour_space(bytes_); }

bool colour_management_key_exists(REGSAM view, bool of_monitors) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, of_monitors ? kMonitorsKey : kIcmKey, 0, KEY_READ | view, &opened) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

bool DisplayProfile::set_value(View& view) {
    // Both must be noted before the key is created, since RegCreateKeyExW also makes missing
    // parents and afterwards both would seem to have been there already.
    view.icm_existed = colour_management_key_exists(view.flag, false);
    view.mntr_existed = colour_management_key_exists(view.flag, true);
    HKEY made = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kMonitorsKey, 0, nullptr, 0, KEY_SET_VALUE | view.flag, nullptr, &made,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const win::ClosedKey monitors(made);
    // The driver takes the key's first value by its name; its data does not matter.
    const DWORD size = static_cast<DWORD>((file_name_.size() + 1) * sizeof(wchar_t));
    // The size is in bytes and counts the closing null: the 30 characters of
    // quorvane-test-AdobeRGB1998.icc give 31 * 2 = 62.
    view.value_set = RegSetValueExW(monitors.get(), file_name_.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(file_name_.c_str()), size) == ERROR_SUCCESS;
    return view.value_set;
}

void DisplayProfile::remove_value(const View& view) const {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMonitorsKey, 0, KEY_SET_VALUE | view.flag, &opened) == ERROR_SUCCESS) {
        const win::ClosedKey monitors(opened);
        if (view.value_set) RegDeleteValueW(monitors.get(), file_name_.c_str());
    }
    // The subkey goes first, because RegDeleteKeyExW refuses a key that still has subkeys.
    if (!view.mntr_existed) RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kMonitorsKey, view.flag, 0);
    if (!view.icm_existed) RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kIcmKey, view.flag, 0);
}

}  // namespace quorvane::e2e
