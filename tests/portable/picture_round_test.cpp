// The round as a plain object, fed what a walk finds (with what the index knew) and asked
// what comes: the least rating, this day first, the turns an earlier run took, failures.
#include "core/picture_round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace quorvane {
namespace {

// 2027 has no 29 February, so the cases below can check that a picture taken on a leap day counts
// as of this day on the 28th.
constexpr CalendarDate kToday{2027, 2, 28};

// A note made here has facts even when the rating is left empty, unlike the empty note `{}` of a
// picture whose facts were not read. The size is the same for all, as only rating and date matter
// to the tests that use it.
PictureNote rated(std::optional<int> rating, std::optional<CalendarDate> taken = std::nullopt) {
    PictureNote note;
    note.facts = PictureFacts{{40, 30}, {rating, taken}};
    return note;
}

// Every picture the round hands out, in order, until it has none left.
std::vector<std::string> all_to_come(PictureRound& round) {
    std::vector<std::string> shown;
    for (;;) {
        // Asked anew on each pass and kept in a vector of its own, so that `next.front()` stays
        // the same picture through the calls below while the round moves on. The loop ends only
        // because `take` removes the picture from what is to come.
        const std::vector<uint32_t> next = round.to_come();
        if (next.empty()) return shown;
        round.take(next.front());
        // Taking a picture hands it out, and this tells the round that it was on the screen. The
        // test of a second round on the same day builds on turns played through here.
        round.shown(next.front());
        shown.push_back(round.path(next.front()));
    }
}

struct Found {
    std::string path;
    PictureNote note;
};

TEST(PictureRound, WhatComesAndInWhatOrder) {
    struct Case {
        const char* what;
        RoundRules rules;
        std::vector<Found> found;
        std::set<std::string> comes;       // every picture that comes this round
        // Left empty where the order is not checked: the comparison at the end of the loop then
        // sets nothing against nothing and holds for any order.
        std::set<std::string> first;       // those that come before the rest
    };
    const CalendarDate leap_day{2020, 2, 29};
    // The day after the leap day, to show that 29 February is not moved on to 1 March.
    const CalendarDate other_day{2020, 3, 1};
    PictureNote shown_before = rated(5);
    shown_before.shown_in_round = true;
    // Only the day it was last shown is set, not its turn in the round, so the picture loses its
    // place at the front but still comes.
    PictureNote this_day_shown_today = rated(5, leap_day);
    this_day_shown_today.last_shown = day_number(kToday);
    // The reverse of the note above: its turn in the round is used up, but no day of showing is
    // known, so it comes first all the same.
    PictureNote this_day_shown_in_round = rated(0, CalendarDate{2001, 2, 28});
    this_day_shown_in_round.shown_in_round = true;
    const Case cases[] = {
        {"every picture, facts or not",
         {},
         {{"a", rated(2)}, {"b", {}}, {"c", rated(kRejected)}},
         {"a", "b", "c"},
         {}},
        {"four stars or more: unrated, rejected and unread are left out",
         {4, false},
         {{"a", rated(5)}, {"b", rated(4)}, {"c", rated(3)}, {"d", rated(std::nullopt)}, {"e", rated(kRejected)},
          {"f", {}}},
         {"a", "b"},
         {}},
        {"this day first, the leap day on 28 February of a year without one",
         {0, true},
         {{"a", rated(1, other_day)}, {"b", rated(1, leap_day)}, {"c", rated(1)}, {"d", rated(1, CalendarDate{2011, 2, 28})}},
         {"a", "b", "c", "d"},
         {"b", "d"}},
        {"this day and the rating together",
         {3, true},
         {{"a", rated(2, leap_day)}, {"b", rated(3, leap_day)}, {"c", rated(5)}},
         {"b", "c"},
         {"b"}},
        {"turns taken by an earlier run do not come again",
         {},
         {{"a", rated(1)}, {"b", shown_before}, {"c", {}}},
         {"a", "c"},
         {}},
        {"a picture of this day shown today is not first, and keeps its turn in the round",
         {0, true},
         {{"a", this_day_shown_today}, {"b", rated(0)}},
         {"a", "b"},
         {}},
        {"a picture of this day not shown today comes first, even when the round had it",
         {0, true},
         {{"a", this_day_shown_in_round}, {"b", rated(0)}},
         {"a", "b"},
         {"a"}},
        {"without this day asked for, its pictures take their turn with the others",
         {},
         {{"a", rated(1, leap_day)}, {"b", rated(1)}},
         {"a", "b"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One seed could give the right order by luck. With two pictures, one of them expected
        // first, an even shuffle would pass all eight seeds about once in 256 times.
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            auto paths = std::make_shared<PicturePaths>();
            std::vector<FoundPicture> found;
            for (const Found& f : c.found) found.push_back({f.path, f.note});
            paths->append(found);
            paths->finish();
            PictureRound round(c.rules, kToday);
            round.begin(paths);
            RandomGenerator random(seed);
            round.catch_up(random);
            const std::vector<std::string> shown = all_to_come(round);
            EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), c.comes);
            // The set above hides a picture handed out twice; the count does not.
            EXPECT_EQ(shown.size(), c.comes.size()) << "each once";
            // Takes as many from the front as are expected first, in whatever order: for `{"b",
            // "d"}` the first two shown. The smaller of the two sizes keeps the range inside
            // `shown` when too few came, so that the test reports a failure and does not read past
            // the end.
            const std::set<std::string> leading(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(
                                                                                    std::min(c.first.size(), shown.size())));
            EXPECT_EQ(leading, c.first);
        }
    }
}

