/*
 * Words the rating choices over the range kMinRating gives, and tests a picture's rating against
 * the chosen minimum, with unrated pictures counting as 0.
 */
#include "core/rating_choice.h"

#include "core/settings.h"

namespace quorvane {

std::vector<std::string> rating_choices() {
    std::vector<std::string> choices;
    for (int stars = kMinRating.lowest; stars <= kMinRating.highest; ++stars)
        choices.push_back(std::to_string(stars) + (stars == 1 ? " star" : " stars"));
    return choices;
}

bool meets_minimum_rating(std::optional<int> rating, int minimum) {
    return minimum <= 0 || rating.value_or(0) >= minimum;
}

}  // namespace quorvane
