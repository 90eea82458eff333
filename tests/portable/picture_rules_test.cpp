// "This day in an earlier year", as a table of cases.
#include "core/picture_rules.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(PictureRules, ThisDayInAnEarlierYear) {
    struct Case {
        std::optional<CalendarDate> taken;
        CalendarDate today;
        bool this_day;
    };
    const Case cases[] = {
        {CalendarDate{2019, 7, 14}, {2026, 7, 14}, true},
        {CalendarDate{2026, 7, 14}, {2026, 7, 14}, false},   // this year is not an earlier one
        {CalendarDate{2030, 7, 14}, {2026, 7, 14}, false},   // a camera's clock set ahead
        {CalendarDate{2019, 7, 15}, {2026, 7, 14}, false},
        {CalendarDate{2019, 6, 14}, {2026, 7, 14}, false},
        {std::nullopt, {2026, 7, 14}, false},                // no date: never this day
        {CalendarDate{0, 7, 14}, {2026, 7, 14}, false},      // a date without its year
        // The leap day's pictures come on 28 February in a year without one, and on the
        // 29th in a year with one (not also on the 28th).
        {CalendarDate{2020, 2, 29}, {2027, 2, 28}, true},
        {CalendarDate{2020, 2, 29}, {2028, 2, 28}, false},
        {CalendarDate{2020, 2, 29}, {2028, 2, 29}, true},
        {CalendarDate{2020, 2, 29}, {2027, 3, 1}, false},
        {CalendarDate{2021, 2, 28}, {2027, 2, 28}, true},
        {CalendarDate{1996, 2, 29}, {2100, 2, 28}, true},    // 2100 is not a leap year
        {CalendarDate{1996, 2, 29}, {2000, 2, 28}, false},   // 2000 is
    };
    for (const Case& c : cases) {
        const CalendarDate t = c.taken.value_or(CalendarDate{});
        EXPECT_EQ(taken_this_day(c.taken, c.today), c.this_day)
            << t.year << "-" << t.month << "-" << t.day << " on " << c.today.year << "-" << c.today.month << "-"
            << c.today.day;
    }
}

}  // namespace
}  // namespace quorvane
