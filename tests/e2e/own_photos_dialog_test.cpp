// The settings dialog's own-photograph controls as a user meets them: after the others
// in the Tab order, the system's folder picker opened by "Folder...", the chosen folder
// shown on its line (shortened in the middle when long), the choice of a different
// photograph on each monitor (usable only with own photographs), and every value stored
// by "Done"; stored values of another type reported on entering, as the others are, while
// a key from before own photographs existed opens without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "error_box_harness.h"
#include "faults_support.h"
#include "own_photos_harness.h"
#include "settings_dialog_harness.h"

namespace quorvane::e2e {
namespace {

std::optional<std::wstring> read_text_setting(const wchar_t* name) {
    wchar_t text[4096] = {};
    DWORD size = sizeof(text);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Quorvane", name, RRF_RT_REG_SZ, nullptr, text,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

struct OwnControls {
    HWND use_own = nullptr;  // "Use my own photographs"
    HWND folder_button = nullptr;
    HWND folder_line = nullptr;
    HWND count_line = nullptr;  // what the folder holds, below its path
};

BOOL CALLBACK collect(HWND child, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
    return TRUE;
}

OwnControls own_controls(HWND form) {
    std::vector<HWND> children;
    EnumChildWindows(form, collect, reinterpret_cast<LPARAM>(&children));
    OwnControls found;
    RECT button{};
    for (HWND child : children) {
        const std::wstring text = window_text(child);
        if (text == L"Use my own photographs") found.use_own = child;
        if (text == L"Folder...") {
            found.folder_button = child;
            GetWindowRect(child, &button);
        }
    }
    // The folder's line and the count's: the static controls below the button, in order.
    std::vector<std::pair<LONG, HWND>> below;
    for (HWND child : children) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        RECT r;
        GetWindowRect(child, &r);
        if (_wcsicmp(name, L"Static") == 0 && found.folder_button && r.top >= button.bottom)
            below.emplace_back(r.top, child);
    }
    std::sort(below.begin(), below.end());
    if (below.size() > 0) found.folder_line = below[0].second;
    if (below.size() > 1) found.count_line = below[1].second;
    return found;
}

// The key the damage tests begin from: the design's three settings (7, 60, "Fit to
// Screen"), own photographs on or off, and the folder C:\Photos.
void store_whole_key(DWORD ownphotos) {
    delete_settings();
    write_setting_dword(L"interval", 7);
    write_setting_dword(L"scale", 60);
    write_setting_dword(L"enlarge", 1);
    write_setting_dword(L"ownphotos", ownphotos);
    write_setting_string(L"folder", L"C:\\Photos");
}

// The dialog of a run, once the error box that should come first (if any) is answered.
std::optional<SettingsDialog> dialog_after_box(const SaverProcess& saver, const wchar_t* message) {
    if (message) {
        const testing::AssertionResult answered = answer_error_box(saver.id(), message);
        EXPECT_TRUE(answered);
        if (!answered) return std::nullopt;
    }
    return SettingsDialog::wait_for(saver);
}

class OwnPhotosDialog : public testing::Test {
protected:
    void SetUp() override { delete_settings(); }
    void TearDown() override { delete_settings(); }
};

TEST_F(OwnPhotosDialog, NewControlsComeAfterTheOthersInTheTabOrder) {
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    const OwnControls own = own_controls(dialog->form);
    ASSERT_NE(own.use_own, nullptr);
    ASSERT_NE(own.folder_button, nullptr);
    ASSERT_NE(own.folder_line, nullptr);
    // Below the controls that were there, which keep their places.
    RECT done, use_own;
    GetWindowRect(dialog->done, &done);
    GetWindowRect(own.use_own, &use_own);
    EXPECT_GE(use_own.top, done.bottom);
    EXPECT_FALSE(is_checked(own.use_own));
    EXPECT_EQ(text_of(own.folder_line), L"");

    ASSERT_TRUE(wait_until([&] { return focus_of(dialog->form) == dialog->done; }));
    const HWND order[] = {dialog->interval_field, dialog->scale_field, dialog->fit_to_screen,
                          dialog->pan_zoom, own.use_own, own.folder_button, dialog->done};
    for (HWND next : order) {
        press_key(VK_TAB);
        EXPECT_TRUE(wait_until([&] { return focus_of(dialog->form) == next; }, std::chrono::seconds(5)))
            << "Tab did not reach " << window_text(next);
    }
    // Without a folder chosen, Done stores the box's state and an empty folder.
    click(own.use_own);
    ASSERT_TRUE(wait_until([&] { return is_checked(own.use_own); }));
    click(dialog->done);
    ASSERT_TRUE(saver.wait_for_exit().has_value());
    EXPECT_EQ(read_setting(L"ownphotos"), 1u);
    EXPECT_EQ(read_text_setting(L"folder"), L"");
}

// The system's folder picker, driven as a user would: the folder's path typed into its
// name field and the dialog's OK button pressed.
bool pick_in_folder_picker(const SaverProcess& saver, HWND form, const std::wstring& path) {
    HWND picker = nullptr;
    if (!wait_until([&] {
            picker = find_message_box(saver.id());
            return picker != nullptr && picker != form;
        }))
        return false;
    std::vector<HWND> children;
    EnumChildWindows(picker, collect, reinterpret_cast<LPARAM>(&children));
    HWND name_field = nullptr;
    for (HWND child : children) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (_wcsicmp(name, L"Edit") == 0 && IsWindowVisible(child)) name_field = child;
    }
    if (!name_field) return false;
    SendMessageW(name_field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(picker, IDOK)));
    return wait_until([&] { return !IsWindow(picker) || !IsWindowVisible(picker); });
}

