// The running saver ends on a typed character, a click or a horizontal mouse movement of
// more than 5 pixels from the first position it saw; other keys and vertical movement
// leave it running. While it runs the cursor is hidden and the system knows that a saver
// runs; at the end it does not.
#include <gtest/gtest.h>

#include "harness.h"
#include "password_libraries_harness.h"
#include "user_input_harness.h"

namespace quorvane::e2e {
namespace {

// Input that should change nothing has had its time when the saver is still running
// after this; a wrong answer here can only let a fault pass, never fail a sound saver.
bool still_running_after_input(const SaverProcess& saver) {
    return !saver.wait_for_exit(std::chrono::milliseconds(750)).has_value();
}

// The system's flag that a screen saver runs, as a program started now reads it (a
// process may keep the answer it got first). The system may take a moment to learn of a
// change from a program that has just ended.
bool screen_saver_running_flag_becomes(bool expected) {
    return wait_until([expected] {
        SaverProcess probe(L"", driver_folder() + L"saver_running_probe.exe");
        const std::optional<DWORD> answer = probe.wait_for_exit();
        return answer && *answer == (expected ? 1u : 0u);
    });
}

class ExitOnActivity : public testing::Test {
protected:
    void SetUp() override {
        delete_settings();
        // The reference is the first position the saver sees: put the mouse somewhere
        // in the middle before it starts.
        start_ = {screen_width() / 2, screen_height() / 2};
        move_mouse_to(start_.x, start_.y);
        saver_.emplace(L"/s");
        HWND form = saver_->wait_for_window();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(wait_until_in_front(form));
        // A vertical movement: either the saver took its reference when its window came
        // up under the mouse, or it takes it now, at the same X.
        move_mouse_to(start_.x, start_.y + 40);
        ASSERT_TRUE(still_running_after_input(*saver_));
    }
    void TearDown() override {
        saver_.reset();
        delete_settings();
    }

    struct { int x, y; } start_{};
    std::optional<SaverProcess> saver_;
};

TEST_F(ExitOnActivity, MouseWithinFivePixelsToEitherSideKeepsItRunning) {
    for (const int dx : {5, -5, 0, 4, -3}) {
        move_mouse_to(start_.x + dx, start_.y + 90 + dx);
        EXPECT_EQ(cursor_position().x, start_.x + dx);
        EXPECT_TRUE(still_running_after_input(*saver_)) << "moved " << dx << " pixels";
    }
}

TEST_F(ExitOnActivity, VerticalMovementOfAnyDistanceKeepsItRunning) {
    for (const int y : {0, screen_height() - 1, start_.y}) {
        move_mouse_to(start_.x, y);
        EXPECT_TRUE(still_running_after_input(*saver_)) << "moved to y " << y;
    }
}

TEST_F(ExitOnActivity, SixPixelsToTheRightEndIt) {
    move_mouse_to(start_.x + 5, start_.y);
    ASSERT_TRUE(still_running_after_input(*saver_));
    move_mouse_to(start_.x + 6, start_.y);
    EXPECT_TRUE(saver_->wait_for_exit().has_value());
}

TEST_F(ExitOnActivity, SixPixelsToTheLeftEndIt) {
    move_mouse_to(start_.x - 6, start_.y + 10);
    EXPECT_TRUE(saver_->wait_for_exit().has_value());
}

TEST_F(ExitOnActivity, KeysThatTypeNothingKeepItRunning) {
    for (const WORD key : std::initializer_list<WORD>{VK_SHIFT, VK_LEFT, VK_DOWN, VK_F5, VK_CONTROL}) {
        press_key(key);
        EXPECT_TRUE(still_running_after_input(*saver_)) << "virtual key " << key;
    }
}

TEST_F(ExitOnActivity, TypedCharactersEndIt) {
    for (const WORD key : std::initializer_list<WORD>{'A', '7', VK_SPACE}) {
        SCOPED_TRACE(testing::Message() << "virtual key " << key);
        if (!saver_) {
            saver_.emplace(L"/s");
            HWND form = saver_->wait_for_window();
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(wait_until_in_front(form));
        }
        press_key(key);
        EXPECT_TRUE(saver_->wait_for_exit().has_value());
        saver_.reset();
    }
}

TEST_F(ExitOnActivity, AClickEndsIt) {
    click_where_the_mouse_is();
    EXPECT_TRUE(saver_->wait_for_exit().has_value());
}

TEST_F(ExitOnActivity, CursorHiddenAndSaverFlagSetWhileRunningBothUndoneAtTheEnd) {
    EXPECT_FALSE(cursor_showing());
    EXPECT_TRUE(screen_saver_running_flag_becomes(true));
    press_key('Q');
    ASSERT_TRUE(saver_->wait_for_exit().has_value());
    EXPECT_TRUE(screen_saver_running_flag_becomes(false));
}

}  // namespace
}  // namespace quorvane::e2e
