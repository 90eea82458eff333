/*
 * Runs saves_power over a table of power-line and flag values: a line of 0 or a flag of 1 makes
 * pictures stand still, and an unknown line does not by itself.
 */
#include <gtest/gtest.h>

#include "core/power_saving.h"

namespace quorvane {
namespace {

TEST(PowerSaving, PicturesStandStillOnBatteryOrWithTheBatterySaverOn) {
    struct Case {
        const char* what;
        uint8_t line, flag;
        bool still;
    };
    const Case cases[] = {
        {"mains, no battery (a desktop)", 1, 128, false},
        {"mains, battery charging", 1, 0, false},
        {"on battery", 0, 0, true},
        {"on battery, no battery flag", 0, 128, true},
        {"mains with the battery saver on", 1, 1, true},
        {"line unknown", 255, 0, false},
        {"line unknown, battery saver on", 255, 1, true},
    };
    for (const Case& c : cases) EXPECT_EQ(saves_power(c.line, c.flag), c.still) << c.what;
}

}  // namespace
}  // namespace quorvane
