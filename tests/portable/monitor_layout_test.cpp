// Where the full-screen saver puts its windows on a desktop of several monitors, and what
// each monitor's frame and cells are: the primary monitor as on a single screen, every
// other one at its own size, wherever it lies on the virtual screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/exit_rules.h"
#include "saver/monitors/monitor_layout.h"
#include "core/placement.h"
#include "saver/transitions/cell_grid.h"

namespace quorvane {
namespace {

struct LayoutCase {
    const char* what;
    std::vector<ListedMonitor> listed;
    MonitorLayout expected;
};

const LayoutCase kLayouts[] = {
    {"one monitor", {{{0, 0, 1920, 1200}, true}}, {{0, 0, 1920, 1200}, {}}},
    {"two side by side, as Xephyr gives them",
     {{{0, 0, 1024, 768}, true}, {{1024, 0, 800, 600}, false}},
     {{0, 0, 1024, 768}, {{1024, 0, 800, 600}}}},
    {"left of and above the primary, at negative coordinates",
     {{{-1920, 0, 1920, 1080}, false}, {{0, 0, 2560, 1440}, true}, {{0, -1080, 1920, 1080}, false}},
     {{0, 0, 2560, 1440}, {{-1920, 0, 1920, 1080}, {0, -1080, 1920, 1080}}}},
    {"a portrait monitor beside a 4K one",
     {{{0, 0, 3840, 2160}, true}, {{3840, -420, 1080, 1920}, false}},
     {{0, 0, 3840, 2160}, {{3840, -420, 1080, 1920}}}},
    {"no monitor marked primary: the one at the origin",
     {{{1920, 0, 1280, 1024}, false}, {{0, 0, 1920, 1080}, false}},
     {{0, 0, 1920, 1080}, {{1920, 0, 1280, 1024}}}},
    {"a mirrored display and an empty one get no window",
     {{{0, 0, 1920, 1080}, true}, {{0, 0, 1920, 1080}, false}, {{1920, 0, 1600, 900}, false},
      {{1920, 0, 1600, 900}, false}, {{3520, 0, 0, 768}, false}},
     {{0, 0, 1920, 1080}, {{1920, 0, 1600, 900}}}},
    {"nothing listed", {}, {{0, 0, 0, 0}, {}}},
};

TEST(MonitorLayout, PrimaryFirstThenEveryOtherMonitorOnce) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.what);
        const MonitorLayout layout = arrange_monitors(c.listed);
        EXPECT_EQ(layout.primary, c.expected.primary);
        EXPECT_EQ(layout.others, c.expected.others);
    }
}

TEST(MonitorLayout, EachMonitorPlacesThePhotographForItsOwnSize) {
    // A 1920 x 1200 photograph at 100 %: letterboxed on a wide monitor, fitted to the
    // width of a portrait one and centred in its height, exactly filling a 16:10 one.
    struct Row {
        MonitorArea area;
        int32_t width, height, left, top;
    };
    const Row rows[] = {
        {{0, 0, 1024, 768}, 1024, 640, 0, 64},
        {{1024, 0, 800, 600}, 800, 500, 0, 50},
        {{-1080, -300, 1080, 1920}, 1080, 675, 0, 622},  // 622.5 goes to the even 622
        {{0, -1200, 1920, 1200}, 1920, 1200, 0, 0},
        {{2560, 0, 600, 800}, 600, 375, 0, 212},  // 212.5 goes to 212
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.area.width << "x" << row.area.height << " at "
                                        << row.area.left << "," << row.area.top);
        const Placement p = place_picture({1920, 1200, row.area.width, row.area.height, 100, false});
        EXPECT_EQ(p.PlacedWidth, row.width);
        EXPECT_EQ(p.PlacedHeight, row.height);
        EXPECT_EQ(p.PlacedLeft, row.left);
        EXPECT_EQ(p.PlacedTop, row.top);
    }
}

TEST(MonitorLayout, EveryMonitorDissolvesInTheSameOrderWithCellsOfItsOwnSize) {
    CellGrid primary;
    RandomGenerator generator(7);
    primary.MakeArray(1024, 768, generator);
    struct Row {
        int width, height, cell_width, cell_height;
    };
    for (const Row& row : {Row{800, 600, 3, 3}, Row{1080, 1920, 4, 6}, Row{1920, 1200, 6, 4}}) {
        CellGrid other = primary;
        other.size_cells(row.width, row.height);
        EXPECT_EQ(other.CellWidth(), row.cell_width);
        EXPECT_EQ(other.CellHeight(), row.cell_height);
        EXPECT_TRUE(std::equal(other.CellOrder().begin(), other.CellOrder().end(),
                               primary.CellOrder().begin()));
    }
    EXPECT_EQ(primary.CellWidth(), 4);
    EXPECT_EQ(primary.CellHeight(), 3);
}

TEST(MonitorLayout, MouseMovementIsJudgedOnTheVirtualScreen) {
    // The pointer starts on a monitor left of the primary: the reference is its X there.
    const MonitorArea left{-1920, 0, 1920, 1080};
    int32_t start = 0;
    bool taken = false;
    EXPECT_FALSE(mouse_moved_far(start, taken, virtual_x(left, 1900)));
    EXPECT_EQ(start, -20);
    EXPECT_FALSE(mouse_moved_far(start, taken, virtual_x(left, 1905)));
    // The primary monitor's first column lies 20 pixels to the right of the reference.
    EXPECT_TRUE(mouse_moved_far(start, taken, 0));
    // On a monitor right of the primary, client 0 is the virtual X of its left edge.
    EXPECT_EQ(virtual_x({1024, 0, 800, 600}, 0), 1024);
    EXPECT_EQ(virtual_x({1024, 0, 800, 600}, 799), 1823);
}

TEST(MonitorLayout, WindowsOfUnchangedMonitorsStayWhenTheLayoutChanges) {
    const MonitorArea a{1920, 0, 1280, 1024}, b{-1920, 0, 1920, 1080}, c{0, 1200, 1920, 1080};
    struct Row {
        const char* what;
        std::vector<MonitorArea> before, after;
        std::vector<std::optional<std::size_t>> expected;
    };
    const Row rows[] = {
        {"a monitor added", {a}, {a, b}, {0, std::nullopt}},
        {"a monitor removed", {a, b}, {b}, {1}},
        {"a monitor rescaled to another size", {a, b}, {{1920, 0, 1024, 768}, b},
         {std::nullopt, 1}},
        {"all replaced", {a}, {b, c}, {std::nullopt, std::nullopt}},
        {"the same", {a, b, c}, {a, b, c}, {0, 1, 2}},
        {"none left", {a, b}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(match_monitors(row.before, row.after), row.expected);
    }
}

}  // namespace
}  // namespace quorvane
