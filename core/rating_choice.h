#pragma once
// "Only photographs rated N stars or more": the choices the settings offer, in words, and
// which pictures a choice lets through. An unrated picture counts as no stars, a rejected
// one (-1) as below one, and with no stars asked for every picture comes, rejected or not.
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// "0 stars", "1 star", "2 stars" .. "5 stars": what the drop-down list shows, in the order
// of the ratings, between "Only photographs rated" and "or more".
std::vector<std::string> rating_choices();

// Whether a picture of that rating (none: unrated) is shown with that minimum.
bool meets_minimum_rating(std::optional<int> rating, int minimum);

}  // namespace quorvane
