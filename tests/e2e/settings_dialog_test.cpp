// The settings dialog as a user meets it: it opens with the stored settings (or creates
// them), the arrows, the check box and clicks into the fields do what they should,
// "Done" stores what was set (replacing what is not a number or out of range) and ends
// the program, and a damaged or read-only store is reported while the dialog goes on.
#include <gtest/gtest.h>

#include <functional>

#include "error_box_harness.h"
#include "faults_support.h"
#include "harness.h"
#include "settings_dialog_harness.h"
#include "platform/win_handles.h"

namespace quorvane::e2e {
namespace {

class SettingsDialogTest : public testing::Test {
protected:
    void SetUp() override { delete_settings(); }
    void TearDown() override { delete_settings(); }

    // Starts the dialog as Windows does for "Settings" and waits for it.
    SettingsDialog open(SaverProcess& saver) {
        std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
        EXPECT_TRUE(dialog.has_value()) << "the settings dialog did not appear: " << saver.describe();
        return dialog.value_or(SettingsDialog{});
    }
};

struct Stored {
    DWORD interval, scale, enlarge;
};

void store(Stored settings) {
    write_setting_dword(L"interval", settings.interval);
    write_setting_dword(L"scale", settings.scale);
    write_setting_dword(L"enlarge", settings.enlarge);
}

bool stored_settings_are(Stored expected) {
    return read_setting(L"interval") == expected.interval &&
           read_setting(L"scale") == expected.scale && read_setting(L"enlarge") == expected.enlarge;
}

std::string describe_stored() {
    const auto show = [](std::optional<DWORD> v) { return v ? std::to_string(*v) : "(none)"; };
    return "stored interval " + show(read_setting(L"interval")) + ", scale " +
           show(read_setting(L"scale")) + ", enlarge " + show(read_setting(L"enlarge"));
}

// Clicks "Done" and expects the program to end with the settings stored.
void press_done_and_expect(SaverProcess& saver, const SettingsDialog& dialog, Stored expected) {
    click(dialog.done);
    EXPECT_TRUE(saver.wait_for_exit().has_value()) << "the program did not end after Done";
    EXPECT_TRUE(stored_settings_are(expected)) << describe_stored();
}

// Replaces a field's text as a user does: a click empties it, then the new text is typed.
void retype(HWND field, std::wstring_view text) {
    click(field);
    ASSERT_TRUE(wait_for_text(field, L"")) << "a click did not empty the field";
    type_text(text);
    ASSERT_TRUE(wait_for_text(field, text)) << "typed text did not arrive";
}

TEST_F(SettingsDialogTest, WithoutAKeyTheDefaultsAreCreatedAndShown) {
    SaverProcess saver(L"/c");
    const SettingsDialog dialog = open(saver);
    ASSERT_NE(dialog.form, nullptr);
    EXPECT_TRUE(wait_until([] { return stored_settings_are({10, 100, 0}); })) << describe_stored();
    EXPECT_EQ(text_of(dialog.interval_field), L"10");
    EXPECT_EQ(text_of(dialog.scale_field), L"100");
    EXPECT_FALSE(is_checked(dialog.fit_to_screen));
    EXPECT_EQ(position_of(dialog.interval_arrows), 10);
    EXPECT_EQ(position_of(dialog.scale_arrows), 100);
    // The first tab stop, "Done", has the focus.
    EXPECT_EQ(focus_of(dialog.form), dialog.done);
    press_done_and_expect(saver, dialog, {10, 100, 0});
}

TEST_F(SettingsDialogTest, StoredSettingsAreShown) {
    for (const wchar_t* arguments : {L"", L"/c:1234"}) {
        SCOPED_TRACE(testing::Message() << "arguments \"" << arguments << "\"");
        store({7, 60, 1});
        SaverProcess saver(arguments);
        const SettingsDialog dialog = open(saver);
        ASSERT_NE(dialog.form, nullptr);
        EXPECT_TRUE(wait_for_text(dialog.interval_field, L"7"));
        EXPECT_EQ(text_of(dialog.scale_field), L"60");
        EXPECT_TRUE(is_checked(dialog.fit_to_screen));
        EXPECT_EQ(position_of(dialog.interval_arrows), 7);
        EXPECT_EQ(position_of(dialog.scale_arrows), 60);
        press_done_and_expect(saver, dialog, {7, 60, 1});
    }
}

struct TypedCase {
    const wchar_t* interval;
    const wchar_t* scale;
    bool fit_to_screen_first;  // "Fit to Screen" clicked before the scale is typed
    Stored expected;
};

const TypedCase kTypedCases[] = {
    {L"7", L"70", true, {7, 70, 1}},
    {L"abc", L"49", false, {10, 50, 0}},
    {L" 50", L"150", false, {50, 100, 0}},
    {L"$20", L"75", false, {32, 75, 0}},
    {L"50 ", L"", false, {10, 100, 0}},
    {L"12345678901", L"0", false, {10, 50, 0}},
    {L"101", L"-7", false, {100, 50, 0}},
    {L"1", L"100", false, {2, 100, 0}},
};

TEST_F(SettingsDialogTest, TypedValuesAreStoredByDoneWithBadOnesReplaced) {
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(testing::Message() << "typed \"" << c.interval << "\" and \"" << c.scale << '"');
        delete_settings();
        SaverProcess saver(L"/c");
        const SettingsDialog dialog = open(saver);
        ASSERT_NE(dialog.form, nullptr);
        retype(dialog.interval_field, c.interval);
        if (c.fit_to_screen_first) {
            click(dialog.fit_to_screen);
            ASSERT_TRUE(wait_until([&] { return is_checked(dialog.fit_to_screen); }));
        }
        retype(dialog.scale_field, c.scale);
        press_done_and_expect(saver, dialog, c.expected);
    }
}

TEST_F(SettingsDialogTest, ArrowClicksPutThePositionIntoTheField) {
    SaverProcess saver(L"/c");
    const SettingsDialog dialog = open(saver);
    ASSERT_NE(dialog.form, nullptr);
    click_arrow(dialog.interval_arrows, Arrow::Up);
    EXPECT_TRUE(wait_for_text(dialog.interval_field, L"11"));
    click_arrow(dialog.interval_arrows, Arrow::Down);
    click_arrow(dialog.interval_arrows, Arrow::Down);
    EXPECT_TRUE(wait_for_text(dialog.interval_field, L"9"));
    EXPECT_EQ(position_of(dialog.interval_arrows), 9);
    // The scale moves in tens.
    click_arrow(dialog.scale_arrows, Arrow::Down);
    EXPECT_TRUE(wait_for_text(dialog.scale_field, L"90"));
    EXPECT_EQ(position_of(dialog.scale_arrows), 90);
    press_done_and_expect(saver, dialog, {9, 90, 0});
}

struct LimitCase {
    const char* what;
    Stored stored;
    bool interval_row;  // which row's arrows and field
    Arrow arrow;
    Stored expected;  // the typed 55 or 75 survives the click
};

const LimitCase kLimitCases[] = {
    {"interval at 100, up", {100, 100, 0}, true, Arrow::Up, {55, 100, 0}},
    {"interval at 2, down", {2, 100, 0}, true, Arrow::Down, {55, 100, 0}},
    {"scale at 100, up", {10, 100, 0}, false, Arrow::Up, {10, 75, 0}},
    {"scale at 50, down", {10, 50, 0}, false, Arrow::Down, {10, 75, 0}},
};

TEST_F(SettingsDialogTest, AnArrowClickAtTheLimitChangesNothing) {
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.what);
        delete_settings();
        store(c.stored);
        SaverProcess saver(L"/c");
        const SettingsDialog dialog = open(saver);
        ASSERT_NE(dialog.form, nullptr);
        const HWND field = c.interval_row ? dialog.interval_field : dialog.scale_field;
        const HWND arrows = c.interval_row ? dialog.interval_arrows : dialog.scale_arrows;
        const int limit = static_cast<int>(c.interval_row ? c.stored.interval : c.stored.scale);
        ASSERT_TRUE(wait_until([&] { return position_of(arrows) == limit; }));
        // A typed value differs from the limit: a handler run by the click would show it.
        retype(field, c.interval_row ? L"55" : L"75");
        click_arrow(arrows, c.arrow);
        // "Done" comes after the arrow click in the input: what it stores was there after it.
        press_done_and_expect(saver, dialog, c.expected);
    }
}

