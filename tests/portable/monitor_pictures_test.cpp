// Which picture goes to which monitor when each shows a photograph of its own: the shapes
// of pictures (close to square within 10 %, after the upright turn) and of monitors, the
// match of the round's pictures to the monitors in the round's order, and the prepared
// pictures of a tick laid on the monitors as they are now.
#include "core/monitor_pictures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/picture_facts.h"

namespace quorvane {
namespace {

TEST(MonitorPictures, ShapesOfPicturesAndMonitors) {
    struct Row {
        PictureSize size;
        Shape picture, monitor;
    };
    const Row rows[] = {
        {{4000, 3000}, Shape::Wide, Shape::Wide},
        {{3000, 4000}, Shape::Tall, Shape::Tall},
        {{1000, 1000}, Shape::Square, Shape::Square},
        // The longer side at most 10 % longer than the shorter: close to square.
        {{1100, 1000}, Shape::Square, Shape::Wide},
        {{1000, 1100}, Shape::Square, Shape::Tall},
        {{1101, 1000}, Shape::Wide, Shape::Wide},
        {{1000, 1101}, Shape::Tall, Shape::Tall},
        {{1280, 1024}, Shape::Wide, Shape::Wide},  // 5:4 is not close to square
        {{1, 1}, Shape::Square, Shape::Square},
        {{11, 10}, Shape::Square, Shape::Wide},
        {{12, 10}, Shape::Wide, Shape::Wide},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.size.width) + "x" + std::to_string(row.size.height));
        EXPECT_EQ(picture_shape(row.size), row.picture);
        EXPECT_EQ(monitor_shape(row.size), row.monitor);
    }
    // A phone's picture stored on its side is tall once turned upright.
    EXPECT_EQ(picture_shape(upright_size({4000, 3000}, 6)), Shape::Tall);
    EXPECT_EQ(picture_shape(upright_size({4000, 3000}, kUpright)), Shape::Wide);
}

TEST(MonitorPictures, WhatSuitsWhat) {
    EXPECT_TRUE(suits(Shape::Wide, Shape::Wide));
    EXPECT_TRUE(suits(Shape::Tall, Shape::Tall));
    EXPECT_FALSE(suits(Shape::Wide, Shape::Tall));
    EXPECT_FALSE(suits(Shape::Tall, Shape::Wide));
    for (Shape s : {Shape::Wide, Shape::Tall, Shape::Square}) {
        EXPECT_TRUE(suits(Shape::Square, s)) << "a picture close to square suits every monitor";
        EXPECT_TRUE(suits(s, Shape::Square)) << "a square monitor takes every picture";
    }
}

Shape shape_of(char letter) {
    return letter == 'W' ? Shape::Wide : letter == 'T' ? Shape::Tall : Shape::Square;
}

// The monitors' shapes and the round's pictures in its order, as letters (W wide, T tall,
// S close to square; a lower-case letter offered without its shape being known); what
// each monitor is given (the picture's place in the offers, '-' for none), before and
// after those without a picture of their shape take what is left.
struct MatchCase {
    const char* what;
    std::string monitors;
    std::string offers;
    std::string given;        // offering stops once every monitor is suited
    std::string after_fill;
};

std::string given_by(const MonitorMatch& match) {
    std::string out;
    for (size_t m = 0; m < match.monitors(); ++m) {
        const std::optional<uint32_t> p = match.picture_for(m);
        out += p ? static_cast<char>('0' + *p) : '-';
    }
    return out;
}

TEST(MonitorPictures, TheRoundsPicturesGoToTheMonitorsTheySuitInTheRoundsOrder) {
    const MatchCase cases[] = {
        {"monitors of both shapes", "WWT", "WTWW", "021", "021"},
        {"the earliest picture of each shape", "WT", "WWST", "02", "02"},
        {"a close-to-square picture moves on for a wide one", "WT", "SW", "10", "10"},
        {"along a chain of monitors", "WWT", "SSW", "210", "210"},
        {"a square monitor takes the first picture", "ST", "WT", "01", "01"},
        {"a round with wide pictures only", "WT", "WWW", "0-", "01"},
        {"a round with tall pictures only", "WWT", "TTT", "--0", "120"},
        {"two tall monitors, one tall picture", "TTW", "TWWW", "0-1", "021"},
        {"fewer pictures than monitors", "WWT", "W", "0--", "0--"},
        {"no pictures left", "WT", "", "--", "--"},
        {"pictures whose shape was not looked for", "WT", "Tw", "-0", "10"},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Shape> monitors;
        for (char m : c.monitors) monitors.push_back(shape_of(m));
        MonitorMatch match(monitors);
        EXPECT_TRUE(match.needs_shapes());
        uint32_t picture = 0;
        for (char offer : c.offers) {
            if (match.complete()) break;
            if (std::islower(static_cast<unsigned char>(offer))) match.offer_unmeasured(picture++);
            else match.offer(picture++, shape_of(offer));
        }
        EXPECT_EQ(given_by(match), c.given);
        match.fill_unsuited();
        EXPECT_EQ(given_by(match), c.after_fill);
    }
}

TEST(MonitorPictures, OneScreenOfEveryShapeNeedsNoShapes) {
    MonitorMatch match({Shape::Square});
    EXPECT_FALSE(match.needs_shapes());
    EXPECT_TRUE(match.offer(7, Shape::Tall));
    EXPECT_TRUE(match.complete());
    EXPECT_EQ(match.picture_for(0), 7u);
}

// The prepared pictures of a tick (the monitor each was prepared for and the picture's
// shape) on the monitors as they are when they are composed.
TEST(MonitorPictures, ATicksPicturesFollowTheMonitorsAsTheyAreNow) {
    const PictureSize wide{1600, 1000}, tall{1000, 1600}, square{1000, 1000};
    const PictureSize first{1024, 768}, second{800, 600}, portrait{600, 800}, none{0, 0};
    struct Case {
        const char* what;
        std::vector<PreparedFor> prepared;
        std::vector<PictureSize> monitors;
        std::vector<size_t> shown;
    };
    const Case cases[] = {
        {"as prepared", {{first, wide}, {second, wide}, {portrait, tall}}, {first, second, portrait}, {0, 1, 2}},
        {"listed in another order", {{first, wide}, {portrait, tall}}, {portrait, first}, {1, 0}},
        {"a monitor gone", {{first, wide}, {second, wide}, {portrait, tall}}, {first, portrait}, {0, 2}},
        {"a monitor rescaled", {{first, wide}, {second, wide}, {portrait, tall}},
         {first, {1280, 1024}, portrait}, {0, 1, 2}},
        {"a monitor turned", {{first, wide}, {second, wide}, {portrait, tall}},
         {first, {600, 800}, {800, 600}}, {0, 2, 1}},
        {"a monitor come since: the picture that suits it once more",
         {{first, wide}, {portrait, square}}, {first, portrait, {768, 1024}}, {0, 1, 1}},
        {"nothing suits the new one: the primary's", {{first, wide}, {second, wide}},
         {first, second, portrait}, {0, 1, 0}},
        {"one picture for every monitor", {{none, wide}}, {first, second, portrait}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pictures_for_monitors(c.prepared, c.monitors), c.shown);
    }
}

}  // namespace
}  // namespace quorvane
