// Before the running saver ends, the system checks the password when the user's settings
// require one: a refusal keeps it running with the cursor hidden and the next movement
// asks again; a setting that cannot be read as a number counts as "required"; a system
// without the check lets it end.
#include <gtest/gtest.h>

#include "harness.h"
#include "password_libraries_harness.h"
#include "user_input_harness.h"

namespace quorvane::e2e {
namespace {

std::vector<BYTE> dword_bytes(DWORD value) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    return {bytes, bytes + sizeof(value)};
}

std::vector<BYTE> text_bytes(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {bytes, bytes + (text.size() + 1) * sizeof(wchar_t)};
}

enum class Library { Double, WithoutEntryPoint, None };

struct CheckCase {
    const char* what;
    DWORD type;  // REG_NONE: the value is absent
    std::vector<BYTE> data;
    Library library;
    bool accept;
    bool asks;
    bool ends;
};

const CheckCase kCases[] = {
    {"setting absent", REG_NONE, {}, Library::Double, false, false, true},
    {"setting 0", REG_DWORD, dword_bytes(0), Library::Double, false, false, true},
    {"required, refused", REG_DWORD, dword_bytes(1), Library::Double, false, true, false},
    {"required, accepted", REG_DWORD, dword_bytes(1), Library::Double, true, true, true},
    {"any non-zero value requires it", REG_DWORD, dword_bytes(0x80000000u), Library::Double,
     false, true, false},
    {"text instead of a number, even \"0\"", REG_SZ, text_bytes(L"0"), Library::Double, false,
     true, false},
    {"binary instead of a number", REG_BINARY, {0, 0, 0, 0}, Library::Double, false, true,
     false},
    {"required, system without the library", REG_DWORD, dword_bytes(1), Library::None, false,
     false, true},
    {"required, library without the entry point", REG_DWORD, dword_bytes(1),
     Library::WithoutEntryPoint, false, false, true},
};

TEST(PasswordCheck, TypedKeyEndsTheSaverOnlyAsTheSettingAndTheSystemAllow) {
    delete_settings();
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.what);
        UsePasswordSetting setting(c.type, c.data);
        std::optional<PasswordCheckDouble> check;
        if (c.library != Library::None) {
            check.emplace(c.library == Library::Double);
            ASSERT_TRUE(check->installed());
            check->set_answer(c.accept);
        }
        SaverProcess saver(L"/s");
        HWND form = saver.wait_for_window();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(wait_until_in_front(form));
        press_key('X');
        if (c.ends) {
            EXPECT_TRUE(saver.wait_for_exit().has_value());
        } else {
            EXPECT_TRUE(wait_until([&] { return check->calls() > 0; }));
            EXPECT_FALSE(saver.wait_for_exit(std::chrono::milliseconds(750)).has_value())
                << "a refused password keeps the saver running";
            EXPECT_TRUE(IsWindowVisible(form));
        }
        if (check && c.library == Library::Double) {
            EXPECT_EQ(check->calls() > 0, c.asks);
            if (c.asks) {
                EXPECT_EQ(check->parent(), form) << "the dialog's parent is the saver";
            }
            check->set_answer(true);  // lets the saver go at the end of the case
        }
    }
}

TEST(PasswordCheck, RefusalHidesTheCursorAgainAndTheNextMovementAsksAgain) {
    delete_settings();
    UsePasswordSetting setting(REG_DWORD, dword_bytes(1));
    PasswordCheckDouble check;
    ASSERT_TRUE(check.installed());
    const int x = screen_width() / 2, y = screen_height() / 2;
    move_mouse_to(x, y);
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(wait_until_in_front(form));
    EXPECT_FALSE(cursor_showing());
    move_mouse_to(x, y + 30);  // the reference, if the saver has none yet
    let_input_settle();

    move_mouse_to(x + 20, y + 30);
    ASSERT_TRUE(wait_until([&] { return check.calls() >= 1; }));
    EXPECT_GE(check.cursor_count(), 0) << "the cursor shows while the password is asked";
    EXPECT_EQ(check.parent(), form);
    EXPECT_TRUE(wait_until([] { return !cursor_showing(); })) << "hidden again after the refusal";
    EXPECT_TRUE(saver.running());

    // The reference stays where it was: the next movement out there asks at once.
    const int asked = check.calls();
    move_mouse_to(x + 25, y + 60);
    EXPECT_TRUE(wait_until([&] { return check.calls() > asked; }));
    EXPECT_TRUE(wait_until([] { return !cursor_showing(); }));
    EXPECT_TRUE(saver.running());

    // A request to close from outside, to the form or to the program's window, asks too.
    for (HWND target : {form, FindWindowW(nullptr, L"Screensaver")}) {
        ASSERT_NE(target, nullptr);
        const int before = check.calls();
        PostMessageW(target, WM_CLOSE, 0, 0);
        EXPECT_TRUE(wait_until([&] { return check.calls() > before; }));
        EXPECT_TRUE(saver.running());
    }

    check.set_answer(true);
    move_mouse_to(x - 20, y);
    EXPECT_TRUE(saver.wait_for_exit().has_value());
}

}  // namespace
}  // namespace quorvane::e2e
