/*
 * Matches pictures to monitors by shape in two independent ways. MonitorMatch takes pictures one
 * at a time: an offer finds a free suitable monitor or shifts earlier pictures along to make room,
 * so a picture once placed keeps a place. fill_unsuited() belongs after the offers, because it
 * hands out leftovers regardless of shape. pictures_for_monitors() works afresh on prepared
 * pictures in ordered passes, reusing one only in the last.
 */
#include "core/monitor_pictures.h"

#include <algorithm>

namespace quorvane {

Shape picture_shape(PictureSize upright) {
    // The wide type keeps the products below from overflowing. 1100 by 1000 is Square (11000 <=
    // 11000), 1101 by 1000 is Wide.
    const long long w = upright.width, h = upright.height;
    const long long longer = std::max(w, h), shorter = std::min(w, h);
    // The longer side at most a tenth longer than the shorter one.
    if (longer * 10 <= shorter * 11) return Shape::Square;
    return w > h ? Shape::Wide : Shape::Tall;
}

Shape monitor_shape(PictureSize monitor) {
    if (monitor.width == monitor.height) return Shape::Square;
    return monitor.width > monitor.height ? Shape::Wide : Shape::Tall;
}

bool suits(Shape picture, Shape monitor) {
    return picture == Shape::Square || monitor == Shape::Square || picture == monitor;
}

MonitorMatch::MonitorMatch(std::vector<Shape> monitors)
    : shapes_(std::move(monitors)), given_(shapes_.size()) {}

bool MonitorMatch::needs_shapes() const {
    return std::any_of(shapes_.begin(), shapes_.end(), [](Shape s) { return s != Shape::Square; });
}

bool MonitorMatch::offer(uint32_t picture, Shape shape) {
    offered_.push_back({picture, shape});
    placed_.push_back(false);
    // With every monitor served, the picture stays recorded but unplaced.
    if (complete()) return false;
    std::vector<bool> tried(shapes_.size(), false);
    const size_t k = offered_.size() - 1;
    placed_[k] = place(k, tried);
    return placed_[k];
}

void MonitorMatch::offer_unmeasured(uint32_t picture) {
    offered_.push_back({picture, Shape::Square});
    placed_.push_back(false);
}

bool MonitorMatch::place(size_t k, std::vector<bool>& tried) {
    const Shape shape = offered_[k].shape;
    // A monitor still without a picture first, in the monitors' order.
    for (size_t m = 0; m < shapes_.size(); ++m) {
        if (!given_[m] && suits(shape, shapes_[m])) {
            given_[m] = k;
            return true;
        }
    }
    // Else a monitor whose picture can go on to another monitor it suits.
    for (size_t m = 0; m < shapes_.size(); ++m) {
        // The first loop found no free suitable monitor, so one that gets past this test holds a
        // picture and can be dereferenced. `tried` admits each monitor once per offer, which ends
        // the recursion.
        if (tried[m] || !suits(shape, shapes_[m])) continue;
        tried[m] = true;
        const size_t held = *given_[m];
        given_[m] = k;
        if (place(held, tried)) return true;
        // The displaced picture found no other place, so the monitor takes it back.
        given_[m] = held;
    }
    return false;
}

bool MonitorMatch::complete() const {
    return std::all_of(given_.begin(), given_.end(), [](const auto& g) { return g.has_value(); });
}

void MonitorMatch::fill_unsuited() {
    size_t next = 0;
    for (auto& given : given_) {
        if (given) continue;
        while (next < offered_.size() && placed_[next]) ++next;
        if (next == offered_.size()) return;
        given = next;
        placed_[next] = true;
    }
}

std::optional<uint32_t> MonitorMatch::picture_for(size_t monitor) const {
    const auto& given = given_.at(monitor);
    if (!given) return std::nullopt;
    return offered_[*given].picture;
}

std::vector<size_t> pictures_for_monitors(std::span<const PreparedFor> prepared,
                                          std::span<const PictureSize> monitors) {
    // Index 0 remains for a monitor that no pass serves, such as a Tall one when the only picture
    // is Wide and already used.
    std::vector<size_t> chosen(monitors.size(), 0);
    std::vector<bool> has(monitors.size(), false);
    std::vector<bool> used(prepared.size(), false);
    const auto fits = [&](size_t i, size_t m) {
        return suits(picture_shape(prepared[i].picture), monitor_shape(monitors[m]));
    };
    // Each pass gives the monitors still without a picture the first one it allows.
    const auto pass = [&](auto allowed) {
        for (size_t m = 0; m < monitors.size(); ++m) {
            if (has[m]) continue;
            for (size_t i = 0; i < prepared.size(); ++i) {
                if (!allowed(i, m)) continue;
                chosen[m] = i;
                has[m] = true;
                used[i] = true;
                break;
            }
        }
    };
    // Runs over all monitors before shape is considered, so that no monitor takes by shape a
    // picture prepared for another's size.
    pass([&](size_t i, size_t m) {
        return !used[i] && prepared[i].monitor == monitors[m];
    });
    pass([&](size_t i, size_t m) { return !used[i] && fits(i, m); });
    pass([&](size_t i, size_t) { return !used[i]; });
    // Not enough for every monitor: a picture once more, one that suits where one does.
    pass([&](size_t i, size_t m) { return fits(i, m); });
    return chosen;
}

}  // namespace quorvane
