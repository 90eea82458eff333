#pragma once
// The order in which the pictures of one round are shown: random, each picture once. The
// folder is still being read while the round runs, so pictures join the order as they
// are found: each new one takes a random place among those not yet shown (an inside-out
// Fisher-Yates shuffle), which keeps the order uniformly random. Each round has an order
// of its own, over what its walk of the folder finds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/random.h"

namespace quorvane {

class PictureOrder {
public:
    // Pictures numbered count() .. count() + n - 1 join the order.
    void add(size_t n, RandomGenerator& random);
    // The picture of that number joins the order (numbers need not follow each other).
    void add_picture(uint32_t picture, RandomGenerator& random);
    // The next picture to show; nothing when every picture added has been handed out.
    std::optional<uint32_t> next();
    // The pictures not yet handed out, in the order they come.
    std::span<const uint32_t> remaining() const {
        return std::span<const uint32_t>(order_).subspan(next_);
    }
    // Hands out a picture not yet handed out, before its turn (a monitor of its shape
    // wants it); the others keep their order. False when it was handed out already.
    bool take(uint32_t picture);

    size_t count() const { return order_.size(); }  // pictures added
    size_t handed_out() const { return next_; }

private:
    std::vector<uint32_t> order_;
    size_t next_ = 0;  // place in order_ of the next picture to hand out
};

}  // namespace quorvane
