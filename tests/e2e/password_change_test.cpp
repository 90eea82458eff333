// Changing the password (/a): with a usable window handle the system's change-password
// dialog runs for the screen saver with that parent, and then the program ends; without
// one nothing happens and the program keeps running.
#include <gtest/gtest.h>

#include "harness.h"
#include "display_properties_harness.h"
#include "password_libraries_harness.h"

namespace quorvane::e2e {
namespace {

class PasswordChange : public testing::Test {
protected:
    void SetUp() override {
        delete_settings();
        ASSERT_TRUE(change_.installed());
    }
    void TearDown() override { delete_settings(); }

    PasswordChangeDouble change_;
};

TEST_F(PasswordChange, WithAWindowTheDialogRunsForTheSaverAndTheProgramEnds) {
    HostWindows host;
    for (HWND parent : {host.display_properties(), HWND{}}) {
        SCOPED_TRACE(testing::Message() << "parent " << parent);
        const int before = change_.calls();
        SaverProcess saver(L"/a " + handle_text(parent));
        EXPECT_EQ(saver.wait_for_exit(), std::optional<DWORD>(0));
        EXPECT_EQ(change_.calls(), before + 1);
        EXPECT_EQ(change_.provider(), "SCRSAVE");
        EXPECT_EQ(change_.parent(), parent);
        EXPECT_EQ(change_.flags(), 0u);
        EXPECT_EQ(change_.info(), 0u);
    }
}

TEST_F(PasswordChange, WithoutAUsableHandleNothingHappensAndItKeepsRunning) {
    for (const wchar_t* arguments : {L"/a", L"/a abc", L"/A -1"}) {
        SCOPED_TRACE(testing::Message() << "arguments \"" << arguments << "\"");
        SaverProcess saver(arguments);
        ASSERT_NE(saver.wait_for_window(), nullptr);
        EXPECT_FALSE(saver.wait_for_exit(std::chrono::milliseconds(1500)).has_value());
        EXPECT_EQ(change_.calls(), 0);
    }
}

}  // namespace
}  // namespace quorvane::e2e
