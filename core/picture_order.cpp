/*
 * Keeps all pictures in one list split at next_: those before it have been handed out, those from
 * it on wait in random order, so pictures can be added midway.
 */
#include "core/picture_order.h"

#include <algorithm>
#include <utility>

namespace quorvane {

void PictureOrder::add(size_t n, RandomGenerator& random) {
    for (size_t i = 0; i < n; ++i) add_picture(static_cast<uint32_t>(order_.size()), random);
}

void PictureOrder::add_picture(uint32_t picture, RandomGenerator& random) {
    order_.push_back(picture);
    // A random place among the pictures not yet handed out, this one included.
    const size_t open = order_.size() - next_;
    const size_t place =
        next_ + static_cast<size_t>(random.random(static_cast<int32_t>(std::min<size_t>(open, INT32_MAX))));
    std::swap(order_[place], order_.back());
}

std::optional<uint32_t> PictureOrder::next() {
    if (next_ >= order_.size()) return std::nullopt;
    return order_[next_++];
}

bool PictureOrder::take(uint32_t picture) {
    const auto from = order_.begin() + static_cast<std::ptrdiff_t>(next_);
    const auto at = std::find(from, order_.end(), picture);
    if (at == order_.end()) return false;
    // Brings the picture to the front of those waiting and keeps the others' order: with next_ 1,
    // taking 9 from 4 7 2 9 gives 4 9 7 2.
    std::rotate(from, at, at + 1);
    ++next_;
    return true;
}

}  // namespace quorvane