TEST_F(SettingsDialogTest, FitToScreenForcesAHundredAndKeepsItThere) {
    store({10, 60, 0});
    SaverProcess saver(L"/c");
    const SettingsDialog dialog = open(saver);
    ASSERT_NE(dialog.form, nullptr);
    ASSERT_TRUE(wait_for_text(dialog.scale_field, L"60"));

    click(dialog.fit_to_screen);
    EXPECT_TRUE(wait_for_text(dialog.scale_field, L"100"));
    EXPECT_TRUE(is_checked(dialog.fit_to_screen));
    EXPECT_EQ(position_of(dialog.scale_arrows), 100);

    // While it is checked, every arrow click that moves the scale puts 100 back.
    click_arrow(dialog.scale_arrows, Arrow::Down);
    click_arrow(dialog.scale_arrows, Arrow::Down);
    click(dialog.interval_field);  // comes after the arrows: once it has emptied the field,
    ASSERT_TRUE(wait_for_text(dialog.interval_field, L""));  // they have been handled
    EXPECT_EQ(text_of(dialog.scale_field), L"100");
    EXPECT_EQ(position_of(dialog.scale_arrows), 100);

    // A typed scale is kept; releasing any mouse button on the checked box forces 100 again.
    retype(dialog.scale_field, L"70");
    click(dialog.fit_to_screen, Button::Right);
    EXPECT_TRUE(wait_for_text(dialog.scale_field, L"100"));
    EXPECT_TRUE(is_checked(dialog.fit_to_screen)) << "the right button does not toggle";

    // Unchecking changes nothing; the arrows then work as usual.
    click(dialog.fit_to_screen);
    ASSERT_TRUE(wait_until([&] { return !is_checked(dialog.fit_to_screen); }));
    EXPECT_EQ(text_of(dialog.scale_field), L"100");
    click_arrow(dialog.scale_arrows, Arrow::Down);
    EXPECT_TRUE(wait_for_text(dialog.scale_field, L"90"));

    retype(dialog.interval_field, L"5");
    press_done_and_expect(saver, dialog, {5, 90, 0});
}

