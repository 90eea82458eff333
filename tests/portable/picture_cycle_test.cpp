#include "core/picture_cycle.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(PictureCycle, CreationPreparesAaThenAb) {
    PictureCycle c;
    c.start();
    EXPECT_EQ(c.resource_name(), "aa");
    EXPECT_EQ(c.SlotNumber, 1);
    EXPECT_EQ(c.TransitionKind, 0);
    c.advance_for_second_picture();
    EXPECT_EQ(c.resource_name(), "ab");
    EXPECT_EQ(c.SlotNumber, 2);
    EXPECT_EQ(c.PictureNumber, 2);
}

TEST(PictureCycle, TicksOverTwoRounds) {
    struct Row { int tick, kind; const char* prepared; int slot; };
    // Rows sit around the wraps: the kind goes from 11 to 1 at tick 12, the picture from "ao" to
    // "aa" at tick 14. Tick 165 is 15 x 11, where both wrap lengths meet.
    const Row rows[] = {{1, 1, "ac", 3},  {2, 2, "ad", 1},  {3, 3, "ae", 2},  {11, 11, "am", 1},
                        {12, 1, "an", 2}, {13, 2, "ao", 3}, {14, 3, "aa", 1}, {15, 4, "ab", 2},
                        {165, 11, "ab", 2}, {166, 1, "ac", 3}};
    PictureCycle c;
    c.start();
    c.advance_for_second_picture();
    int tick = 0;
    for (const Row& row : rows) {
        // The cycle is carried on from row to row, so rows must be in rising tick order.
        while (tick < row.tick) {
            c.tick();
            ++tick;
            EXPECT_EQ(c.FirstLetter, 1);
            EXPECT_EQ(c.PictureNumber, c.SecondLetter);
            EXPECT_GE(c.PictureNumber, 1);
            EXPECT_LE(c.PictureNumber, 15);
        }
        EXPECT_EQ(c.TransitionKind, row.kind) << "tick " << row.tick;
        EXPECT_EQ(c.resource_name(), row.prepared) << "tick " << row.tick;
        EXPECT_EQ(c.SlotNumber, row.slot) << "tick " << row.tick;
    }
}

// The photograph the next tick prepares is known a tick ahead, round the end of the cycle.
TEST(PictureCycle, TheNextTicksPhotographIsKnownAhead) {
    PictureCycle c;
    c.start();
    c.advance_for_second_picture();
    EXPECT_EQ(c.next_resource_name(), "ac");
    for (int i = 0; i < 13; ++i) c.tick();
    ASSERT_EQ(c.resource_name(), "ao");
    EXPECT_EQ(c.next_resource_name(), "aa");
    EXPECT_EQ(c.resource_name(), "ao");  // nothing moved for it
}

// A photograph shown again takes the next transition and leaves the photographs' place
// alone: the tick after it prepares what it would have.
TEST(PictureCycle, AStepThroughThoseShownMovesOnlyTheKind) {
    PictureCycle c;
    c.start();
    c.advance_for_second_picture();
    for (int i = 0; i < 10; ++i) c.tick();  // kind 10, "al" prepared in slot 3
    ASSERT_EQ(c.TransitionKind, 10);
    const std::string prepared = c.resource_name();
    const int32_t slot = c.SlotNumber;
    c.next_transition();
    EXPECT_EQ(c.TransitionKind, 11);
    c.next_transition();
    EXPECT_EQ(c.TransitionKind, 1);  // wraps as a tick does
    EXPECT_EQ(c.resource_name(), prepared);
    EXPECT_EQ(c.SlotNumber, slot);
    c.tick();
    EXPECT_EQ(c.TransitionKind, 2);
    EXPECT_EQ(c.resource_name(), "am");
}

}  // namespace
}  // namespace quorvane
