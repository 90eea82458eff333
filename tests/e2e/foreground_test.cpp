// Another program taking the foreground while the full-screen saver runs ends the run
// through the same close query as user activity (the password check, if one is
// required); the settings dialog and the preview stay.
#include <gtest/gtest.h>

#include <memory>

#include "display_properties_harness.h"
#include "harness.h"
#include "password_libraries_harness.h"
#include "settings_dialog_harness.h"
#include "user_input_harness.h"

namespace quorvane::e2e {
namespace {

// Pointers do not convert to BYTE, so the braces pick the iterator-pair constructor and the result
// is the value's four bytes in memory order: 1 becomes 01 00 00 00.
std::vector<BYTE> dword_bytes(DWORD value) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    return {bytes, bytes + sizeof(value)};
}

// The settings key is removed on both sides of a test: no values are left over from an earlier
// run, and none remain for the next.
class Foreground : public testing::Test {
protected:
    void SetUp() override { delete_settings(); }
    void TearDown() override { delete_settings(); }
};

// Another program shows a window and brings it to the front for a while.
std::unique_ptr<SaverProcess> another_program_in_front() {
    // The caller has to hold the result while the other program is needed, because its destructor
    // closes that program.
    return std::make_unique<SaverProcess>(L"2000", driver_folder() + L"foreground_taker.exe");
}

TEST_F(Foreground, AnotherProgramInFrontEndsTheFullScreenRun) {
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    // The form must hold the foreground first, or there would be nothing for the other program to
    // take.
    ASSERT_TRUE(wait_until_in_front(form));
    const auto other = another_program_in_front();
    EXPECT_TRUE(saver.wait_for_exit(std::chrono::seconds(5)).has_value());
}

TEST_F(Foreground, ARefusedPasswordKeepsTheRunGoing) {
    UsePasswordSetting setting(REG_DWORD, dword_bytes(1));
    PasswordCheckDouble check;
    ASSERT_TRUE(check.installed());
    check.set_answer(false);
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(wait_until_in_front(form));
    const auto other = another_program_in_front();
    EXPECT_TRUE(wait_until([&] { return check.calls() > 0; })) << "the password was not asked for";
    // Checked only after the password was asked for; before that, a saver that had not yet noticed
    // the other program would pass too.
    EXPECT_FALSE(saver.wait_for_exit(std::chrono::milliseconds(750)).has_value());
    // The saver is destroyed before the double, so its closing request still meets this answer and
    // can be granted.
    check.set_answer(true);
}

TEST_F(Foreground, TheSettingsDialogAndThePreviewStay) {
    HostWindows host;
    for (const std::wstring& arguments :
         {std::wstring(L"/c"), std::wstring(L""), L"/p " + handle_text(host.preview())}) {
        SCOPED_TRACE(testing::Message() << "arguments \"" << arguments.c_str() << "\"");
        SaverProcess saver(arguments);
        HWND form = nullptr;
        if (arguments.rfind(L"/p", 0) == 0) {
            ASSERT_TRUE(wait_until([&] {
                // The preview's form is a child of the host's window, and wait_for_window searches
                // top-level windows only.
                return (form = FindWindowExW(host.preview(), nullptr, L"QuorvaneForm", nullptr)) &&
                       IsWindowVisible(form);
            }));
        } else {
            form = saver.wait_for_window();
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(wait_until_in_front(form));
        }
        const auto other = another_program_in_front();
        ASSERT_TRUE(wait_until([] {
            HWND front = GetForegroundWindow();
            wchar_t name[64] = {};
            GetClassNameW(front, name, 64);
            return wcscmp(name, L"QuorvaneTestForegroundTaker") == 0;
        })) << "the other program did not come to the front";
        // This proves something only once the other program is known to be in front.
        EXPECT_FALSE(saver.wait_for_exit(std::chrono::milliseconds(1000)).has_value());
        PostMessageW(form, WM_CLOSE, 0, 0);
        EXPECT_TRUE(saver.wait_for_exit().has_value());
    }
}

}  // namespace
}  // namespace quorvane::e2e
