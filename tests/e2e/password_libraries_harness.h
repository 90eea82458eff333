#pragma once
// The system's password facilities as the tests arrange them: doubles of "PASSWORD.CPL"
// and "MPR.DLL" installed into the system directory for the length of a test, whose
// answers the test sets and whose calls it reads, and the user's "ScreenSaveUsePassword"
// setting. Each object puts back what it found when it goes.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::e2e {

// The driver's folder, where the doubles and probes are built beside it.
std::wstring driver_folder();

// A file of the driver's folder copied into the system directory under another name; a
// file already there is moved aside and put back afterwards.
class InstalledLibrary {
public:
    InstalledLibrary(const std::wstring& built_file, const std::wstring& system_name);
    ~InstalledLibrary();
    InstalledLibrary(const InstalledLibrary&) = delete;
    InstalledLibrary& operator=(const InstalledLibrary&) = delete;
    bool installed() const { return installed_; }

private:
    std::wstring target_, saved_;
    bool installed_ = false;
};

// "PASSWORD.CPL" with its "VerifyScreenSavePwd".
class PasswordCheckDouble {
public:
    // Installs the double; without it the library has no such entry point (another of
    // our doubles stands in).
    explicit PasswordCheckDouble(bool with_entry_point = true);
    ~PasswordCheckDouble();
    bool installed() const { return library_.installed(); }

    void set_answer(bool accept);
    int calls() const;
    HWND parent() const;
    // The saver's cursor display count while the check ran (0 or more: shown).
    int cursor_count() const;

private:
    InstalledLibrary library_;
};

// "MPR.DLL" with its "PwdChangePasswordA". The system's own library of that name comes
// with Wine, which answers without any dialog or record; the saver started while this
// object lives loads the double instead.
class PasswordChangeDouble {
public:
    PasswordChangeDouble();
    ~PasswordChangeDouble();
    bool installed() const { return library_.installed(); }

    int calls() const;
    std::string provider() const;
    HWND parent() const;
    uint64_t flags() const;
    uint64_t info() const;

private:
    InstalledLibrary library_;
    std::wstring overrides_key_;
};

// "ScreenSaveUsePassword" under "Control Panel\Desktop": set for the object's life.
class UsePasswordSetting {
public:
    // The value as given; REG_NONE: no value.
    UsePasswordSetting(DWORD type, const std::vector<BYTE>& data);
    ~UsePasswordSetting();
    UsePasswordSetting(const UsePasswordSetting&) = delete;
    UsePasswordSetting& operator=(const UsePasswordSetting&) = delete;

private:
    DWORD saved_type_ = REG_NONE;
    std::vector<BYTE> saved_;
    bool existed_ = false;
};

}  // namespace quorvane::e2e
