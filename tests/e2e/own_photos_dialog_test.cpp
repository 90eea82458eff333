// The settings dialog's own-photograph controls as a user meets them: after the others
// in the Tab order with "Done" below them, the dialog "Photographs..." opens with the
// system's folder picker behind its "Add...", the chosen folders in its list (each whole),
// the choice of a different photograph on each monitor (usable only with own photographs),
// and every value stored by "Done"; stored values of another type reported on entering, as
// the others are, while a key from before own photographs existed opens without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "error_box_harness.h"
#include "faults_support.h"
#include "own_photos_harness.h"
#include "settings_dialog_harness.h"

namespace quorvane::e2e {
namespace {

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

class OwnPhotosDialog : public testing::Test {
protected:
    void SetUp() override { delete_settings(); }
    void TearDown() override { delete_settings(); }
};

TEST_F(OwnPhotosDialog, NewControlsComeAfterTheOthersInTheTabOrder) {
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    ASSERT_NE(dialog->use_own_photos, nullptr);
    ASSERT_NE(dialog->photographs_button, nullptr);
    // Below the controls that were there, which keep their places, and "Done" below them
    // all, as it ended the dialog before.
    RECT fit, done, use_own, photographs;
    GetWindowRect(dialog->fit_to_screen, &fit);
    GetWindowRect(dialog->done, &done);
    GetWindowRect(dialog->use_own_photos, &use_own);
    GetWindowRect(dialog->photographs_button, &photographs);
    EXPECT_GE(use_own.top, fit.bottom);
    EXPECT_GE(photographs.top, use_own.bottom);
    EXPECT_GE(done.top, photographs.bottom);
    EXPECT_FALSE(is_checked(dialog->use_own_photos));

    ASSERT_TRUE(wait_until([&] { return focus_of(dialog->form) == dialog->done; }));
    const HWND order[] = {dialog->interval_field, dialog->scale_field, dialog->fit_to_screen,
                          dialog->pan_zoom, dialog->use_own_photos, dialog->photographs_button, dialog->done};
    for (HWND next : order) {
        press_key(VK_TAB);
        EXPECT_TRUE(wait_until([&] { return focus_of(dialog->form) == next; }, std::chrono::seconds(5)))
            << "Tab did not reach " << window_text(next);
    }
    // Without a folder chosen, Done stores the box's state and no folder.
    click(dialog->use_own_photos);
    ASSERT_TRUE(wait_until([&] { return is_checked(dialog->use_own_photos); }));
    click(dialog->done);
    ASSERT_TRUE(saver.wait_for_exit().has_value());
    EXPECT_EQ(read_setting(L"ownphotos"), 1u);
    EXPECT_EQ(read_text_setting(L"folder"), L"");
    EXPECT_EQ(read_text_list_setting(L"folders"), std::vector<std::wstring>{});
}

TEST_F(OwnPhotosDialog, TheFolderPickerChoosesTheFolderAndDoneStoresIt) {
    PictureFolder folder(L"Pictures Ünïcödé 写真");
    folder.write(L"a.jpg", jpeg_bytes(quarters_picture(64, 48)));
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    click(dialog->use_own_photos);
    const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
    ASSERT_TRUE(photographs.has_value()) << saver.describe();
    EXPECT_EQ(items_of(photographs->folder_list), std::vector<std::wstring>{});
    click(photographs->add);
    ASSERT_TRUE(pick_in_folder_picker(saver, photographs->form, folder.path())) << "the folder picker did not work";
    // The list shows the folder, whole, selected.
    EXPECT_TRUE(wait_until([&] { return items_of(photographs->folder_list).size() == 1; }));
    const std::vector<std::wstring> items = items_of(photographs->folder_list);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].ends_with(L"Pictures Ünïcödé 写真-" + std::to_wstring(GetCurrentProcessId()))) << items[0];
    EXPECT_EQ(selected_item(photographs->folder_list), 0);
    EXPECT_TRUE(wait_for_text(photographs->count_line, L"1 photograph")) << text_of(photographs->count_line);
    click(photographs->ok);
    ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
    click(dialog->done);
    ASSERT_TRUE(saver.wait_for_exit().has_value());
    EXPECT_EQ(read_setting(L"ownphotos"), 1u);
    // The picker may give the path in its own letter case or form; it names the folder.
    const std::optional<std::wstring> stored = read_text_setting(L"folder");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(GetFileAttributesW(stored->c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY)
        << *stored;
    EXPECT_EQ(*stored, items[0]);
    EXPECT_EQ(read_text_list_setting(L"folders"), items);
}

TEST_F(OwnPhotosDialog, AStoredFolderIsShownWholeAndStoredAgainUnchanged) {
    // Longer than the list and than the old 260-character limit, with any Unicode.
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
        EXPECT_TRUE(wait_until([&] { return is_checked(dialog->use_own_photos); }));
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        EXPECT_EQ(items_of(photographs->folder_list), std::vector<std::wstring>{stored});
        // A path wider than the list scrolls sideways rather than being cut off.
        if (stored.size() > 20) {
            EXPECT_NE(GetWindowLongPtrW(photographs->folder_list, GWL_STYLE) & WS_HSCROLL, 0);
        }
        press_key(VK_RETURN);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
        click(dialog->done);
        ASSERT_TRUE(saver.wait_for_exit().has_value());
        EXPECT_EQ(read_setting(L"ownphotos"), 1u);
        EXPECT_EQ(read_text_setting(L"folder"), stored);
        EXPECT_EQ(read_text_list_setting(L"folders"), std::vector<std::wstring>{stored});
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
        EXPECT_TRUE(read_text_list_setting(L"folders").has_value());
    }
}

