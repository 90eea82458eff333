#include "core/picture_order.h"

#include <algorithm>
#include <utility>

namespace quorvane {

void PictureOrder::add(size_t n, RandomGenerator& random) {
    for (size_t i = 0; i < n; ++i) {
        order_.push_back(static_cast<uint32_t>(added_++));
        // A random place among the pictures not yet shown this round, this one included.
        const size_t open = order_.size() - next_;
        const size_t place =
            next_ + static_cast<size_t>(random.random(static_cast<int32_t>(std::min<size_t>(open, INT32_MAX))));
        std::swap(order_[place], order_.back());
    }
}

std::optional<uint32_t> PictureOrder::next() {
    if (order_.empty()) return std::nullopt;
    if (next_ >= order_.size()) next_ = 0;  // the round is over: the same order again
    return order_[next_++];
}

void PictureOrder::drop(uint32_t picture) {
    const auto it = std::find(order_.begin(), order_.end(), picture);
    if (it == order_.end()) return;
    const auto place = static_cast<size_t>(it - order_.begin());
    order_.erase(it);
    if (place < next_) --next_;
}

}  // namespace quorvane