TEST(PictureRound, ThisDaysPicturesComeInARandomOrderAmongThemselves) {
    std::set<std::vector<std::string>> orders;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        auto paths = std::make_shared<PicturePaths>();
        std::vector<FoundPicture> found;
        for (int year = 2001; year <= 2006; ++year)
            found.push_back({std::to_string(year), rated(0, CalendarDate{year, 2, 28})});
        found.push_back({"other", rated(0, CalendarDate{2001, 1, 1})});
        paths->append(found);
        PictureRound round({0, true}, kToday);
        round.begin(paths);
        RandomGenerator random(seed);
        round.catch_up(random);
        std::vector<std::string> shown = all_to_come(round);
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown.back(), "other");
        // Its place at the end is checked just above; without it the set compares the orders of
        // the six pictures of this day alone.
        shown.pop_back();
        orders.insert(shown);
    }
    // Six pictures have 720 orders, so 20 seeds should hardly repeat one, while a fixed order
    // would leave a single entry.
    EXPECT_GE(orders.size(), 10u);
}

TEST(PictureRound, APictureOfThisDayShownInOneRoundOfTheRunIsNotFirstInTheNext) {
    auto paths = std::make_shared<PicturePaths>();
    paths->append(std::vector<FoundPicture>{{"day", rated(0, CalendarDate{2010, 2, 28})}, {"other", rated(0)}});
    PictureRound round({0, true}, kToday);
    round.begin(paths);
    RandomGenerator random(3);
    round.catch_up(random);
    EXPECT_EQ(all_to_come(round).front(), "day");
    // A new round of the same run, its walk finding the same pictures (an index that kept
    // nothing says nothing of today's turns): "day" takes its turn as any other.
    int first_same_day = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        auto again = std::make_shared<PicturePaths>();
        again->append(std::vector<FoundPicture>{{"day", rated(0, CalendarDate{2010, 2, 28})}, {"other", rated(0)}});
        // The same round object goes on with a new list, whose notes say nothing of an earlier
        // showing, so what keeps "day" from the front can only be what the object itself
        // remembers.
        round.begin(again);
        RandomGenerator r(seed);
        round.catch_up(r);
        // Both are to come again: turns taken in the round before do not count in this one.
        ASSERT_EQ(round.to_come().size(), 2u);
        first_same_day += round.path(round.to_come().front()) == "day";
    }
    // Neither always first nor always last. An even draw would give 20 equal results only about
    // twice in a million.
    EXPECT_GT(first_same_day, 0);
    EXPECT_LT(first_same_day, 20);
    // On the next day it is no longer of this day, and on the same day a year later it is
    // again.
    int first_day = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        auto next_year = std::make_shared<PicturePaths>();
        // "other" is found first here, so "day" cannot lead merely by the order of finding.
        next_year->append(std::vector<FoundPicture>{{"other", rated(0)}, {"day", rated(0, CalendarDate{2010, 2, 28})}});
        // Set before the round begins and catches up, so that its pictures are judged by the new
        // date.
        round.set_today({2028, 2, 28});
        round.begin(next_year);
        RandomGenerator r(seed);
        round.catch_up(r);
        first_day += round.path(round.to_come().front()) == "day";
    }
    EXPECT_EQ(first_day, 10);
}

TEST(PictureRound, PicturesJoinAsTheWalkFindsThem) {
    auto paths = std::make_shared<PicturePaths>();
    PictureRound round({}, kToday);
    round.begin(paths);
    RandomGenerator random(1);
    round.catch_up(random);
    EXPECT_TRUE(round.to_come().empty());
    paths->append(std::vector<std::string>{"a", "b"});
    round.catch_up(random);
    ASSERT_EQ(round.to_come().size(), 2u);
    round.take(round.to_come().front());
    paths->append(std::vector<std::string>{"c"});
    round.catch_up(random);
    // Two found, one taken, one joined: 2 - 1 + 1 leaves two to come, while `known` below also
    // counts the one taken.
    EXPECT_EQ(round.to_come().size(), 2u);
    EXPECT_EQ(round.known(), 3u);
}

TEST(PictureRound, FailuresThatMayPassAreTriedAgainOthersDroppedForTheRun) {
    PictureRound round({}, kToday);
    // Failures are told by path, not by a number in a list, so they can be told before any round
    // has begun and still hold once one does.
    round.failed("away", PictureFailure::NetworkNotFound);
    round.failed("held", PictureFailure::SharingViolation);
    round.failed("broken", PictureFailure::Undecodable);
    round.begin(std::make_shared<PicturePaths>());
    EXPECT_FALSE(round.dropped("away"));
    EXPECT_FALSE(round.dropped("held"));
    EXPECT_TRUE(round.dropped("broken")) << "dropped for the run, whatever the round";
}

TEST(PictureRound, AShapeFromTheFactsOrFromMeasuring) {
    auto paths = std::make_shared<PicturePaths>();
    PictureNote tall;
    tall.facts = PictureFacts{{300, 400}, {}};
    paths->append(std::vector<FoundPicture>{{"tall", tall}, {"unknown", {}}});
    PictureRound round({}, kToday);
    round.begin(paths);
    RandomGenerator random(1);
    round.catch_up(random);
    // Pictures are numbered in the order they were appended, not the order they come in, so 0 is
    // "tall" (300 by 400, higher than wide) whatever the seed.
    EXPECT_EQ(round.shape(0), Shape::Tall);
    EXPECT_FALSE(round.shape(1).has_value());
    round.measured(1, Shape::Wide);
    EXPECT_EQ(round.shape(1), Shape::Wide);
}

}  // namespace
}  // namespace quorvane