// A damaged "ownphotos" or "folder" is reported and costs nothing else: the three
// settings and the sound one of the pair show in their controls, and "Done" stores them
// (the damaged one as the built-in photographs: off, or no folder).
TEST_F(OwnPhotosDialog, ADamagedOwnPhotoValueCostsNothingElse) {
    struct Case {
        std::function<void()> damage;
        const wchar_t* message;
        bool ownphotos_sound, folder_sound;
    };
    const Case cases[] = {
        {[&] {
             const wchar_t text[] = L"%USERPROFILE%\\Pictures";
             write_raw_setting(L"folder", REG_EXPAND_SZ, text, sizeof(text));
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
        EXPECT_EQ(text_of(dialog->interval_field), L"7");
        EXPECT_EQ(text_of(dialog->scale_field), L"60");
        EXPECT_TRUE(is_checked(dialog->fit_to_screen));
        EXPECT_EQ(is_checked(dialog->use_own_photos), c.ownphotos_sound);
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        EXPECT_EQ(items_of(photographs->folder_list),
                  c.folder_sound ? std::vector<std::wstring>{L"C:\\Photos"} : std::vector<std::wstring>{});
        press_key(VK_ESCAPE);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
        click(dialog->done);
        ASSERT_TRUE(saver.wait_for_exit().has_value());
        EXPECT_EQ(read_setting(L"interval"), 7u);
        EXPECT_EQ(read_setting(L"scale"), 60u);
        EXPECT_EQ(read_setting(L"enlarge"), 1u);
        EXPECT_EQ(read_setting(L"ownphotos"), c.ownphotos_sound ? 1u : 0u);
        EXPECT_EQ(read_text_setting(L"folder"), c.folder_sound ? L"C:\\Photos" : L"");
    }
}

// Below the buttons of the list, a line tells what the folders hold, counted after the
// dialog opens: the pictures the show would show (hidden ones and other files left out),
// each once however the folders overlap.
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
    PictureFolder other(L"count-other");
    other.write(L"x.jpg", tiny);
    other.write(L"y.jpg", tiny);
    struct Case {
        std::vector<std::wstring> folders;
        const wchar_t* line;
    };
    const Case cases[] = {
        {{full.path()}, L"1,203 photographs"},
        {{empty.path()}, L"No photographs found"},
        // One inside another counts once; a folder that is away counts nothing.
        {{full.path() + L"\\scans", full.path(), other.path(), L"C:\\Away from here"},
         L"1,205 photographs in 4 folders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        store_own_photo_settings(10, 1, c.folders.front());
        write_text_list_setting(L"folders", c.folders);
        SaverProcess saver(L"/c");
        const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
        ASSERT_TRUE(dialog.has_value());
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        EXPECT_TRUE(wait_until([&] { return text_of(photographs->count_line) == c.line; }, std::chrono::seconds(30)))
            << text_of(photographs->count_line);
        // The line sits below the list's buttons and is not cut off by the dialog.
        RECT add, count_line, client;
        GetWindowRect(photographs->add, &add);
        GetWindowRect(photographs->count_line, &count_line);
        EXPECT_GE(count_line.top, add.bottom);
        GetClientRect(GetParent(photographs->count_line), &client);
        MapWindowPoints(nullptr, GetParent(photographs->count_line), reinterpret_cast<POINT*>(&count_line), 2);
        EXPECT_LE(count_line.bottom, client.bottom);
        click(photographs->cancel);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
        click(dialog->done);
        ASSERT_TRUE(saver.wait_for_exit().has_value());
    }
}

// "A different photograph on each monitor", in the dialog of "Photographs...": usable only
// while "Use my own photographs" is checked, keeping its tick meanwhile, and stored by
// "Done".
TEST_F(OwnPhotosDialog, TheEachMonitorBoxFollowsUseMyOwnPhotographsAndDoneStoresIt) {
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    {
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        EXPECT_FALSE(is_checked(photographs->each_monitor));
        EXPECT_FALSE(IsWindowEnabled(photographs->each_monitor)) << "usable without own photographs";
        click(photographs->each_monitor);
        Sleep(300);
        EXPECT_FALSE(is_checked(photographs->each_monitor)) << "a box that cannot be used was ticked";
        click(photographs->ok);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
    }
    // Own photographs checked by the keyboard: the box can be ticked.
    ASSERT_TRUE(wait_until([&] { return focus_of(dialog->form) == dialog->photographs_button; }))
        << "the focus came back to the button that opened the dialog";
    for (int i = 0; i < 6; ++i) press_key(VK_TAB);  // "Done", the fields, "Fit to Screen", "Pan and zoom"
    ASSERT_TRUE(wait_until([&] { return focus_of(dialog->form) == dialog->use_own_photos; }));
    press_key(VK_SPACE);
    ASSERT_TRUE(wait_until([&] { return is_checked(dialog->use_own_photos); }));
    {
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        EXPECT_TRUE(IsWindowEnabled(photographs->each_monitor)) << "own photographs checked: still greyed";
        click(photographs->each_monitor);
        ASSERT_TRUE(wait_until([&] { return is_checked(photographs->each_monitor); }));
        click(photographs->ok);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
    }
    // Unchecked again, the box is greyed and keeps its tick.
    click(dialog->use_own_photos);
    ASSERT_TRUE(wait_until([&] { return !is_checked(dialog->use_own_photos); }));
    {
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        EXPECT_FALSE(IsWindowEnabled(photographs->each_monitor));
        EXPECT_TRUE(is_checked(photographs->each_monitor));
        click(photographs->ok);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
    }
    click(dialog->use_own_photos);
    ASSERT_TRUE(wait_until([&] { return is_checked(dialog->use_own_photos); }));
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
        Sleep(300);
        EXPECT_EQ(find_message_box(saver.id()), nullptr);
        // Nothing else is lost.
        EXPECT_EQ(text_of(dialog->interval_field), L"7");
        EXPECT_EQ(text_of(dialog->scale_field), L"60");
        EXPECT_TRUE(is_checked(dialog->fit_to_screen));
        EXPECT_EQ(is_checked(dialog->use_own_photos), c.ownphotos == 1);
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        EXPECT_TRUE(wait_until([&] { return is_checked(photographs->each_monitor) == c.shown_checked; }));
        EXPECT_EQ(IsWindowEnabled(photographs->each_monitor) != FALSE, c.ownphotos == 1);
        EXPECT_EQ(items_of(photographs->folder_list), std::vector<std::wstring>{L"C:\\Photos"});
        if (c.click_it) {
            click(photographs->each_monitor);
            EXPECT_TRUE(wait_until([&] { return is_checked(photographs->each_monitor) != c.shown_checked; }));
        }
        click(photographs->ok);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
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