TEST_F(SettingsDialogTest, KeyboardMovesInTabOrderAndItsToggleDoesNotForceTheScale) {
    store({10, 60, 0});
    SaverProcess saver(L"/c");
    const SettingsDialog dialog = open(saver);
    ASSERT_NE(dialog.form, nullptr);
    ASSERT_TRUE(wait_for_text(dialog.scale_field, L"60"));
    ASSERT_TRUE(wait_until([&] { return focus_of(dialog.form) == dialog.done; }));
    // "Done", the interval, the scale, the check boxes, then the own photographs' box and
    // button, and round again; the arrows are not tab stops.
    for (HWND next : {dialog.interval_field, dialog.scale_field, dialog.fit_to_screen,
                      dialog.pan_zoom, dialog.use_own_photos, dialog.folder_button, dialog.done}) {
        press_key(VK_TAB);
        EXPECT_TRUE(wait_until([&] { return focus_of(dialog.form) == next; }));
    }
    press_key(VK_TAB);
    press_key(VK_TAB);
    press_key(VK_TAB);
    ASSERT_TRUE(wait_until([&] { return focus_of(dialog.form) == dialog.fit_to_screen; }));
    press_key(VK_SPACE);
    ASSERT_TRUE(wait_until([&] { return is_checked(dialog.fit_to_screen); }));
    EXPECT_EQ(text_of(dialog.scale_field), L"60") << "a keyboard toggle leaves the scale";
    press_key(VK_TAB);
    press_key(VK_TAB);
    press_key(VK_TAB);
    press_key(VK_TAB);
    ASSERT_TRUE(wait_until([&] { return focus_of(dialog.form) == dialog.done; }));
    press_key(VK_SPACE);  // "Done" from the keyboard
    EXPECT_TRUE(saver.wait_for_exit().has_value()) << "the program did not end after Done";
    EXPECT_TRUE(stored_settings_are({10, 60, 1})) << describe_stored();
}

