// The saver's window as a user meets it: full screen with the first photograph, the
// settings dialog, and the error box for a damaged settings store.
#include <gtest/gtest.h>

#include "display_properties_harness.h"
#include "error_box_harness.h"
#include "harness.h"
#include "platform/win_handles.h"
#include "settings_dialog_harness.h"

namespace quorvane::e2e {
namespace {

// Each test starts the saver as a separate process and judges it from outside, by its window
// handles, styles, rectangles and captured screen pixels. The fixture deletes the stored settings
// before and after each test, so a test that needs some writes them before it starts the process.
// Windows and pictures appear some time after the start, so the tests wait for the form first and
// then poll the screen until it matches a composed frame.
class SaverWindow : public testing::Test {
protected:
    void SetUp() override { delete_settings(); }
    void TearDown() override { delete_settings(); }
};

// The right and bottom edges of a window rectangle lie one past its last pixel, so they equal the
// screen's size exactly: 0, 0, 1024, 768 on a 1024 by 768 screen.
void expect_covers_screen(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, screen_width());
    EXPECT_EQ(r.bottom, screen_height());
}

TEST_F(SaverWindow, FullScreenShowsTheFirstPhotographScaledAndCentred) {
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    expect_covers_screen(form);
    const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), 0) << "borderless";
    EXPECT_NE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "stays on top";
    // The application window that carries the title exists and is hidden.
    HWND application = FindWindowW(nullptr, L"Screensaver");
    ASSERT_NE(application, nullptr);
    EXPECT_FALSE(IsWindowVisible(application));

    const Frame expected = compose_expected("aa", screen_width(), screen_height());
    long long differences = -1;
    // The form exists before its picture is painted, so the capture is repeated until no pixel
    // differs. The count lives outside the lambda so that a failure reports the last one.
    EXPECT_TRUE(wait_until([&] {
        differences = count_differences(capture_screen(), expected);
        return differences == 0;
    })) << differences << " pixels differ from the composed frame";
}

// The pair carries the process id in and the window found out. Title is not looked at: process and
// class must both match. Returning FALSE ends the enumeration at the first match; TRUE goes on to
// the next window.
BOOL CALLBACK take_application_window(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (owner != search->first || wcscmp(name, L"QuorvaneApplication") != 0) return TRUE;
    search->second = window;
    return FALSE;
}

// The other window opens before the saver does, so a lookup by title alone could find the wrong
// one. Its visibility is checked after each start, once the saver's own application window has
// been found by process id.
TEST_F(SaverWindow, HidesItsOwnApplicationWindowNeverAnotherProgramsOfTheSameTitle) {
    OtherProgramWindow other(L"Screensaver", RECT{40, 40, 300, 200});
    ASSERT_TRUE(IsWindowVisible(other.handle()));
    for (const wchar_t* arguments : {L"/s", L"/p"}) {
        SCOPED_TRACE(testing::Message() << "arguments \"" << arguments << "\"");
        SaverProcess saver(arguments);
        ASSERT_NE(saver.wait_for_window(), nullptr);
        std::pair<DWORD, HWND> own{saver.id(), nullptr};
        EnumWindows(take_application_window, reinterpret_cast<LPARAM>(&own));
        ASSERT_NE(own.second, nullptr);
        EXPECT_FALSE(IsWindowVisible(own.second));
        EXPECT_TRUE(IsWindowVisible(other.handle())) << "another program's window was hidden";
    }
}

TEST_F(SaverWindow, StoredScaleShrinksThePhotograph) {
    // All three values are written although only the scale matters here: a store with one of them
    // missing brings up an error box.
    write_setting_dword(L"interval", 10);
    write_setting_dword(L"scale", 50);
    write_setting_dword(L"enlarge", 0);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const Frame expected = compose_expected("aa", screen_width(), screen_height(), 50);
    long long differences = -1;
    EXPECT_TRUE(wait_until([&] {
        differences = count_differences(capture_screen(), expected);
        return differences == 0;
    })) << differences << " pixels differ";
}

TEST_F(SaverWindow, SettingsDialogIsThePanelCentred) {
    for (const wchar_t* arguments : {L"", L"/c", L"/C:5678", L"/x"}) {
        SCOPED_TRACE(testing::Message() << "arguments \"" << arguments << "\"");
        SaverProcess saver(arguments);
        HWND form = saver.wait_for_window();
        ASSERT_NE(form, nullptr);
        const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so the whole mask is
        // compared; a test for non-zero would pass with only one of them.
        EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
        EXPECT_NE(style & WS_DLGFRAME, 0);
        EXPECT_EQ(style & WS_THICKFRAME, 0) << "a dialog frame cannot be resized";
        EXPECT_EQ(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        EXPECT_NE(window_text(form), L"Screensaver");

        const int dpi = GetDeviceCaps(win::ReleasedWindowDC(nullptr).get(), LOGPIXELSX);
        RECT client;
        GetClientRect(form, &client);
        // The size is designed at 96 dots per inch and grows with the display's: at 120 the width
        // is 233 * 120 / 96, rounded to 291.
        EXPECT_EQ(client.right, MulDiv(233, dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(kDialogHeight, dpi, 96));
        RECT outer;
        GetWindowRect(form, &outer);
        // Left plus right is twice the window's centre, so the sum is compared with the full width
        // and 2 allows one pixel off centre. Edges 395 and 628 on a 1024 wide screen give 1023,
        // which passes.
        EXPECT_LE(std::abs((outer.left + outer.right) - screen_width()), 2);
        EXPECT_LE(std::abs((outer.top + outer.bottom) - screen_height()), 2);
        // The panel's "Done" button is there, a real button.
        EXPECT_NE(FindWindowExW(FindWindowExW(form, nullptr, L"QuorvanePanel", nullptr), nullptr,
                                L"Button", L"Done"),
                  nullptr);
    }
}

// A plain function pointer arranges the store, so the lambdas in the table cannot capture
// anything.
struct DamagedStore {
    const char* what;
    void (*arrange)();
    const wchar_t* message;
};

// Each row spoils one value and leaves the other two good, so the message expected can only come
// from that value.
const DamagedStore kDamagedStores[] = {
    {"interval stored as text",
     [] {
         write_setting_string(L"interval", L"10");
         write_setting_dword(L"scale", 100);
         write_setting_dword(L"enlarge", 0);
     },
     L"Invalid data type for 'interval'"},
    {"scale missing",
     [] {
         write_setting_dword(L"interval", 10);
         write_setting_dword(L"enlarge", 0);
     },
     L"Failed to get data for 'scale'"},
    {"enlarge stored as text",
     [] {
         write_setting_dword(L"interval", 10);
         write_setting_dword(L"scale", 100);
         write_setting_string(L"enlarge", L"yes please");
     },
     L"Invalid data type for 'enlarge'"},
};

TEST_F(SaverWindow, DamagedStoreIsReportedAndTheWindowStillAppears) {
    for (const DamagedStore& store : kDamagedStores) {
        SCOPED_TRACE(store.what);
        // Clears what the row before wrote. Otherwise "scale missing" would still find the 100
        // stored by the first row.
        delete_settings();
        store.arrange();
        SaverProcess saver(L"/s");
        ASSERT_TRUE(answer_error_box(saver.id(), store.message));
        HWND form = saver.wait_for_window();
        ASSERT_NE(form, nullptr);
        expect_covers_screen(form);
        EXPECT_TRUE(saver.running());
    }
}

}  // namespace
}  // namespace quorvane::e2e
