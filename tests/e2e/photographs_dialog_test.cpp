// The dialog "Photographs..." opens, as a user meets it: everything in it reached with the
// keyboard (Tab, its mnemonics, Enter for OK and Escape for Cancel), what it shows of the
// stored choice, what the settings dialog's "Done" then stores (the folders, the first of
// them as the folder of older versions, the rating, this day, a photograph of its own on
// each monitor), damaged values reported while they cost nothing else, and every caption
// fitting its control.
#include <gtest/gtest.h>

#include <functional>

#include "error_box_harness.h"
#include "faults_support.h"
#include "own_photos_harness.h"
#include "settings_dialog_harness.h"

namespace quorvane::e2e {
namespace {

using Texts = std::vector<std::wstring>;

// A key of a user of own photographs: the design's three settings (7, 60, "Fit to
// Screen"), two folders, two stars or more, no day first.
void store_two_folders() {
    delete_settings();
    write_setting_dword(L"interval", 7);
    write_setting_dword(L"scale", 60);
    write_setting_dword(L"enlarge", 1);
    write_setting_dword(L"ownphotos", 1);
    write_setting_string(L"folder", L"C:\\Photos");
    write_text_list_setting(L"folders", {L"C:\\Photos", L"D:\\Scans"});
    write_setting_dword(L"minrating", 2);
    write_setting_dword(L"thisday", 0);
}

bool focus_reaches(HWND form, HWND control) {
    return wait_until([&] { return focus_of(form) == control; }, std::chrono::seconds(5));
}

class PhotographsDialogTest : public testing::Test {
protected:
    void SetUp() override { delete_settings(); }
    void TearDown() override { delete_settings(); }
};

TEST_F(PhotographsDialogTest, EverythingIsReachedWithTheKeyboardAndDoneStoresIt) {
    store_two_folders();
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    ASSERT_TRUE(focus_reaches(dialog->form, dialog->done));
    press_alt_key('P');  // "&Photographs..."
    const std::optional<PhotographsDialog> photographs = PhotographsDialog::wait_for(saver);
    ASSERT_TRUE(photographs.has_value()) << saver.describe();
    EXPECT_EQ(items_of(photographs->folder_list), (Texts{L"C:\\Photos", L"D:\\Scans"}));
    EXPECT_EQ(selected_choice(photographs->rating), 2);
    EXPECT_EQ(text_of(photographs->rating), L"2 stars");
    EXPECT_FALSE(is_checked(photographs->this_day));
    EXPECT_TRUE(IsWindowEnabled(photographs->each_monitor));

    // The list has the focus first; Tab goes round every control and back.
    ASSERT_TRUE(focus_reaches(photographs->form, photographs->folder_list));
    for (HWND next : {photographs->add, photographs->remove, photographs->rating, photographs->this_day,
                      photographs->each_monitor, photographs->ok, photographs->cancel, photographs->folder_list}) {
        press_key(VK_TAB);
        EXPECT_TRUE(focus_reaches(photographs->form, next)) << "Tab did not reach " << window_text(next);
    }
    // The second folder chosen with the arrows and removed by Delete; the one left is
    // selected. (Its "Remove" by the mnemonic: RemovingEveryFolderLeavesNone.)
    press_key(VK_DOWN);
    ASSERT_TRUE(wait_until([&] { return selected_item(photographs->folder_list) == 1; }));
    press_key(VK_DELETE);
    EXPECT_TRUE(wait_until([&] { return items_of(photographs->folder_list) == Texts{L"C:\\Photos"}; }));
    EXPECT_EQ(selected_item(photographs->folder_list), 0);
    // The list again by its label's mnemonic.
    press_key(VK_TAB);
    ASSERT_TRUE(focus_reaches(photographs->form, photographs->add));
    press_alt_key('F');
    EXPECT_TRUE(focus_reaches(photographs->form, photographs->folder_list));
    // The rating by its label's mnemonic and a typed digit; the boxes by theirs.
    press_alt_key('O');
    ASSERT_TRUE(focus_reaches(photographs->form, photographs->rating));
    type_text(L"4");
    EXPECT_TRUE(wait_until([&] { return selected_choice(photographs->rating) == 4; }));
    press_alt_key('D');
    EXPECT_TRUE(wait_until([&] { return is_checked(photographs->this_day); }));
    press_alt_key('M');
    EXPECT_TRUE(wait_until([&] { return is_checked(photographs->each_monitor); }));
    // Enter is OK; the settings dialog has the focus again, on the button that opened it.
    press_key(VK_RETURN);
    ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
    ASSERT_TRUE(focus_reaches(dialog->form, dialog->photographs_button));
    press_key(VK_TAB);
    ASSERT_TRUE(focus_reaches(dialog->form, dialog->done));
    press_key(VK_SPACE);
    ASSERT_TRUE(saver.wait_for_exit().has_value());
    EXPECT_EQ(read_text_list_setting(L"folders"), Texts{L"C:\\Photos"});
    EXPECT_EQ(read_text_setting(L"folder"), L"C:\\Photos");
    EXPECT_EQ(read_setting(L"minrating"), 4u);
    EXPECT_EQ(read_setting(L"thisday"), 1u);
    EXPECT_EQ(read_setting(L"eachmonitor"), 1u);
    EXPECT_EQ(read_setting(L"ownphotos"), 1u);
    EXPECT_EQ(read_setting(L"interval"), 7u);
}

TEST_F(PhotographsDialogTest, EscapeAndCancelLeaveTheChoiceAsItWas) {
    store_two_folders();
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        EXPECT_EQ(items_of(photographs->folder_list), (Texts{L"C:\\Photos", L"D:\\Scans"}));
        EXPECT_EQ(selected_choice(photographs->rating), 2);
        click(photographs->remove);  // the first folder is selected when the dialog opens
        EXPECT_TRUE(wait_until([&] { return items_of(photographs->folder_list) == Texts{L"D:\\Scans"}; }));
        click(photographs->this_day);
        EXPECT_TRUE(wait_until([&] { return is_checked(photographs->this_day); }));
        if (escape) press_key(VK_ESCAPE);
        else click(photographs->cancel);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
    }
    click(dialog->done);
    ASSERT_TRUE(saver.wait_for_exit().has_value());
    EXPECT_EQ(read_text_list_setting(L"folders"), (Texts{L"C:\\Photos", L"D:\\Scans"}));
    EXPECT_EQ(read_setting(L"minrating"), 2u);
    EXPECT_EQ(read_setting(L"thisday"), 0u);
}

// Removing every folder (by a click, then by the mnemonic) leaves "Remove" greyed, the
// focus on "Add...", and "Done" stores no folder at all.
TEST_F(PhotographsDialogTest, RemovingEveryFolderLeavesNone) {
    store_two_folders();
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
    ASSERT_TRUE(photographs.has_value()) << saver.describe();
    click(photographs->remove);
    ASSERT_TRUE(focus_reaches(photographs->form, photographs->remove));
    press_alt_key('R');
    EXPECT_TRUE(wait_until([&] { return items_of(photographs->folder_list).empty(); }));
    EXPECT_TRUE(wait_until([&] { return !IsWindowEnabled(photographs->remove); }));
    EXPECT_TRUE(focus_reaches(photographs->form, photographs->add));
    EXPECT_EQ(text_of(photographs->count_line), L"");
    click(photographs->ok);
    ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
    click(dialog->done);
    ASSERT_TRUE(saver.wait_for_exit().has_value());
    EXPECT_EQ(read_text_list_setting(L"folders"), Texts{});
    EXPECT_EQ(read_text_setting(L"folder"), L"");
}

// A damaged "folders", "minrating" or "thisday" is reported when the settings dialog
// opens and costs nothing else: the other values show, "folder" stands in for a damaged
// list, and "Done" stores everything sound again.
TEST_F(PhotographsDialogTest, ADamagedValueIsReportedAndCostsNothingElse) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        const wchar_t* message;  // nothing: no box
        Texts folders;           // shown, then stored
        int rating;
        bool this_day;
    };
    const Texts both{L"C:\\Photos", L"D:\\Scans"};
    std::vector<uint8_t> unterminated;
    for (const wchar_t c : std::wstring_view(L"E:\\A\0F:\\B", 9)) {
        unterminated.push_back(static_cast<uint8_t>(c & 0xFF));
        unterminated.push_back(static_cast<uint8_t>(c >> 8));
    }
    unterminated.push_back('x');  // an odd number of bytes
    const Case cases[] = {
        {"folders as text", [] { write_setting_string(L"folders", L"E:\\Other"); },
         L"Invalid data type for 'folders'", {L"C:\\Photos"}, 2, false},
        {"folders unterminated, of an odd size",
         [&] { write_raw_setting(L"folders", REG_MULTI_SZ, unterminated.data(), static_cast<DWORD>(unterminated.size())); },
         nullptr, {L"E:\\A", L"F:\\B"}, 2, false},
        {"minrating as text", [] { write_setting_string(L"minrating", L"4"); },
         L"Invalid data type for 'minrating'", both, 0, false},
        {"minrating above five", [] { write_setting_dword(L"minrating", 9); }, L"Invalid value for 'minrating'",
         both, 0, false},
        {"thisday of another type", [] { store_damaged(L"thisday", Damage::Binary); },
         L"Invalid data type for 'thisday'", both, 2, false},
        {"a key from before them", [] {
             delete_setting(L"folders");
             delete_setting(L"minrating");
             delete_setting(L"thisday");
         }, nullptr, {L"C:\\Photos"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store_two_folders();
        c.damage();
        SaverProcess saver(L"/c");
        const std::optional<SettingsDialog> dialog = dialog_after_box(saver, c.message);
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(find_message_box(saver.id()), nullptr) << "one box only";
        EXPECT_EQ(text_of(dialog->interval_field), L"7");
        EXPECT_EQ(text_of(dialog->scale_field), L"60");
        EXPECT_TRUE(is_checked(dialog->fit_to_screen));
        EXPECT_TRUE(is_checked(dialog->use_own_photos));
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        EXPECT_EQ(items_of(photographs->folder_list), c.folders);
        EXPECT_EQ(selected_choice(photographs->rating), c.rating);
        EXPECT_EQ(is_checked(photographs->this_day), c.this_day);
        press_key(VK_RETURN);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
        click(dialog->done);
        ASSERT_TRUE(saver.wait_for_exit().has_value());
        EXPECT_EQ(read_text_list_setting(L"folders"), c.folders);
        EXPECT_EQ(read_text_setting(L"folder"), c.folders.front());
        EXPECT_EQ(read_setting(L"minrating"), static_cast<DWORD>(c.rating));
        EXPECT_EQ(read_setting(L"thisday"), c.this_day ? 1u : 0u);
        EXPECT_EQ(read_setting(L"interval"), 7u);
        EXPECT_EQ(read_setting(L"ownphotos"), 1u);
    }
}

// An XMP sidecar as photo tools write it beside a picture, with the rating given.
std::vector<uint8_t> sidecar_rated(int stars) {
    const std::string xmp =
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
        " <rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
        "  <xmp:Rating>" + std::to_string(stars) + "</xmp:Rating>\n"
        " </rdf:Description>\n"
        "</rdf:RDF></x:xmpmeta>\n<?xpacket end='w'?>";
    return {xmp.begin(), xmp.end()};
}

// The count line applies the rating chosen in the dialog, counted again as it changes:
// an unrated picture counts as no stars, a rejected one below one.
TEST_F(PhotographsDialogTest, TheCountLineAppliesTheRating) {
    PictureFolder folder(L"rated");
    const std::vector<uint8_t> tiny = jpeg_bytes(quarters_picture(8, 8));
    struct Rated {
        const wchar_t* name;
        int stars;  // 99: no sidecar
    };
    for (const Rated& picture : {Rated{L"five", 5}, Rated{L"four", 4}, Rated{L"three", 3}, Rated{L"none", 99},
                                 Rated{L"rejected", -1}}) {
        folder.write(std::wstring(picture.name) + L".jpg", tiny);
        if (picture.stars != 99) folder.write(std::wstring(picture.name) + L".jpg.xmp", sidecar_rated(picture.stars));
    }
    store_two_folders();
    write_text_list_setting(L"folders", {folder.path()});
    write_setting_dword(L"minrating", 4);
    SaverProcess saver(L"/c");
    const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
    ASSERT_TRUE(dialog.has_value());
    const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
    ASSERT_TRUE(photographs.has_value()) << saver.describe();
    EXPECT_TRUE(wait_for_text(photographs->count_line, L"2 photographs")) << text_of(photographs->count_line);
    // Chosen from the keyboard: every rating in turn, down to none.
    press_alt_key('O');
    ASSERT_TRUE(focus_reaches(photographs->form, photographs->rating));
    struct Seen {
        const wchar_t* typed;
        const wchar_t* line;
    };
    for (const Seen& seen : {Seen{L"5", L"1 photograph"}, Seen{L"3", L"3 photographs"}, Seen{L"1", L"3 photographs"},
                             Seen{L"0", L"5 photographs"}}) {
        SCOPED_TRACE(seen.typed);
        type_text(seen.typed);
        EXPECT_TRUE(wait_for_text(photographs->count_line, seen.line)) << text_of(photographs->count_line);
    }
    press_key(VK_ESCAPE);
    ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
    click(dialog->done);
    ASSERT_TRUE(saver.wait_for_exit().has_value());
    EXPECT_EQ(read_setting(L"minrating"), 4u) << "cancelled: the stored rating stays";
}

// What the user reads in the dialog is never cut off, at 96, 144 and 192 dots per inch
// (as SettingsDialogTest.EveryCaptionFitsItsControl checks the settings dialog's).
TEST_F(PhotographsDialogTest, EveryCaptionFitsItsControl) {
    const std::vector<Caption> captions = {
        {L"&Folders, each with its subfolders:", 11}, {L"&Add...", 11}, {L"&Remove", 11},
        {L"&Only photographs rated", 11}, {L"or more", 11},
        {L"Photographs from this &day in earlier years first", 11},
        {L"A different photograph on each &monitor", 11}, {L"OK", 11}, {L"Cancel", 11},
    };
    for (const DWORD dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dots per inch");
        ScreenDpi screen_dpi(dpi);
        store_two_folders();
        SaverProcess saver(L"/c");
        const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
        ASSERT_TRUE(dialog.has_value());
        const std::optional<PhotographsDialog> photographs = open_photographs(saver, *dialog);
        ASSERT_TRUE(photographs.has_value()) << saver.describe();
        expect_captions_fit(GetParent(photographs->ok), captions, dpi);
        // The longest rating fits its field beside the arrow; the count line holds two lines.
        RECT field{};
        GetClientRect(photographs->rating, &field);
        EXPECT_LE(caption_extent(L"5 stars", 11, dpi).cx + GetSystemMetrics(SM_CXVSCROLL), field.right);
        RECT line{};
        GetClientRect(photographs->count_line, &line);
        EXPECT_LE(2 * caption_extent(L"1,234 photographs", 11, dpi).cy, line.bottom);
        EXPECT_LE(caption_extent(L"1,234,567 photographs in 12 folders, 1,234 only online", 11, dpi).cx,
                  2 * line.right);
        // The whole dialog lies on the screen.
        RECT outer{};
        GetWindowRect(photographs->form, &outer);
        EXPECT_GE(outer.left, 0);
        EXPECT_GE(outer.top, 0);
        EXPECT_LE(outer.right, screen_width());
        EXPECT_LE(outer.bottom, screen_height());
        press_key(VK_ESCAPE);
        ASSERT_TRUE(wait_until([&] { return photographs->gone(); }));
        click(dialog->done);
        EXPECT_TRUE(saver.wait_for_exit().has_value());
    }
}

}  // namespace
}  // namespace quorvane::e2e