TEST_F(SettingsDialogTest, AClickIntoAFieldEmptiesIt) {
    store({7, 60, 0});
    SaverProcess saver(L"/c");
    const SettingsDialog dialog = open(saver);
    ASSERT_NE(dialog.form, nullptr);
    ASSERT_TRUE(wait_for_text(dialog.interval_field, L"7"));
    click(dialog.interval_field);
    EXPECT_TRUE(wait_for_text(dialog.interval_field, L""));
    EXPECT_EQ(text_of(dialog.scale_field), L"60");
    click(dialog.scale_field);
    EXPECT_TRUE(wait_for_text(dialog.scale_field, L""));
    // Emptied fields are not numbers: "Done" stores the fallbacks.
    press_done_and_expect(saver, dialog, {10, 100, 0});
}

TEST_F(SettingsDialogTest, TypingDoesNotCloseTheDialog) {
    SaverProcess saver(L"/c");
    const SettingsDialog dialog = open(saver);
    ASSERT_NE(dialog.form, nullptr);
    retype(dialog.interval_field, L"Hello, world 42!");
    press_key(VK_RETURN);
    press_key(VK_ESCAPE);
    type_text(L"x");
    EXPECT_TRUE(wait_for_text(dialog.interval_field, L"Hello, world 42!x"));
    EXPECT_TRUE(saver.running());
    EXPECT_TRUE(IsWindowVisible(dialog.form));
    press_done_and_expect(saver, dialog, {10, 100, 0});
}

TEST_F(SettingsDialogTest, AMissingScaleIsReportedAndDoneStillStoresAllThree) {
    write_setting_dword(L"interval", 7);
    write_setting_dword(L"enlarge", 1);
    SaverProcess saver(L"/c");
    // The start-up read reports it first, then the panel's own read when it is entered.
    for (int read = 1; read <= 2; ++read) {
        SCOPED_TRACE(testing::Message() << "read " << read);
        ASSERT_TRUE(answer_error_box(saver.id(), L"Failed to get data for 'scale'")) << "no full stop";
    }
    const SettingsDialog dialog = open(saver);
    ASSERT_NE(dialog.form, nullptr);
    // The fields keep their texts; the arrows follow the interval read before the failure.
    EXPECT_EQ(text_of(dialog.interval_field), L"10");
    EXPECT_EQ(text_of(dialog.scale_field), L"100");
    EXPECT_EQ(position_of(dialog.interval_arrows), 7);
    retype(dialog.scale_field, L"80");
    press_done_and_expect(saver, dialog, {10, 80, 0});
}

TEST_F(SettingsDialogTest, AReadOnlyKeyShowsTheWriteErrorAndTheDialogStaysOpen) {
    ReadOnlySettingsKey read_only(7, 60, 1);
    SaverProcess saver(L"/c");
    const SettingsDialog dialog = open(saver);
    ASSERT_NE(dialog.form, nullptr);
    // Reading works: the stored settings are shown.
    EXPECT_TRUE(wait_for_text(dialog.interval_field, L"7"));
    EXPECT_EQ(text_of(dialog.scale_field), L"60");
    EXPECT_TRUE(is_checked(dialog.fit_to_screen));
    retype(dialog.interval_field, L"abc");

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(testing::Message() << "Done pressed " << attempt << " time(s)");
        click(dialog.done);
        ASSERT_TRUE(answer_error_box(saver.id(), L"Failed to set data for 'interval'"));
        EXPECT_TRUE(saver.running());
        EXPECT_TRUE(IsWindowVisible(dialog.form));
        // The replacement of the bad text shows until the form closes.
        EXPECT_EQ(text_of(dialog.interval_field), L"10");
    }
    EXPECT_TRUE(stored_settings_are({7, 60, 1})) << describe_stored();
    // Closing the window still ends the program.
    PostMessageW(dialog.form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(saver.wait_for_exit().has_value());
}