TEST_F(OwnPhotosDialog, TheFolderPickerChoosesTheFolderAndDoneStoresIt) {
    PictureFolder folder(L"Pictures Ünïcödé 写真");
    folder.write(L"a.jpg", jpeg_bytes(quarters_picture(64, 48)));
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    const OwnControls own = own_controls(dialog->form);
    ASSERT_NE(own.folder_button, nullptr);
    click(own.use_own);
    click(own.folder_button);
    ASSERT_TRUE(pick_in_folder_picker(saver, dialog->form, folder.path())) << "the folder picker did not work";
    // The line shows the folder: whole, or its beginning and end around "...".
    EXPECT_TRUE(wait_until([&] {
        const std::wstring line = text_of(own.folder_line);
        const size_t dots = line.find(L"...");
        if (dots == std::wstring::npos) return line == folder.path();
        const std::wstring head = line.substr(0, dots), tail = line.substr(dots + 3);
        return !tail.empty() && folder.path().starts_with(head) && folder.path().ends_with(tail);
    })) << text_of(own.folder_line);
    click(dialog->done);
    ASSERT_TRUE(saver.wait_for_exit().has_value());
    EXPECT_EQ(read_setting(L"ownphotos"), 1u);
    // The picker may give the path in its own letter case or form; it names the folder.
    const std::optional<std::wstring> stored = read_text_setting(L"folder");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(GetFileAttributesW(stored->c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY)
        << *stored;
    EXPECT_TRUE(stored->ends_with(L"Pictures Ünïcödé 写真-" + std::to_wstring(GetCurrentProcessId()))) << *stored;
}

TEST_F(OwnPhotosDialog, AStoredFolderIsShownShortenedAndStoredAgainUnchanged) {
    // Longer than the line and than the old 260-character limit, with any Unicode.
    std::wstring long_folder = L"C:\\Users\\Someone\\Pictures";
    while (long_folder.size() < 300) long_folder += L"\\Ünïcödé 写真 фото";
    long_folder += L"\\Holiday 2019";
    for (const std::wstring& stored : {std::wstring(L"C:\\Photos"), long_folder}) {
        SCOPED_TRACE(stored.size());
        delete_settings();
        store_own_photo_settings(7, 1, stored);
        SaverProcess saver(L"/c");
        const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
        ASSERT_TRUE(dialog.has_value());
        const OwnControls own = own_controls(dialog->form);
        EXPECT_TRUE(wait_until([&] { return is_checked(own.use_own); }));
        const std::wstring line = text_of(own.folder_line);
        if (stored.size() < 20) {
            EXPECT_EQ(line, stored);
        } else {
            EXPECT_NE(line.find(L"..."), std::wstring::npos) << line;
            EXPECT_TRUE(line.starts_with(L"C:\\")) << line;
            EXPECT_TRUE(line.ends_with(L"\\Holiday 2019")) << line;
            EXPECT_LT(line.size(), stored.size());
        }
        click(dialog->done);
        ASSERT_TRUE(saver.wait_for_exit().has_value());
        EXPECT_EQ(read_setting(L"ownphotos"), 1u);
        EXPECT_EQ(read_text_setting(L"folder"), stored);
        EXPECT_EQ(read_setting(L"interval"), 7u);
    }
}

struct ReportedCase {
    std::function<void()> damage;
    const wchar_t* message;  // nothing: no box
};

TEST_F(OwnPhotosDialog, DamagedValuesAreReportedOnEnteringAKeyFromBeforeIsNot) {
    const ReportedCase cases[] = {
        {[] { store_damaged(L"ownphotos", Damage::Text); }, L"Invalid data type for 'ownphotos'"},
        {[] { store_damaged(L"ownphotos", Damage::Missing); }, L"Failed to get data for 'ownphotos'"},
        {[] { write_setting_dword(L"folder", 3); }, L"Invalid data type for 'folder'"},
        {[] { delete_setting(L"folder"); }, L"Failed to get data for 'folder'"},
        {[] { delete_setting(L"folder"); delete_setting(L"ownphotos"); }, nullptr},
    };
    for (const ReportedCase& c : cases) {
        SCOPED_TRACE(c.message ? c.message : L"(no box)");
        store_own_photo_settings(5, 1, L"C:\\Photos");
        c.damage();
        SaverProcess saver(L"/c");
        if (c.message) {
            ASSERT_TRUE(answer_error_box(saver.id(), c.message));
        }
        const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
        ASSERT_TRUE(dialog.has_value());
        Sleep(500);
        EXPECT_EQ(find_message_box(saver.id()), nullptr);
        // Done repairs the key.
        click(dialog->done);
        ASSERT_TRUE(saver.wait_for_exit().has_value());
        EXPECT_TRUE(read_setting(L"ownphotos").has_value());
        EXPECT_TRUE(read_text_setting(L"folder").has_value());
    }
}

// A damaged "ownphotos" or "folder" is reported and costs nothing else: the three
// settings and the sound one of the pair show in their fields, and "Done" stores them
// (the damaged one as the built-in photographs: off, or no folder).
TEST_F(OwnPhotosDialog, ADamagedOwnPhotoValueCostsNothingElse) {
    struct Case {
        std::function<void()> damage;
        const wchar_t* message;
        bool ownphotos_sound, folder_sound;
    };
    const auto raw = [](const wchar_t* name, DWORD type, const void* data, DWORD size) {
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Quorvane", name, type, data, size);
    };
    const Case cases[] = {
        {[&] {
             const wchar_t text[] = L"%USERPROFILE%\\Pictures";
             raw(L"folder", REG_EXPAND_SZ, text, sizeof(text));
         },
         L"Invalid data type for 'folder'", true, false},
        {[] { write_setting_dword(L"folder", 3); }, L"Invalid data type for 'folder'", true, false},
        {[] { delete_setting(L"folder"); }, L"Failed to get data for 'folder'", true, false},
        {[] { store_damaged(L"ownphotos", Damage::Text); }, L"Invalid data type for 'ownphotos'", false, true},
        {[] { store_damaged(L"ownphotos", Damage::Missing); }, L"Failed to get data for 'ownphotos'", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        store_whole_key(1);
        c.damage();
        SaverProcess saver(L"/c");
        const std::optional<SettingsDialog> dialog = dialog_after_box(saver, c.message);
        ASSERT_TRUE(dialog.has_value());
        const OwnControls own = own_controls(dialog->form);
        ASSERT_NE(own.folder_line, nullptr);
        EXPECT_EQ(text_of(dialog->interval_field), L"7");
        EXPECT_EQ(text_of(dialog->scale_field), L"60");
        EXPECT_TRUE(is_checked(dialog->fit_to_screen));
        EXPECT_EQ(is_checked(own.use_own), c.ownphotos_sound);
        EXPECT_EQ(text_of(own.folder_line), c.folder_sound ? L"C:\\Photos" : L"");
        click(dialog->done);
        ASSERT_TRUE(saver.wait_for_exit().has_value());
        EXPECT_EQ(read_setting(L"interval"), 7u);
        EXPECT_EQ(read_setting(L"scale"), 60u);
        EXPECT_EQ(read_setting(L"enlarge"), 1u);
        EXPECT_EQ(read_setting(L"ownphotos"), c.ownphotos_sound ? 1u : 0u);
        EXPECT_EQ(read_text_setting(L"folder"), c.folder_sound ? L"C:\\Photos" : L"");
    }
}

// Below the folder's path, a line tells what the folder holds, counted after the dialog
// opens: the pictures the show would show (hidden ones and other files left out).
TEST_F(OwnPhotosDialog, TheCountLineTellsWhatTheFolderHolds) {
    PictureFolder full(L"count");
    const std::vector<uint8_t> tiny = jpeg_bytes(quarters_picture(8, 8));
    for (int i = 0; i < 1200; ++i)
        full.write(L"phone " + std::to_wstring(i % 3) + L"\\IMG_" + std::to_wstring(i) + L".jpg", tiny);
    for (int i = 0; i < 3; ++i) full.write(L"scans\\page " + std::to_wstring(i) + L".png", png_bytes(quarters_picture(8, 8)));
    full.write(L"notes.txt", {'n', 'o'});
    const std::wstring hidden = full.write(L"hidden.jpg", tiny);
    ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    PictureFolder empty(L"count-empty");
    empty.write(L"readme.txt", {'r'});
    struct Case {
        std::wstring folder;
        const wchar_t* line;
    };
    for (const Case& c : {Case{full.path(), L"1,203 photographs"}, Case{empty.path(), L"No photographs found"}}) {
        SCOPED_TRACE(c.line);
        store_own_photo_settings(10, 1, c.folder);
        SaverProcess saver(L"/c");
        const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
        ASSERT_TRUE(dialog.has_value());
        const OwnControls own = own_controls(dialog->form);
        ASSERT_NE(own.count_line, nullptr);
        EXPECT_TRUE(wait_until([&] { return text_of(own.count_line) == c.line; }, std::chrono::seconds(30)))
            << text_of(own.count_line);
        // The line sits below the folder's and is not cut off by the dialog.
        RECT folder_line, count_line, client;
        GetWindowRect(own.folder_line, &folder_line);
        GetWindowRect(own.count_line, &count_line);
        EXPECT_GE(count_line.top, folder_line.bottom);
        GetClientRect(GetParent(own.count_line), &client);
        MapWindowPoints(nullptr, GetParent(own.count_line), reinterpret_cast<POINT*>(&count_line), 2);
        EXPECT_LE(count_line.bottom, client.bottom);
        click(dialog->done);
        ASSERT_TRUE(saver.wait_for_exit().has_value());
    }
}

// "A different photograph on each monitor": below the folder's lines, usable only while
// "Use my own photographs" is checked (by the mouse or the keyboard), keeping its tick
// meanwhile, after the group's other controls in the Tab order, and stored by "Done".
TEST_F(OwnPhotosDialog, TheEachMonitorBoxFollowsUseMyOwnPhotographsAndDoneStoresIt) {
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    ASSERT_NE(dialog->each_monitor, nullptr);
    const OwnControls own = own_controls(dialog->form);
    ASSERT_NE(own.count_line, nullptr);
    RECT box, count_line;
    GetWindowRect(dialog->each_monitor, &box);
    GetWindowRect(own.count_line, &count_line);
    EXPECT_GE(box.top, count_line.bottom);
    const auto usable = [&] { return IsWindowEnabled(dialog->each_monitor) != FALSE; };
    EXPECT_FALSE(is_checked(dialog->each_monitor));
    EXPECT_FALSE(usable()) << "usable without own photographs";
    click(dialog->each_monitor);
    Sleep(300);
    EXPECT_FALSE(is_checked(dialog->each_monitor)) << "a box that cannot be used was ticked";

    click(dialog->use_own_photos);
    ASSERT_TRUE(wait_until(usable)) << "own photographs checked: the box is still greyed";
    click(dialog->each_monitor);
    ASSERT_TRUE(wait_until([&] { return is_checked(dialog->each_monitor); }));
    ASSERT_TRUE(wait_until([&] { return focus_of(dialog->form) == dialog->each_monitor; }));
    // From it, Tab goes round: "Done", the design's controls, the group's, then back to it.
    for (HWND next : {dialog->done, dialog->interval_field, dialog->scale_field, dialog->fit_to_screen,
                      dialog->pan_zoom, dialog->use_own_photos, dialog->folder_button,
                      dialog->each_monitor, dialog->done, dialog->interval_field, dialog->scale_field,
                      dialog->fit_to_screen, dialog->pan_zoom, dialog->use_own_photos}) {
        press_key(VK_TAB);
        EXPECT_TRUE(wait_until([&] { return focus_of(dialog->form) == next; }, std::chrono::seconds(5)))
            << "Tab did not reach " << window_text(next);
    }
    // The keyboard unchecks own photographs: the box is greyed, keeps its tick, and Tab
    // passes over it.
    press_key(VK_SPACE);
    ASSERT_TRUE(wait_until([&] { return !is_checked(dialog->use_own_photos); }));
    EXPECT_TRUE(wait_until([&] { return !usable(); })) << "still usable without own photographs";
    EXPECT_TRUE(is_checked(dialog->each_monitor));
    for (HWND next : {dialog->folder_button, dialog->done}) {
        press_key(VK_TAB);
        EXPECT_TRUE(wait_until([&] { return focus_of(dialog->form) == next; }, std::chrono::seconds(5)))
            << "Tab did not reach " << window_text(next);
    }
    click(dialog->use_own_photos);
    ASSERT_TRUE(wait_until(usable));
    click(dialog->done);
    ASSERT_TRUE(saver.wait_for_exit().has_value());
    EXPECT_EQ(read_setting(L"ownphotos"), 1u);
    EXPECT_EQ(read_setting(L"eachmonitor"), 1u);
}

// What is stored is shown (greyed without own photographs), and "Done" stores what the
// box shows; a value of another type is reported, taken as off, and costs nothing else; a
// key from before the box existed opens without a word.
TEST_F(OwnPhotosDialog, TheStoredEachMonitorChoiceIsShownAndStoredAgain) {
    struct Case {
        const wchar_t* what;
        DWORD ownphotos;
        std::function<void()> store;
        const wchar_t* message;  // nothing: no box
        bool shown_checked;
        bool click_it;
        DWORD stored;
    };
    const Case cases[] = {
        {L"on, with own photographs", 1, [] { write_setting_dword(L"eachmonitor", 1); }, nullptr, true, true, 0},
        {L"on, without own photographs", 0, [] { write_setting_dword(L"eachmonitor", 1); }, nullptr, true, false, 1},
        {L"off", 1, [] { write_setting_dword(L"eachmonitor", 0); }, nullptr, false, true, 1},
        {L"from before it existed", 1, [] {}, nullptr, false, false, 0},
        {L"of another type", 1, [] { store_damaged(L"eachmonitor", Damage::Text); },
         L"Invalid data type for 'eachmonitor'", false, false, 0},
        {L"of another type, without own photographs", 0, [] { store_damaged(L"eachmonitor", Damage::Binary); },
         L"Invalid data type for 'eachmonitor'", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store_whole_key(c.ownphotos);
        c.store();
        SaverProcess saver(L"/c");
        const std::optional<SettingsDialog> dialog = dialog_after_box(saver, c.message);
        ASSERT_TRUE(dialog.has_value());
        ASSERT_NE(dialog->each_monitor, nullptr);
        const OwnControls own = own_controls(dialog->form);
        EXPECT_TRUE(wait_until([&] { return is_checked(dialog->each_monitor) == c.shown_checked; }));
        EXPECT_EQ(IsWindowEnabled(dialog->each_monitor) != FALSE, c.ownphotos == 1);
        Sleep(300);
        EXPECT_EQ(find_message_box(saver.id()), nullptr);
        // Nothing else is lost.
        EXPECT_EQ(text_of(dialog->interval_field), L"7");
        EXPECT_EQ(text_of(dialog->scale_field), L"60");
        EXPECT_TRUE(is_checked(dialog->fit_to_screen));
        EXPECT_EQ(is_checked(dialog->use_own_photos), c.ownphotos == 1);
        EXPECT_EQ(text_of(own.folder_line), L"C:\\Photos");
        if (c.click_it) {
            click(dialog->each_monitor);
            EXPECT_TRUE(wait_until([&] { return is_checked(dialog->each_monitor) != c.shown_checked; }));
        }
        click(dialog->done);
        ASSERT_TRUE(saver.wait_for_exit().has_value());
        EXPECT_EQ(read_setting(L"eachmonitor"), c.stored);
        EXPECT_EQ(read_setting(L"ownphotos"), c.ownphotos);
        EXPECT_EQ(read_text_setting(L"folder"), L"C:\\Photos");
        EXPECT_EQ(read_setting(L"interval"), 7u);
        EXPECT_EQ(read_setting(L"scale"), 60u);
        EXPECT_EQ(read_setting(L"enlarge"), 1u);
    }
}

}  // namespace
}  // namespace quorvane::e2e
