#pragma once
// The values a photograph's metadata holds, as text or numbers, made into what the show
// chooses by (core/picture_metadata.h): stars from a percentage, a calendar day from a
// timestamp, and the rule that says which of a file's several records counts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/picture_metadata.h"

namespace quorvane {

// Windows keeps a rating both as stars and as a percentage (1, 25, 50, 75 and 99 for one to
// five stars). Any percentage falls in a band of 25 around one of them: 13..37 two stars,
// 38..62 three, 63..87 four; below those one star (1..12), above them five (88..100); 0 is
// none. Anything outside 0..100 says nothing.
std::optional<int> stars_from_percent(long long percent);

// Stars as a file states them: -1 rejected, 0 none, 1..5; anything else says nothing.
std::optional<int> stars_from_count(long long stars);

// The day of a timestamp that begins "YYYY:MM:DD" (EXIF) or "YYYY-MM-DD" (XMP, ISO 8601),
// whatever follows; none for a day that does not exist, a year 0 (what cameras write
// when they do not know) or a timestamp with only a year or a month.
std::optional<CalendarDate> date_from_timestamp(std::string_view text);

bool is_leap_year(int year);
int days_in_month(int year, int month);

// One file's metadata from its three records. The rating is what a photo manager set
// last: an XMP sidecar before the file's own XMP before its EXIF; the day taken is the
// camera's own record first: EXIF, then the file's XMP, then the sidecar.
PictureMetadata combine_metadata(const PictureMetadata& exif, const PictureMetadata& xmp,
                                 const PictureMetadata& sidecar = {});

// The XMP sidecars a picture may have, in the order they count: "photo.jpg.xmp" (as
// darktable and digiKam write it, one for each file) before "photo.xmp" (as Lightroom and
// Bridge write it, which a RAW file and its JPEG of the same name would share).
std::vector<std::string> xmp_sidecar_paths(std::string_view picture_path);

}  // namespace quorvane
