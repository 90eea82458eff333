/*
 * Steps the photograph, slot and transition counters, which run from 1 and wrap separately;
 * start() must come before tick(), as the zero defaults name no picture.
 */
#include "core/picture_cycle.h"

namespace quorvane {

void PictureCycle::start() {
    PictureNumber = SlotNumber = FirstLetter = SecondLetter = 1;
    // Zero, so that the first next_transition() gives kind 1.
    TransitionKind = 0;
}

void PictureCycle::advance_for_second_picture() {
    ++PictureNumber;
    ++SecondLetter;
    ++SlotNumber;
}

void PictureCycle::tick() {
    if (PictureNumber == kPictureCount) {
        // Nothing here raises FirstLetter, so the names run from "aa" to "ao" (96 + 15 is 'o').
        PictureNumber = FirstLetter = SecondLetter = 1;
    } else {
        ++PictureNumber;
        ++SecondLetter;
    }
    SlotNumber = SlotNumber == kSlotCount ? 1 : SlotNumber + 1;
    next_transition();
}

void PictureCycle::next_transition() {
    TransitionKind = TransitionKind == kTransitionKinds ? 1 : TransitionKind + 1;
}

std::string PictureCycle::resource_name() const {
    std::string name;
    name += static_cast<char>(96 + FirstLetter);
    name += static_cast<char>(96 + SecondLetter);
    return name;
}

std::string PictureCycle::next_resource_name() const {
    PictureCycle next = *this;
    next.tick();
    return next.resource_name();
}

}  // namespace quorvane
