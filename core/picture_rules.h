#pragma once
// The two rules that choose among the user's pictures by their metadata: the least
// rating, and the pictures taken on this day in an earlier year.
#include <optional>

#include "core/picture_metadata.h"

namespace quorvane {

// Whether a picture so rated is shown at the least rating asked for (0: every picture).
// An unrated picture counts as 0 stars, a rejected one as below 1.
bool meets_rating(std::optional<int> rating, int least);

// Whether a picture taken then counts as taken on this day in an earlier year: the same
// month and day, a year before today's. A picture of 29 February counts on 28 February in
// a year without one.
bool taken_this_day(const std::optional<CalendarDate>& taken, const CalendarDate& today);

}  // namespace quorvane

namespace quorvane {
// Today's date on the computer's clock, in its time zone.
CalendarDate local_today();
}  // namespace quorvane