TEST_F(SettingsDialogTest, AtAHigherDpiTheDialogAndItsFontsScale) {
    // The same dialog at 96 and at 144 dots per inch: its size, its controls and the
    // height of a label's letters on the screen grow by half.
    struct Seen {
        RECT client, done, interval_field;
        RECT label_ink;
    };
    const auto look_at_dialog = [&](DWORD dpi) {
        ScreenDpi screen_dpi(dpi);
        SaverProcess saver(L"/c");
        const SettingsDialog dialog = open(saver);
        Seen seen{};
        if (!dialog.form) return seen;
        GetClientRect(dialog.form, &seen.client);
        GetWindowRect(dialog.done, &seen.done);
        GetWindowRect(dialog.interval_field, &seen.interval_field);
        HWND label = FindWindowExW(GetParent(dialog.done), nullptr, L"Static", L"INTERVAL");
        EXPECT_NE(label, nullptr);
        seen.label_ink = settled_ink_bounds(label);
        return seen;
    };
    const Seen at96 = look_at_dialog(96);
    const Seen at144 = look_at_dialog(144);

    EXPECT_EQ(at96.client.right, 233);
    EXPECT_EQ(at96.client.bottom, kDialogHeight);  // grown to hold the own-photograph controls
    EXPECT_EQ(at144.client.right, MulDiv(233, 144, 96));
    EXPECT_EQ(at144.client.bottom, MulDiv(kDialogHeight, 144, 96));
    EXPECT_EQ(at144.done.right - at144.done.left, MulDiv(75, 144, 96));
    EXPECT_EQ(at144.done.bottom - at144.done.top, MulDiv(25, 144, 96));
    EXPECT_EQ(at144.interval_field.right - at144.interval_field.left, MulDiv(33, 144, 96));

    // Letters grow with the dots per inch: by half, give or take the font's hinting, or, in
    // a face of bitmap sizes only (Wine's "MS Sans Serif" has cells of 13, 16 and 20
    // pixels), to the next larger size it has.
    const auto grew = [](long before, long after) { return static_cast<double>(after) / before; };
    const long height96 = at96.label_ink.bottom - at96.label_ink.top;
    const long width96 = at96.label_ink.right - at96.label_ink.left;
    ASSERT_GT(height96, 0) << "no text seen in the label";
    ASSERT_GT(width96, 0) << "no text seen in the label";
    const double taller = grew(height96, at144.label_ink.bottom - at144.label_ink.top);
    const double wider = grew(width96, at144.label_ink.right - at144.label_ink.left);
    EXPECT_GT(taller, 1.15);
    EXPECT_LT(taller, 1.85);
    EXPECT_GT(wider, 1.15);
    EXPECT_LT(wider, 1.85);
}

