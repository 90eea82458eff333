// The order of a round of the user's pictures: random, every picture once, also while
// pictures keep joining it during the round.
#include "core/picture_order.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace quorvane {
namespace {

std::vector<uint32_t> take(PictureOrder& order, size_t n) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < n; ++i) out.push_back(order.next().value());
    return out;
}

bool is_permutation_of_first(const std::vector<uint32_t>& round, size_t n) {
    const std::set<uint32_t> seen(round.begin(), round.end());
    return round.size() == n && seen.size() == n && *seen.rbegin() == n - 1;
}

TEST(PictureOrder, EveryPictureOnceThenNothing) {
    RandomGenerator random(7);
    PictureOrder order;
    EXPECT_FALSE(order.next().has_value());
    order.add(50, random);
    const std::vector<uint32_t> first = take(order, 50);
    EXPECT_TRUE(is_permutation_of_first(first, 50));
    std::vector<uint32_t> identity(50);
    for (uint32_t i = 0; i < 50; ++i) identity[i] = i;
    EXPECT_NE(first, identity);
    EXPECT_FALSE(order.next().has_value());
    EXPECT_EQ(order.handed_out(), 50u);
}

TEST(PictureOrder, PicturesFoundDuringARoundJoinItsUnshownPart) {
    // As the walk finds pictures in batches while the show runs, also once every picture
    // found so far has been handed out.
    RandomGenerator random(11);
    PictureOrder order;
    order.add(3, random);
    std::vector<uint32_t> round = take(order, 2);
    order.add(10, random);
    std::vector<uint32_t> rest = take(order, 11);
    round.insert(round.end(), rest.begin(), rest.end());
    EXPECT_FALSE(order.next().has_value());
    order.add(2, random);
    rest = take(order, 2);
    round.insert(round.end(), rest.begin(), rest.end());
    EXPECT_TRUE(is_permutation_of_first(round, 15));
}

TEST(PictureOrder, APictureTakenBeforeItsTurnLeavesTheOthersInTheirOrder) {
    // A monitor of its shape wants a picture further on in the round.
    RandomGenerator random(5);
    PictureOrder order;
    order.add(6, random);
    const std::vector<uint32_t> before(order.remaining().begin(), order.remaining().end());
    ASSERT_EQ(before.size(), 6u);
    EXPECT_TRUE(order.take(before[3]));
    EXPECT_FALSE(order.take(before[3])) << "handed out already";
    const std::vector<uint32_t> expected{before[0], before[1], before[2], before[4], before[5]};
    EXPECT_EQ(std::vector<uint32_t>(order.remaining().begin(), order.remaining().end()), expected);
    EXPECT_EQ(order.handed_out(), 1u);
    // The rest come in their order, each once.
    std::vector<uint32_t> rest = take(order, 5);
    EXPECT_EQ(rest, expected);
    EXPECT_FALSE(order.next().has_value());
}

TEST(PictureOrder, EachPictureIsEquallyLikelyFirstAndOrdersDifferBetweenRuns) {
    // 4000 runs of 8 pictures added in two batches: each picture comes first about 500
    // times (a binomial spread of about 21; the bounds are more than six of them).
    std::map<uint32_t, int> first_counts;
    std::set<std::vector<uint32_t>> orders;
    for (uint64_t run = 0; run < 4000; ++run) {
        RandomGenerator random(run * 7919 + 1);
        PictureOrder order;
        order.add(3, random);
        order.add(5, random);
        const std::vector<uint32_t> round = take(order, 8);
        ++first_counts[round[0]];
        orders.insert(round);
    }
    ASSERT_EQ(first_counts.size(), 8u);
    for (const auto& [picture, count] : first_counts) {
        EXPECT_GT(count, 370) << picture;
        EXPECT_LT(count, 630) << picture;
    }
    EXPECT_GT(orders.size(), 3500u);  // of 40320 possible orders, almost all runs differ
}

}  // namespace
}  // namespace quorvane
