// The settings table: names, defaults and ranges as the store and the dialog use them,
// and how a stored value becomes a setting in memory.
#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane {
namespace {

TEST(Settings, TableOfNamesDefaultsAndRanges) {
    struct Row {
        const Setting& setting;
        std::string_view name;
        int32_t default_value, lowest, highest;
    };
    // The expected values are written out instead of read from the table, so a changed name,
    // default or range in the core fails here.
    const Row rows[] = {
        {kInterval, "interval", 10, 2, 100},
        {kScale, "scale", 100, 50, 100},
        {kEnlarge, "enlarge", 0, 0, 1},
        {kOwnPhotos, "ownphotos", 0, 0, 1},
        {kEachMonitor, "eachmonitor", 0, 0, 1},
        {kPanZoom, "panzoom", 0, 0, 1},
        {kMinRating, "minrating", 0, 0, 5},
        {kThisDay, "thisday", 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.setting.name, row.name);
        EXPECT_EQ(row.setting.default_value, row.default_value);
        EXPECT_EQ(row.setting.lowest, row.lowest);
        EXPECT_EQ(row.setting.highest, row.highest);
    }
    EXPECT_EQ(kSettingsKey, "Software\\Quorvane");
}

TEST(Settings, EveryOrderNamesEachSettingOnce) {
    // Going through kSettings itself as well catches an entry listed twice in it; a count of 0
    // would mean a setting left out of an order.
    for (const SettingOrder& order : {kSettings, kStartupReadOrder, kDialogReadOrder}) {
        for (const Setting* setting : kSettings)
            EXPECT_EQ(std::count(order.begin(), order.end(), setting), 1) << setting->name;
    }
    EXPECT_EQ(kStartupReadOrder.front(), &kInterval);
    EXPECT_EQ(kDialogReadOrder.front(), &kScale);
}

TEST(Settings, StartAtZeroAndTakeStoredValues) {
    // A fresh object holds zeros, not the table's defaults: interval is 0 here, while
    // default_settings() gives 10.
    Settings settings;
    EXPECT_EQ(settings.interval, 0);
    EXPECT_EQ(settings.scale, 0);
    EXPECT_FALSE(settings.enlarge);

    // The table's range for the interval is 2 to 100, so -7 shows that take() leaves range checks
    // to its caller; in_range is a separate call.
    settings.take(kInterval, -7);  // no range check: whatever is stored is used
    settings.take(kScale, 100000);
    settings.take(kEnlarge, 5);    // any value but 0 is on
    EXPECT_EQ(settings.interval, -7);
    EXPECT_EQ(settings.scale, 100000);
    EXPECT_TRUE(settings.enlarge);
    // The 5 taken above is not kept: a toggle remembers only on or off, so it reads back as 1.
    EXPECT_EQ(settings.stored_value(kEnlarge), 1);  // stored as 1 or 0
    settings.take(kEnlarge, 0);
    EXPECT_EQ(settings.stored_value(kEnlarge), 0);
    EXPECT_EQ(settings.stored_value(kInterval), -7);
}

TEST(Settings, DefaultsFromTheTable) {
    const Settings defaults = default_settings();
    EXPECT_EQ(defaults.interval, 10);
    EXPECT_EQ(defaults.scale, 100);
    EXPECT_FALSE(defaults.enlarge);
    EXPECT_FALSE(defaults.ownphotos);
    EXPECT_FALSE(defaults.eachmonitor) << "one picture for every monitor unless asked";
    EXPECT_FALSE(defaults.panzoom) << "pictures stand still unless asked";
    EXPECT_TRUE(defaults.folders.empty());
    EXPECT_EQ(defaults.minrating, 0) << "every picture, whatever its rating";
    EXPECT_FALSE(defaults.thisday);
    Settings taken;
    for (const Setting* toggle : {&kEachMonitor, &kPanZoom, &kThisDay}) {
        SCOPED_TRACE(toggle->name);
        // Taking 7 and then 0 proves that each toggle is both set and cleared, and that take() and
        // stored_value() agree on the field behind it.
        taken.take(*toggle, 7);
        EXPECT_EQ(taken.stored_value(*toggle), 1);
        taken.take(*toggle, 0);
        EXPECT_EQ(taken.stored_value(*toggle), 0);
    }
    // Unlike a toggle, the rating keeps its number: 4 comes back as 4, not as 1.
    taken.take(kMinRating, 4);
    EXPECT_EQ(taken.minrating, 4);
    EXPECT_EQ(taken.stored_value(kMinRating), 4);
}

TEST(Settings, TheFirstOfTheFoldersIsTheFolderOfOlderVersions) {
    Settings settings;
    // set_folders fills both the list and the single folder, which follows the first entry.
    settings.set_folders({"C:\\Photos", "D:\\Scans"});
    EXPECT_EQ(settings.folder, "C:\\Photos");
    EXPECT_EQ(settings.folders.size(), 2u);
    // The list is emptied after being filled, because a fresh object's folder could be empty
    // without set_folders clearing anything.
    settings.set_folders({});
    EXPECT_EQ(settings.folder, "") << "no folder left behind once the list is empty";
    EXPECT_TRUE(settings.folders.empty());
}

TEST(Settings, ARatingIsInRangeFromNoStarsToFive) {
    // -1 and 6 are the nearest values outside the range, and 0 and 5 below are its ends, which
    // count as inside.
    for (const int32_t stored : {-1, 6, 100, INT32_MIN}) EXPECT_FALSE(in_range(kMinRating, stored)) << stored;
    for (const int32_t stored : {0, 1, 4, 5}) EXPECT_TRUE(in_range(kMinRating, stored)) << stored;
}

}  // namespace
}  // namespace quorvane
