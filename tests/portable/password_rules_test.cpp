// The password check before the saver closes: which settings ask, what a refusal and a
// missing system check mean, and how the cursor is counted through it all.
#include "core/password_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// The system as the check meets it, with the cursor's display count kept as the system
// keeps it: shown while 0 or more.
class FakeSystem : public PasswordServices {
public:
    FakeSystem(UsePasswordFlag flag, std::optional<bool> answer) : flag_(flag), answer_(answer) {}

    void show_cursor(bool show) override {
        // Steps the count instead of setting a flag, so a show without its matching hide leaves it
        // off by one and the tests can see it.
        cursor_count += show ? 1 : -1;
        log += show ? "show " : "hide ";
    }
    UsePasswordFlag read_use_password() override {
        log += "read ";
        return flag_;
    }
    std::optional<bool> ask_for_password() override {
        // Records the count at the moment of asking, which tells a cursor shown before the prompt
        // from one shown only afterwards: from -1, one show gives "ask(cursor 0)".
        log += "ask(cursor " + std::to_string(cursor_count) + ") ";
        return answer_;
    }

    int cursor_count = -1;  // hidden by the running saver
    std::string log;

private:
    UsePasswordFlag flag_;
    // An empty answer stands for a system without a check, which is a different case from false, a
    // refusal.
    std::optional<bool> answer_;
};

struct VerifyCase {
    const char* what;
    UsePasswordFlag flag;
    std::optional<bool> answer;  // nothing: the system has no check
    bool may_close;
    // The exact calls in order, each followed by a space; without "ask" in it, no password was
    // asked for.
    const char* log;
};

TEST(VerifyPassword, RunningSaverAsksOnlyWhenRequiredAndNeverUnlocksOnAFailure) {
    using F = UsePasswordFlag;
    // The first three cases hold a refusing answer and still may close, so the answer cannot have
    // been consulted there.
    const VerifyCase cases[] = {
        {"no key", F::KeyMissing, false, true, "show read "},
        {"no value", F::ValueMissing, false, true, "show read "},
        {"value 0", F::Zero, false, true, "show read "},
        {"required, accepted", F::NonZero, true, true, "show read ask(cursor 0) "},
        {"required, refused", F::NonZero, false, false, "show read ask(cursor 0) hide "},
        {"unreadable counts as required: refused", F::NotAnInteger, false, false,
         "show read ask(cursor 0) hide "},
        {"unreadable counts as required: accepted", F::NotAnInteger, true, true,
         "show read ask(cursor 0) "},
        {"required, the system has no check", F::NonZero, std::nullopt, true,
         "show read ask(cursor 0) "},
    };
    for (const VerifyCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSystem system(c.flag, c.answer);
        EXPECT_EQ(verify_password(RunMode::FullScreen, true, system), c.may_close);
        EXPECT_EQ(system.log, c.log);
        // Granted: the cursor shows; refused: hidden as before.
        EXPECT_EQ(system.cursor_count, c.may_close ? 0 : -1);
    }
}

// The flag requires a password and the answer refuses, so a grant here can only come from the
// mode. The log holds the show alone: nothing is read, asked or hidden again.
TEST(VerifyPassword, OtherModesGrantWithoutReadingButStillShowTheCursor) {
    for (const RunMode mode :
         {RunMode::Settings, RunMode::Preview, RunMode::PasswordChange, RunMode::Other}) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode));
        FakeSystem system(UsePasswordFlag::NonZero, false);
        EXPECT_TRUE(verify_password(mode, true, system));
        EXPECT_EQ(system.log, "show ");
    }
}

// With false as the second argument neither show nor hide is called, even on a refusal, so the
// count is still -1 when the password is asked for.
TEST(VerifyPassword, WithoutMouseHidingTheCursorIsLeftAlone) {
    FakeSystem refused(UsePasswordFlag::NonZero, false);
    EXPECT_FALSE(verify_password(RunMode::FullScreen, false, refused));
    EXPECT_EQ(refused.log, "read ask(cursor -1) ");

    FakeSystem other_mode(UsePasswordFlag::NonZero, false);
    EXPECT_TRUE(verify_password(RunMode::Settings, false, other_mode));
    EXPECT_EQ(other_mode.log, "");
}

TEST(VerifyPassword, EveryRequestAsksAgainAndTheCountStaysBalanced) {
    FakeSystem system(UsePasswordFlag::NonZero, false);
    // One system serves all three requests, so the count carries over: -1, 0 while asking, -1
    // again. A missed hide would make the second request log "ask(cursor 1)".
    for (int request = 0; request < 3; ++request) EXPECT_FALSE(verify_password(RunMode::FullScreen, true, system));
    EXPECT_EQ(system.cursor_count, -1);
    EXPECT_EQ(system.log,
              "show read ask(cursor 0) hide show read ask(cursor 0) hide show read ask(cursor 0) hide ");
}

// A value that is present but not an integer falls on the strict side, so an unreadable setting
// does not open the saver without asking.
TEST(PasswordRequired, OnlyAbsentOrZeroMeansNoPassword) {
    EXPECT_FALSE(password_required(UsePasswordFlag::KeyMissing));
    EXPECT_FALSE(password_required(UsePasswordFlag::ValueMissing));
    EXPECT_FALSE(password_required(UsePasswordFlag::Zero));
    EXPECT_TRUE(password_required(UsePasswordFlag::NonZero));
    EXPECT_TRUE(password_required(UsePasswordFlag::NotAnInteger));
}

}  // namespace
}  // namespace quorvane
