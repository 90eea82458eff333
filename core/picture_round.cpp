/*
 * Sorts the pictures a walk finds into two shuffled orders, this_day_ and order_, and marks those
 * handed out. After begin, catch_up takes in what was found since known_, to_come lists the
 * candidates, take marks one, and shown counts it once it is prepared. A picture's number is its
 * index in paths_, flags_ and shapes_ alike, and begin makes the numbers start afresh.
 */
#include "core/picture_round.h"

#include <utility>

#include "core/picture_rules.h"
#include "core/rating_choice.h"

namespace quorvane {

PictureRound::PictureRound(RoundRules rules, CalendarDate today)
    : rules_(rules), today_(today), paths_(std::make_shared<PicturePaths>()) {}

void PictureRound::begin(std::shared_ptr<PicturePaths> paths) {
    paths_ = std::move(paths);
    known_ = 0;
    order_ = PictureOrder();
    this_day_ = PictureOrder();
    flags_.clear();
    shapes_.clear();
    shown_ = 0;
    carried_ = 0;
}

void PictureRound::catch_up(RandomGenerator& random) {
    const size_t found = paths_->size();
    if (found <= known_) return;
    // Pictures the rules leave out get their entries too, so that numbers and indices keep
    // matching.
    flags_.resize(found, 0);
    shapes_.resize(found);
    const DayNumber today = day_number(today_);
    for (size_t i = known_; i < found; ++i) {
        const auto picture = static_cast<uint32_t>(i);
        const PictureNote note = paths_->note(i);
        if (note.facts) {
            shapes_[i] = picture_shape(note.facts->upright);
            if (!meets_minimum_rating(note.facts->metadata.rating, rules_.least_rating)) continue;
        } else if (rules_.least_rating > 0) {
            // Its rating is not known: it cannot be shown at a least rating.
            continue;
        }
        // Two records can rule out a picture as shown today: the day in its note, and the paths
        // shown in this run, which count only while shown_today_on_ is still today.
        const bool this_day = rules_.this_day_first && note.facts &&
                              taken_this_day(note.facts->metadata.taken, today_) && note.last_shown != today &&
                              !(shown_today_on_ == today && shown_today_.count(paths_->at(i)));
        if (this_day) {
            flags_[i] |= ThisDay;
            this_day_.add_picture(picture, random);
        }
        if (note.shown_in_round && !this_day) {
            // Its turn came in an earlier run.
            ++carried_;
            continue;
        }
        // A this-day picture that already had its turn in the round is in this_day_ alone; one
        // that had not is in both orders.
        if (!note.shown_in_round) order_.add_picture(picture, random);
    }
    known_ = found;
}

std::vector<uint32_t> PictureRound::to_come() const {
    std::vector<uint32_t> pictures;
    for (const uint32_t p : this_day_.remaining())
        if (!(flags_[p] & Handed)) pictures.push_back(p);
    // Skipping ThisDay keeps a picture that is in both orders from being listed twice.
    for (const uint32_t p : order_.remaining())
        if (!(flags_[p] & (Handed | ThisDay))) pictures.push_back(p);
    return pictures;
}

void PictureRound::take(uint32_t picture) {
    if (picture >= flags_.size() || (flags_[picture] & Handed)) return;
    flags_[picture] |= Handed;
    if (flags_[picture] & ThisDay) this_day_.take(picture);
    order_.take(picture);
}

void PictureRound::shown(uint32_t picture) {
    ++shown_;
    const DayNumber today = day_number(today_);
    if (shown_today_on_ != today) {
        shown_today_.clear();
        shown_today_on_ = today;
    }
    // Paths are kept rather than numbers, because in the next round the same number may mean
    // another picture.
    if (rules_.this_day_first) shown_today_.insert(paths_->at(picture));
}

std::optional<Shape> PictureRound::shape(uint32_t picture) const {
    return picture < shapes_.size() ? shapes_[picture] : std::nullopt;
}

void PictureRound::measured(uint32_t picture, Shape shape) {
    if (picture < shapes_.size()) shapes_[picture] = shape;
}

void PictureRound::failed(const std::string& path, PictureFailure failure) {
    if (!retried_later(failure)) dropped_.insert(path);
}

}  // namespace quorvane
