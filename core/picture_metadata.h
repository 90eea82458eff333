#pragma once
// What a photograph's metadata says about choosing it: the stars it was rated with and the
// day it was taken. Read from the file's EXIF and XMP, from an XMP sidecar beside it, or
// through the system's imaging component for other formats; kept in the index of the
// user's photographs so that a picture is read for them once.
#include <optional>

namespace quorvane {

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// A rating of -1 marks a rejected picture.
inline constexpr int kRejected = -1;

struct PictureMetadata {
    std::optional<int> rating;          // -1 rejected, 0..5 stars; none when the file holds none
    std::optional<CalendarDate> taken;  // when it was taken, as the camera's clock said
    friend bool operator==(const PictureMetadata&, const PictureMetadata&) = default;
};

}  // namespace quorvane
