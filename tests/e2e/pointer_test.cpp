// The pointer a person sees: over the settings dialog, its panel and every one of its
// controls there is one; over the full-screen saver there is none. Looked at through the
// cursor that the window in front has set, as the screen shows it.
#include <gtest/gtest.h>

#include "display_properties_harness.h"
#include "harness.h"
#include "settings_dialog_harness.h"
#include "user_input_harness.h"

namespace quorvane::e2e {
namespace {

// The cursor shown for the window in front; nullptr when none shows.
HCURSOR pointer_shown() {
    CURSORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetCursorInfo(&info) || !(info.flags & CURSOR_SHOWING)) return nullptr;
    return info.hCursor;
}

POINT centre_of(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Moves the mouse onto the point (and a pixel aside, so that it moves even when it is
// there already) and waits for the pointer the program sets there.
bool pointer_shows_at(POINT p) {
    move_mouse_to(p.x + 1, p.y);
    let_input_settle();
    move_mouse_to(p.x, p.y);
    return wait_until([] { return pointer_shown() != nullptr; }, std::chrono::seconds(2));
}

class Pointer : public testing::Test {
protected:
    void SetUp() override { delete_settings(); }
    void TearDown() override { delete_settings(); }
};

TEST_F(Pointer, ShowsOverTheWholeSettingsDialog) {
    HostWindows host;
    const std::wstring owned = L"/c:" + handle_text(host.display_properties());
    for (const std::wstring& arguments : {std::wstring(L""), std::wstring(L"/c"), owned}) {
        SCOPED_TRACE(testing::Message() << "arguments \"" << arguments.c_str() << "\"");
        SaverProcess saver(arguments);
        const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
        ASSERT_TRUE(dialog.has_value());
        ASSERT_TRUE(wait_until_in_front(dialog->form));
        struct Place {
            const char* what;
            POINT at;
        };
        RECT client;
        GetClientRect(dialog->form, &client);
        POINT panel_corner{client.right - 4, client.bottom - 4};  // the panel's own face
        ClientToScreen(dialog->form, &panel_corner);
        for (const Place& place : {Place{"interval field", centre_of(dialog->interval_field)},
                                   Place{"scale field", centre_of(dialog->scale_field)},
                                   Place{"interval arrows", centre_of(dialog->interval_arrows)},
                                   Place{"Fit to Screen", centre_of(dialog->fit_to_screen)},
                                   Place{"Done", centre_of(dialog->done)},
                                   Place{"the panel", panel_corner}}) {
            SCOPED_TRACE(place.what);
            EXPECT_TRUE(pointer_shows_at(place.at)) << "no pointer over it";
        }
        PostMessageW(dialog->form, WM_CLOSE, 0, 0);
        EXPECT_TRUE(saver.wait_for_exit().has_value());
    }
}

TEST_F(Pointer, NoneOverTheFullScreenSaver) {
    move_mouse_to(screen_width() / 2, screen_height() / 2);
    let_input_settle();
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(wait_until_in_front(form));
    // Small moves, within the five pixels that would end the run.
    move_mouse_to(screen_width() / 2 + 2, screen_height() / 2 + 40);
    let_input_settle();
    move_mouse_to(screen_width() / 2 - 2, screen_height() / 2 - 40);
    let_input_settle();
    EXPECT_TRUE(saver.running());
    EXPECT_EQ(pointer_shown(), nullptr);
}

}  // namespace
}  // namespace quorvane::e2e