TEST_F(SettingsDialogTest, DraggedToAMonitorOfAnotherScaleTheDialogFollowsIt) {
    // At 96 dots per inch the system says the dialog now lies on a monitor of 144, with the
    // rectangle it suggests (the same top-left corner, the client area half as large
    // again); then back to 96. The dialog takes the rectangle, and its panel, controls and
    // letters follow the scale.
    ScreenDpi screen_dpi(96);
    SaverProcess saver(L"/c");
    const SettingsDialog dialog = open(saver);
    ASSERT_NE(dialog.form, nullptr);
    HWND label = FindWindowExW(GetParent(dialog.done), nullptr, L"Static", L"INTERVAL");
    ASSERT_NE(label, nullptr);
    const auto suggested_for = [&](int dpi) {
        RECT outer;
        GetWindowRect(dialog.form, &outer);
        RECT r{0, 0, MulDiv(233, dpi, 96), MulDiv(kDialogHeight, dpi, 96)};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(dialog.form, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(dialog.form, GWL_EXSTYLE)));
        OffsetRect(&r, outer.left - r.left, outer.top - r.top);
        return r;
    };
    const auto width = [](HWND w) { RECT r; GetWindowRect(w, &r); return r.right - r.left; };
    const auto height = [](HWND w) { RECT r; GetWindowRect(w, &r); return r.bottom - r.top; };
    const RECT ink96 = settled_ink_bounds(label);
    ASSERT_GT(ink96.bottom - ink96.top, 0) << "no text seen in the label";

    for (const int dpi : {144, 96}) {
        SCOPED_TRACE(testing::Message() << dpi << " dots per inch");
        const RECT suggested = suggested_for(dpi);
        send_dpi_changed(saver, dialog.form, dpi, suggested);
        RECT outer, client;
        GetWindowRect(dialog.form, &outer);
        GetClientRect(dialog.form, &client);
        EXPECT_TRUE(EqualRect(&outer, &suggested)) << "the suggested rectangle is taken";
        EXPECT_EQ(client.right, MulDiv(233, dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(kDialogHeight, dpi, 96));
        EXPECT_EQ(width(GetParent(dialog.done)), MulDiv(233, dpi, 96)) << "the panel";
        EXPECT_EQ(width(dialog.done), MulDiv(75, dpi, 96));
        EXPECT_EQ(height(dialog.done), MulDiv(25, dpi, 96));
        EXPECT_EQ(width(dialog.interval_field), MulDiv(33, dpi, 96));
        EXPECT_EQ(height(dialog.interval_field), MulDiv(28, dpi, 96));
        EXPECT_EQ(width(dialog.fit_to_screen), MulDiv(120, dpi, 96));

        const RECT ink = settled_ink_bounds(label);
        const double taller = static_cast<double>(ink.bottom - ink.top) / (ink96.bottom - ink96.top);
        const double wider = static_cast<double>(ink.right - ink.left) / (ink96.right - ink96.left);
        if (dpi == 144) {
            // Grown as in AtAHigherDpiTheDialogAndItsFontsScale.
            EXPECT_GT(taller, 1.15);
            EXPECT_LT(taller, 1.85);
            EXPECT_GT(wider, 1.15);
            EXPECT_LT(wider, 1.85);
        } else {
            EXPECT_DOUBLE_EQ(taller, 1.0) << "back at 96 the letters are as they were";
            EXPECT_DOUBLE_EQ(wider, 1.0);
        }
    }
    // The dialog still works at its new scale: Done stores and ends the program.
    click(dialog.done);
    EXPECT_TRUE(saver.wait_for_exit().has_value());
}

