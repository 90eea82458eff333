// The minimum rating: its choices in words, and which pictures each lets through.
#include "core/rating_choice.h"

#include <gtest/gtest.h>

#include "core/picture_metadata.h"

namespace quorvane {
namespace {

TEST(RatingChoice, OneChoiceForEachNumberOfStars) {
    // The position in the list is the number of stars, so the order matters as much as the words.
    EXPECT_EQ(rating_choices(),
              (std::vector<std::string>{"0 stars", "1 star", "2 stars", "3 stars", "4 stars", "5 stars"}));
}

TEST(RatingChoice, UnratedIsNoStarsRejectedIsBelowOne) {
    struct Case {
        std::optional<int> rating;
        int minimum;
        bool shown;
    };
    // A minimum of 0 lets even rejected pictures through; from 1 up, unrated and rejected ones
    // both fail, as a rating of 0 does.
    const Case cases[] = {
        {std::nullopt, 0, true}, {kRejected, 0, true}, {5, 0, true},
        {std::nullopt, 1, false}, {kRejected, 1, false}, {0, 1, false}, {1, 1, true},
        {3, 4, false}, {4, 4, true}, {5, 4, true},
        {4, 5, false}, {5, 5, true}, {std::nullopt, 5, false},
    };
    for (const Case& c : cases) {
        // An unrated picture has no number to print, so 99 marks it in the failure message.
        SCOPED_TRACE(testing::Message() << "rating " << (c.rating ? *c.rating : 99) << ", minimum " << c.minimum);
        EXPECT_EQ(meets_minimum_rating(c.rating, c.minimum), c.shown);
    }
}

}  // namespace
}  // namespace quorvane
