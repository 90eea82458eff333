#pragma once
// The pictures taken on this day in an earlier year, which come first with "this day"
// (the least rating is core/rating_choice.h).
#include <optional>

#include "core/picture_metadata.h"

namespace quorvane {

// Whether a picture taken then counts as taken on this day in an earlier year: the same
// month and day, a year before today's. A picture of 29 February counts on 28 February in
// a year without one.
bool taken_this_day(const std::optional<CalendarDate>& taken, const CalendarDate& today);

// Today's date on the computer's clock, in its time zone.
CalendarDate local_today();
}  // namespace quorvane
