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

}  // namespace
}  // namespace quorvane::e2e
