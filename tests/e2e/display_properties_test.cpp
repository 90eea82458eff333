// The settings opened from the display settings (/c) keep the "Display Properties"
// window disabled while they are up and enable it again when they end; opened any other
// way they leave it alone.
#include <gtest/gtest.h>

#include "harness.h"
#include "display_properties_harness.h"

namespace quorvane::e2e {
namespace {

struct SettingsRun {
    const wchar_t* arguments;
    bool disables;
};

TEST(DisplayProperties, SettingsFromTheDisplaySettingsDisableTheirWindowUntilTheyEnd) {
    delete_settings();
    HostWindows host;
    for (const SettingsRun& run : {SettingsRun{L"/c", true}, SettingsRun{L"/C:4242", true},
                                   SettingsRun{L"", false}, SettingsRun{L"/x", false}}) {
        SCOPED_TRACE(testing::Message() << "arguments \"" << run.arguments << "\"");
        SaverProcess saver(run.arguments);
        HWND form = saver.wait_for_window();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(IsWindowEnabled(host.display_properties()) == FALSE, run.disables);
        PostMessageW(form, WM_CLOSE, 0, 0);
        EXPECT_EQ(saver.wait_for_exit(), std::optional<DWORD>(0));
        EXPECT_TRUE(IsWindowEnabled(host.display_properties()));
    }
    delete_settings();
}

TEST(DisplayProperties, SettingsStartedWithTheirPagesWindowUseThatWindow) {
    // Windows 10 and 11 start the dialog as "/c:HWND": that window (whatever its title)
    // is disabled while the dialog runs, the dialog is centred over it, and at the end it
    // is enabled and comes forward. The "Display Properties" window is left alone.
    delete_settings();
    HostWindows host;
    SaverProcess saver(L"/c:" + handle_text(host.settings_page()));
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(IsWindowEnabled(host.settings_page()));
    EXPECT_TRUE(IsWindowEnabled(host.display_properties()));
    RECT dialog, page;
    GetWindowRect(form, &dialog);
    GetWindowRect(host.settings_page(), &page);
    EXPECT_LE(std::abs((dialog.left + dialog.right) - (page.left + page.right)), 2);
    EXPECT_LE(std::abs((dialog.top + dialog.bottom) - (page.top + page.bottom)), 2);

    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(saver.wait_for_exit(), std::optional<DWORD>(0));
    EXPECT_TRUE(IsWindowEnabled(host.settings_page()));
    EXPECT_TRUE(wait_until([&] { return GetForegroundWindow() == host.settings_page(); }))
        << "the settings page did not come forward";
    delete_settings();
}

}  // namespace
}  // namespace quorvane::e2e
