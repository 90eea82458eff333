// Every settings value missing or stored with another registry type, in the settings
// dialog: the start-up read reports it, then the panel's own read when it is entered;
// the dialog still works with the texts its fields had, and "Done" writes all three
// values, which repairs the key.
#include <gtest/gtest.h>

#include "error_box_harness.h"
#include "faults_support.h"
#include "settings_dialog_harness.h"

namespace quorvane::e2e {
namespace {

const DamagedValue kCases[] = {
    {L"interval", Damage::Missing, L"Failed to get data for 'interval'"},
    {L"interval", Damage::Text, L"Invalid data type for 'interval'"},
    {L"scale", Damage::Binary, L"Invalid data type for 'scale'"},
    {L"enlarge", Damage::Missing, L"Failed to get data for 'enlarge'"},
    {L"enlarge", Damage::Qword, L"Invalid data type for 'enlarge'"},
};

class FaultsDialog : public testing::Test {
protected:
    void TearDown() override { delete_settings(); }
};

TEST_F(FaultsDialog, EveryValueMissingOrOfAnotherTypeIsReportedAndRepairedByDone) {
    for (const DamagedValue& c : kCases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
        store_settings(7, 60, 1);
        store_damaged(c.value, c.damage);
        SaverProcess saver(L"/c");
        for (int read = 1; read <= 2; ++read) {
            SCOPED_TRACE(testing::Message() << "read " << read);
            ASSERT_TRUE(answer_error_box(saver.id(), c.message));
        }
        const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
        ASSERT_TRUE(dialog.has_value()) << "the settings dialog did not appear";
        // The read stopped before the fields were filled: they show what they held.
        EXPECT_EQ(text_of(dialog->interval_field), L"10");
        EXPECT_EQ(text_of(dialog->scale_field), L"100");
        EXPECT_FALSE(is_checked(dialog->fit_to_screen));
        click(dialog->done);
        EXPECT_TRUE(saver.wait_for_exit().has_value()) << "the program did not end after Done";
        EXPECT_EQ(read_setting(L"interval"), 10u);
        EXPECT_EQ(read_setting(L"scale"), 100u);
        EXPECT_EQ(read_setting(L"enlarge"), 0u);
    }
}

}  // namespace
}  // namespace quorvane::e2e
