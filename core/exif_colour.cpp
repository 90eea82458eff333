/*
 * Narrows a photograph's colour space down step by step, from IFD0 to the EXIF IFD and, for an
 * uncalibrated picture only, on to the interoperability IFD. A step that finds nothing ends in the
 * answer established so far.
 */
#include "core/exif_colour.h"

#include <optional>
#include <string_view>

#include "core/tiff_structure.h"

namespace quorvane {
namespace {

constexpr uint16_t kColorSpaceTag = 0xA001;
constexpr uint16_t kInteroperabilityIfdPointer = 0xA005;  // in the EXIF IFD
constexpr uint16_t kInteroperabilityIndexTag = 0x0001;
constexpr int64_t kColorSpaceSrgb = 1;
constexpr int64_t kColorSpaceUncalibrated = 0xFFFF;

}  // namespace

ExifColour read_exif_colour(std::span<const uint8_t> tiff) {
    const std::optional<TiffStructure> t = TiffStructure::open(tiff);
    if (!t) return ExifColour::Unstated;
    const std::optional<size_t> exif = t->sub_ifd(t->first_ifd(), kExifIfdPointer);
    if (!exif) return ExifColour::Unstated;
    const std::optional<TiffEntry> entry = t->find(*exif, kColorSpaceTag);
    const std::optional<int64_t> space =
        entry && entry->count == 1 && entry->type == tiff_type::kShort ? t->integer(*entry) : std::nullopt;
    if (space == kColorSpaceSrgb) return ExifColour::Srgb;
    // Catches a missing or malformed tag, whose empty optional differs from 0xFFFF, as well as
    // other values such as 2.
    if (space != kColorSpaceUncalibrated) return ExifColour::Unstated;
    const std::optional<size_t> interop = t->sub_ifd(*exif, kInteroperabilityIfdPointer);
    const std::optional<TiffEntry> index = interop ? t->find(*interop, kInteroperabilityIndexTag) : std::nullopt;
    const std::optional<std::string_view> text = index ? t->ascii(*index) : std::nullopt;
    // An empty optional never equals "R03", so a missing index gives Uncalibrated just as "R98"
    // does.
    return text == "R03" ? ExifColour::AdobeRgb : ExifColour::Uncalibrated;
}

}  // namespace quorvane