// What the user reads in the dialog is never cut off: each caption's text extent, in the
// dialog's font (the design's face at the control's height, at the screen's dots per inch),
// with what its control draws beside it, fits the control, at 96 and at 144 dots per inch.
// (Which face Wine gives for it is in docs/testing.md.)
TEST_F(SettingsDialogTest, EveryCaptionFitsItsControl) {
    struct Caption {
        const wchar_t* text;
        int font_height;  // designed at 96 dots per inch
    };
    const Caption captions[] = {
        {L"INTERVAL", 13}, {L"SECONDS", 13}, {L"SCALE", 13}, {L"%", 19}, {L"Fit to Screen", 16},
        {L"Done", 11}, {L"Use my own photographs", 16}, {L"Folder...", 11},
        {L"A different photograph on each monitor", 11}, {L"Pan and zoom", 16},
    };
    for (const DWORD dpi : {96u, 144u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dots per inch");
        ScreenDpi screen_dpi(dpi);
        SaverProcess saver(L"/c");
        const SettingsDialog dialog = open(saver);
        ASSERT_NE(dialog.form, nullptr);
        const win::ReleasedWindowDC dc(nullptr);
        // The extent of a text in the design's face at that height.
        const auto extent = [&](const std::wstring& text, int font_height) {
            const win::DeletedFont font(CreateFontW(-MulDiv(font_height, static_cast<int>(dpi), 96), 0, 0, 0,
                                                    FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                                    DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif"));
            const win::RestoredSelection selected(dc.get(), font.get());
            SIZE size{};
            GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
            // The letters' height: the cell without the room kept above for accents, which
            // a control may cut without cutting a letter.
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc.get(), &metrics);
            size.cy = metrics.tmHeight - metrics.tmInternalLeading;
            return size;
        };
        const auto client_of = [](HWND control) {
            RECT r{};
            GetClientRect(control, &r);
            return SIZE{r.right, r.bottom};
        };
        HWND panel = GetParent(dialog.done);
        for (const Caption& caption : captions) {
            SCOPED_TRACE(caption.text);
            HWND control = nullptr;
            for (const wchar_t* kind : {L"Static", L"Button"})
                if (!control) control = FindWindowExW(panel, nullptr, kind, caption.text);
            ASSERT_NE(control, nullptr);
            const SIZE text = extent(caption.text, caption.font_height);
            const SIZE room = client_of(control);
            // Beside the caption: a check box's box and the room after it, a button's edges
            // and focus rectangle, as the system sizes them.
            const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
            const bool button = FindWindowExW(panel, nullptr, L"Button", caption.text) == control;
            const bool check_box = button && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
            const int edge = GetSystemMetrics(SM_CXEDGE);
            const int beside = check_box ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : button ? 2 * (edge + 1) : 0;
            EXPECT_LE(text.cx + beside, room.cx) << "width";
            EXPECT_LE(text.cy + (button && !check_box ? 2 * edge : 0), room.cy) << "height";
        }
        // The number fields hold up to three digits, inside their margins.
        for (HWND field : {dialog.interval_field, dialog.scale_field}) {
            const SIZE text = extent(L"100", 16);
            const SIZE room = client_of(field);
            const DWORD margins = static_cast<DWORD>(SendMessageW(field, EM_GETMARGINS, 0, 0));
            EXPECT_LE(text.cx + LOWORD(margins) + HIWORD(margins), room.cx) << "a number field's width";
            EXPECT_LE(text.cy, room.cy) << "a number field's height";
        }
        click(dialog.done);
        EXPECT_TRUE(saver.wait_for_exit().has_value());
    }
}

TEST_F(SettingsDialogTest, PanAndZoomIsShownAndStoredAndADamagedValueCostsNothingElse) {
    struct Case {
        const wchar_t* what;
        std::function<void()> store;
        const wchar_t* message;  // nothing: no box
        bool shown_checked;
        DWORD stored;            // after one click on the box and "Done"
    };
    const Case cases[] = {
        {L"from before it existed", [] {}, nullptr, false, 1},
        {L"off", [] { write_setting_dword(L"panzoom", 0); }, nullptr, false, 1},
        {L"on", [] { write_setting_dword(L"panzoom", 1); }, nullptr, true, 0},
        {L"of another type", [] { store_damaged(L"panzoom", Damage::Text); },
         L"Invalid data type for 'panzoom'", false, 1},
        {L"a DWORD of two bytes", [] { store_damaged(L"panzoom", Damage::ShortDword); },
         L"Invalid data type for 'panzoom'", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store({7, 60, 1});
        write_setting_dword(L"eachmonitor", 0);
        c.store();
        SaverProcess saver(L"/c");
        if (c.message) {
            ASSERT_TRUE(answer_error_box(saver.id(), c.message));
        }
        const SettingsDialog dialog = open(saver);
        ASSERT_NE(dialog.pan_zoom, nullptr);
        EXPECT_EQ(is_checked(dialog.pan_zoom), c.shown_checked);
        Sleep(300);
        EXPECT_EQ(find_message_box(saver.id()), nullptr) << "a second box";
        // Nothing else is lost.
        EXPECT_EQ(text_of(dialog.interval_field), L"7");
        EXPECT_EQ(text_of(dialog.scale_field), L"60");
        EXPECT_TRUE(is_checked(dialog.fit_to_screen));
        // Below "Fit to Screen", above "Done", in the dialog's general part.
        RECT box{}, fit{}, done{};
        GetWindowRect(dialog.pan_zoom, &box);
        GetWindowRect(dialog.fit_to_screen, &fit);
        GetWindowRect(dialog.done, &done);
        EXPECT_GE(box.top, fit.bottom);
        EXPECT_LE(box.bottom, done.top);
        click(dialog.pan_zoom);
        EXPECT_TRUE(wait_until([&] { return is_checked(dialog.pan_zoom) != c.shown_checked; }));
        press_done_and_expect(saver, dialog, {7, 60, 1});
        EXPECT_EQ(read_setting(L"panzoom"), c.stored);
        EXPECT_EQ(read_setting(L"eachmonitor"), 0u);
    }
}

}  // namespace
}  // namespace quorvane::e2e
