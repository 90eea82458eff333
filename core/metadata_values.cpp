/*
 * Turns raw metadata numbers and text into stars and calendar days, giving nothing for input out
 * of range or malformed. Separate functions then merge a file's three records into one and list
 * the sidecar paths to try.
 */
#include "core/metadata_values.h"

namespace quorvane {

std::optional<int> stars_from_percent(long long percent) {
    if (percent < 0 || percent > 100) return std::nullopt;
    if (percent == 0) return 0;
    if (percent <= 12) return 1;
    if (percent <= 37) return 2;
    if (percent <= 62) return 3;
    if (percent <= 87) return 4;
    return 5;
}

std::optional<int> stars_from_count(long long stars) {
    if (stars < kRejected || stars > 5) return std::nullopt;
    return static_cast<int>(stars);
}

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the table index in range; the 0 also makes every day from 1 up too large for such a
    // month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

namespace {
// The number of exactly `digits` decimal digits at `at`, or -1.
int digits_at(std::string_view text, size_t at, size_t digits) {
    if (text.size() < at + digits) return -1;
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
}  // namespace

std::optional<CalendarDate> date_from_timestamp(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r'))
        text.remove_prefix(1);
    // Ten characters are the shortest full date, so the fixed positions read below exist.
    if (text.size() < 10) return std::nullopt;
    const char separator = text[4];
    // Both separators must match: "2020:01-05" is refused.
    if ((separator != ':' && separator != '-') || text[7] != separator) return std::nullopt;
    // A day followed by more digits is not a day ("2020-01-015").
    if (text.size() > 10 && text[10] >= '0' && text[10] <= '9') return std::nullopt;
    const int year = digits_at(text, 0, 4), month = digits_at(text, 5, 2), day = digits_at(text, 8, 2);
    // A field with a non-digit arrives as -1 and fails the same lower bounds as a 0.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
        return std::nullopt;
    return CalendarDate{year, month, day};
}

PictureMetadata combine_metadata(const PictureMetadata& exif, const PictureMetadata& xmp,
                                 const PictureMetadata& sidecar) {
    PictureMetadata combined;
    // Each field is chosen on its own, so the rating may come from the sidecar and the day from
    // the EXIF.
    combined.rating = sidecar.rating ? sidecar.rating : xmp.rating ? xmp.rating : exif.rating;
    combined.taken = exif.taken ? exif.taken : xmp.taken ? xmp.taken : sidecar.taken;
    return combined;
}

std::vector<std::string> xmp_sidecar_paths(std::string_view picture_path) {
    std::vector<std::string> paths{std::string(picture_path) + ".xmp"};
    const size_t name = picture_path.find_last_of("\\/");
    const size_t name_start = name == std::string_view::npos ? 0 : name + 1;
    // The search covers the whole path, so the dot may belong to a folder: in "a.b/photo" it is at
    // 1, before the name's start at 4, and only "a.b/photo.xmp" is listed.
    const size_t dot = picture_path.rfind('.');
    // An extension is a dot inside the file's name, not its first character (".hidden").
    if (dot != std::string_view::npos && dot > name_start)
        paths.push_back(std::string(picture_path.substr(0, dot)) + ".xmp");
    return paths;
}

}  // namespace quorvane
