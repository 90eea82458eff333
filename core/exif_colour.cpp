#include "core/exif_colour.h"

#include <optional>
#include <string>

#include "core/tiff_ifd.h"

namespace quorvane {
namespace {

constexpr uint16_t kColorSpaceTag = 0xA001;
constexpr uint16_t kInteroperabilityIndexTag = 0x0001;
constexpr uint32_t kColorSpaceSrgb = 1;
constexpr uint32_t kColorSpaceUncalibrated = 0xFFFF;

}  // namespace

ExifColour read_exif_colour(std::span<const uint8_t> tiff) {
    const TiffStructure t(tiff);
    const std::optional<size_t> ifd0 = t.first_ifd();
    if (!ifd0) return ExifColour::Unstated;
    const std::optional<size_t> exif = t.sub_ifd(*ifd0, kExifIfdTag);
    if (!exif) return ExifColour::Unstated;
    const std::optional<TiffEntry> entry = t.find(*exif, kColorSpaceTag);
    const std::optional<uint32_t> space = entry ? t.number(*entry) : std::nullopt;
    if (space == kColorSpaceSrgb) return ExifColour::Srgb;
    if (space != kColorSpaceUncalibrated) return ExifColour::Unstated;
    const std::optional<size_t> interop = t.sub_ifd(*exif, kInteroperabilityIfdTag);
    const std::optional<TiffEntry> index = interop ? t.find(*interop, kInteroperabilityIndexTag) : std::nullopt;
    const std::optional<std::string> text = index ? t.text(*index) : std::nullopt;
    return text == "R03" ? ExifColour::AdobeRgb : ExifColour::Uncalibrated;
}

}  // namespace quorvane
