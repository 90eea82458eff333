#include "core/picture_rules.h"

#include <ctime>

#include "core/metadata_values.h"

namespace quorvane {

bool taken_this_day(const std::optional<CalendarDate>& taken, const CalendarDate& today) {
    if (!taken || taken->year <= 0 || taken->year >= today.year) return false;
    if (taken->month == today.month && taken->day == today.day) return true;
    // The day after 28 February is not 29 February this year: the leap day's pictures come
    // on the 28th.
    return taken->month == 2 && taken->day == 29 && today.month == 2 && today.day == 28 &&
           !is_leap_year(today.year);
}

CalendarDate local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    if (localtime_s(&local, &now) != 0) return {};
#else
    if (!localtime_r(&now, &local)) return {};
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace quorvane
