#pragma once
// The order in which the pictures of the user's folder are shown: a random order made
// once per run, each picture once before any repeats. The folder is still being read
// while the show runs, so pictures join the order as they are found: each new one takes
// a random place among those not yet shown in the current round (an inside-out
// Fisher-Yates shuffle), which keeps the order uniformly random. A round that ends starts
// the same order again. Pictures that turn out unusable leave the order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/random.h"

namespace quorvane {

class PictureOrder {
public:
    // Pictures numbered count() .. count() + n - 1 join the order.
    void add(size_t n, RandomGenerator& random);
    // The next picture to show; nothing when the order is empty.
    std::optional<uint32_t> next();
    // The picture cannot be shown (damaged, gone): it leaves the order for good.
    void drop(uint32_t picture);

    size_t count() const { return added_; }      // pictures ever added
    size_t usable() const { return order_.size(); }  // still in the order
    // How many pictures of the current round have been handed out.
    size_t shown_this_round() const { return next_; }

private:
    std::vector<uint32_t> order_;
    size_t next_ = 0;   // place in order_ of the next picture to hand out
    size_t added_ = 0;
};

}  // namespace quorvane
