// Every settings value missing or stored with another registry type, at start: the error
// box names it, the window still appears and the show runs, with that setting's default
// and the others as stored. And stored values no dialog would write: the show stays safe.
#include <gtest/gtest.h>

#include "error_box_harness.h"
#include "faults_support.h"

namespace quorvane::e2e {
namespace {

const DamagedValue kCases[] = {
    {L"interval", Damage::Missing, L"Failed to get data for 'interval'"},
    {L"interval", Damage::Binary, L"Invalid data type for 'interval'"},
    {L"interval", Damage::Qword, L"Invalid data type for 'interval'"},
    {L"scale", Damage::Missing, L"Failed to get data for 'scale'"},
    {L"scale", Damage::Text, L"Invalid data type for 'scale'"},
    {L"scale", Damage::ShortDword, L"Invalid data type for 'scale'"},
    {L"enlarge", Damage::Missing, L"Failed to get data for 'enlarge'"},
    {L"enlarge", Damage::Binary, L"Invalid data type for 'enlarge'"},
};

class FaultsStore : public testing::Test {
protected:
    void TearDown() override { delete_settings(); }
};

TEST_F(FaultsStore, EveryValueMissingOrOfAnotherTypeAtStart) {
    for (const DamagedValue& c : kCases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
        store_settings(2);
        store_damaged(c.value, c.damage);
        SaverProcess saver(L"/s");
        ASSERT_TRUE(answer_error_box(saver.id(), c.message));
        ASSERT_NE(saver.wait_for_window(), nullptr);
        // The show runs: the first tick brings "ab" (every stored value here, and every
        // default, places it as 100 %, not enlarged), after 10 s when the interval was
        // lost, after the stored 2 s otherwise.
        const int w = screen_width(), h = screen_height();
        long long differences = -1;
        EXPECT_TRUE(wait_for_frame(compose_expected("aa", w, h), 0, differences))
            << differences << " pixels differ from aa";
        EXPECT_TRUE(wait_for_frame(compose_expected("ab", w, h), 0, differences,
                                   std::chrono::seconds(20)))
            << differences << " pixels differ from ab";
        EXPECT_TRUE(saver.running());
        EXPECT_EQ(find_message_box(saver.id()), nullptr);
    }
}

TEST_F(FaultsStore, ABadValueAtStartAndTheFourthPhotographStillAppears) {
    // The scale stored as text: its default (100 %) is used, the stored interval and
    // "Fit to Screen" too.
    store_settings(2, 60, 1);
    store_damaged(L"scale", Damage::Text);
    SaverProcess saver(L"/s");
    ASSERT_TRUE(answer_error_box(saver.id(), L"Invalid data type for 'scale'"));
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const int w = screen_width(), h = screen_height();
    long long differences = -1;
    const long long sweep_allowance = w * h / 2000;  // tick 3's ragged sweep up
    EXPECT_TRUE(wait_for_frame(compose_expected("ad", w, h, 100, true), sweep_allowance,
                               differences))
        << differences << " pixels differ from ad";
    EXPECT_TRUE(saver.running());
}

TEST_F(FaultsStore, ImpossibleScalesComposeSafely) {
    // The first tick brings "ab" composed with the stored scale: at 0 nothing is placed
    // and the frame is black; at a huge scale the middle of the photograph fills it.
    const int w = screen_width(), h = screen_height();
    for (const DWORD scale : {0u, 100000u, 0x7FFFFFFFu, 0xFFFFFF9Cu /* -100 */}) {
        SCOPED_TRACE(testing::Message() << "scale " << static_cast<int32_t>(scale));
        store_settings(2, scale);
        SaverProcess saver(L"/s");
        ASSERT_NE(saver.wait_for_window(), nullptr);
        const Frame expected = compose_expected("ab", w, h, static_cast<int32_t>(scale));
        long long differences = -1;
        EXPECT_TRUE(wait_for_frame(expected, 0, differences)) << differences << " pixels differ";
        EXPECT_TRUE(saver.running());
        EXPECT_EQ(find_message_box(saver.id()), nullptr);
    }
}

TEST_F(FaultsStore, IntervalTooLongForTheTimerGivesNoEarlyTick) {
    // 4294970 seconds x 1000 would wrap round to 2.7 s in 32 bits: it waits the timer's
    // longest period instead (about 24.8 days), as does 536870912 (which would wrap to
    // 0), and a negative interval gives no tick. The first photograph stays.
    const int w = screen_width(), h = screen_height();
    const Frame aa = compose_expected("aa", w, h);
    for (const DWORD interval : {4294970u, 536870912u, 0xFFFFFFFEu /* -2 */}) {
        SCOPED_TRACE(testing::Message() << "interval " << static_cast<int32_t>(interval));
        store_settings(interval);
        SaverProcess saver(L"/s");
        ASSERT_NE(saver.wait_for_window(), nullptr);
        long long differences = -1;
        ASSERT_TRUE(wait_for_frame(aa, 0, differences)) << differences << " pixels differ";
        Sleep(6000);
        EXPECT_EQ(count_differences(capture_screen(), aa), 0);
        EXPECT_TRUE(saver.running());
    }
}

}  // namespace
}  // namespace quorvane::e2e
