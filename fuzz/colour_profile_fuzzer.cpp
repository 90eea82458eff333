// Any bytes as a photograph's colour description: a JPEG's ICC profile put together from
// its APP2 segments is either nothing or exactly as long as its header says; whatever
// profile comes, and the bytes themselves taken as one, is judged usable or not without
// harm, and a usable one converts a picture keeping every pixel's fourth byte; what the
// EXIF says of the colours is one of its answers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/colour_conversion.h"
#include "core/exif_colour.h"
#include "core/icc_profile.h"
#include "fuzz_check.h"

namespace {

using namespace quorvane;

void check_profile(std::span<const uint8_t> profile) {
    const ProfileKind kind = picture_profile_kind(profile);
    FUZZ_CHECK(kind == ProfileKind::Unusable || kind == ProfileKind::Srgb || kind == ProfileKind::Other);
    const ColourSpace display = display_colour_space({profile.begin(), profile.end()});
    FUZZ_CHECK(display.is_srgb() || display_profile_kind(profile) == ProfileKind::Other);
    ColourConversions conversions;
    Frame picture(5, 3);
    for (int i = 0; i < 15; ++i) picture.at(i % 5, i / 5) = rgb(i * 17u, 255u - i * 17u, i * 5u);
    const Frame before = picture;
    const bool converted = conversions.convert(ColourSpace::from_icc({profile.begin(), profile.end()}), {}, picture.view());
    if (kind != ProfileKind::Other) FUZZ_CHECK(!converted);
    if (!converted) FUZZ_CHECK(picture.pixels() == before.pixels());
    for (const Pixel p : picture.pixels()) FUZZ_CHECK(p >> 24 == 0xFFu);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::vector<uint8_t> profile = read_jpeg_icc_profile(bytes);
    if (!profile.empty()) {
        FUZZ_CHECK(profile.size() >= 132);
        FUZZ_CHECK(icc_declared_size(profile) == profile.size());
        check_profile(profile);
    }
    // The bytes as the parts of a profile, cut where a segment's length would end them.
    IccProfileParts parts;
    for (size_t at = 0; at + 2 <= bytes.size();) {
        const size_t length = std::min<size_t>(bytes.size() - at, 2 + (bytes[at] << 8 | bytes[at + 1]));
        parts.add(bytes.subspan(at + 2, length - 2));
        at += length;
    }
    const std::vector<uint8_t> whole = parts.profile();
    if (!whole.empty()) FUZZ_CHECK(icc_declared_size(whole) == whole.size());
    if (size <= 4096) check_profile(bytes);

    const ExifColour exif = read_exif_colour(bytes);
    FUZZ_CHECK(exif == ExifColour::Unstated || exif == ExifColour::Srgb || exif == ExifColour::Uncalibrated ||
               exif == ExifColour::AdobeRgb);
    return 0;
}
