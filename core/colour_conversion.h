#pragma once
// Pictures converted from their own colour space to the display's with Little CMS 2:
// relative colorimetric with black-point compensation, 8 bits per channel, on our BGRX
// frames in place. An sRGB picture on an sRGB display, or any picture whose space is the
// display's, is not touched at all; a profile that is damaged or of a kind that cannot
// serve (not RGB, a device link, an abstract or named-colour profile) counts as sRGB.
// The spaces a picture states of itself (EXIF's Adobe RGB, PNG's gamma and chromaticities)
// are made into profiles here from their published definitions.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/colour_space.h"
#include "core/exif_colour.h"
#include "core/frame.h"

namespace quorvane {

// CIE xy chromaticities of a white point and three primaries.
struct Chromaticities {
    double white_x, white_y;
    double red_x, red_y;
    double green_x, green_y;
    double blue_x, blue_y;
};

// Adobe RGB (1998): its primaries, D65 white and a pure gamma of 563/256, as Adobe
// publishes them.
ColourSpace adobe_rgb_1998();
// An RGB space of these chromaticities and a pure gamma (the exponent that makes the
// stored numbers linear).
ColourSpace rgb_colour_space(const Chromaticities& chromaticities, double gamma);
// The same with the sRGB tone curve (Display P3 is sRGB's curve on DCI-P3 primaries).
ColourSpace rgb_colour_space_srgb_curve(const Chromaticities& chromaticities);

// sRGB's own chromaticities (ITU-R BT.709 primaries, D65).
inline constexpr Chromaticities kSrgbChromaticities{0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};

// A JPEG's colour space: its embedded profile, else what its EXIF says, else sRGB.
ColourSpace jpeg_colour_space(std::vector<uint8_t> icc, ExifColour exif);

// What the system's imaging component reports of a picture's colours (for PNG its sRGB,
// iCCP, gAMA and cHRM chunks; for other formats an embedded profile or an EXIF colour
// space).
struct ReportedColour {
    std::vector<uint8_t> profile;  // an embedded profile (PNG's iCCP)
    bool srgb = false;             // stated as sRGB (PNG's sRGB chunk, EXIF ColorSpace 1)
    bool adobe_rgb = false;        // EXIF's Adobe RGB
    std::optional<double> file_gamma;                // PNG's gAMA: stored = linear ^ file_gamma
    std::optional<Chromaticities> chromaticities;   // PNG's cHRM
};
// The embedded profile first (unless it cannot be used), then a stated sRGB or Adobe RGB,
// then gamma and chromaticities, otherwise sRGB. A gamma within 1 % of 1/2.2 on sRGB's
// chromaticities (or none given) is sRGB: what such a file means to say.
ColourSpace reported_colour_space(const ReportedColour& reported);

// Whether a profile can serve as an RGB picture's or a display's, and whether it
// describes sRGB: its colorants and tone curves within a hair of sRGB's.
enum class ProfileKind { Unusable, Srgb, Other };
ProfileKind picture_profile_kind(std::span<const uint8_t> icc);
ProfileKind display_profile_kind(std::span<const uint8_t> icc);

// A display's colour space from the profile the system associates with it: sRGB for
// none, one that describes sRGB, or one that cannot be used.
ColourSpace display_colour_space(std::vector<uint8_t> icc);

// The run's conversions, each transform made once per (picture space, display space) pair
// and kept (up to 64 pairs; beyond that the cache starts again); safe to use from several
// threads.
class ColourConversions {
public:
    ColourConversions();
    ~ColourConversions();
    ColourConversions(const ColourConversions&) = delete;
    ColourConversions& operator=(const ColourConversions&) = delete;

    // Whether converting from `picture` to `display` changes anything.
    bool changes(const ColourSpace& picture, const ColourSpace& display);
    // Converts the pixels in place; false, leaving them as they are, when nothing changes.
    bool convert(const ColourSpace& picture, const ColourSpace& display, const FrameView& pixels);
    // Transforms made so far (each pair once), and pairs looked at.
    size_t transforms_made() const;
    size_t pairs_known() const;

private:
    struct Transform;
    std::shared_ptr<Transform> transform_for(const ColourSpace& picture, const ColourSpace& display);

    void* context_;  // the library's context of this object's own
    mutable std::mutex mutex_;
    // The two profiles' bytes (empty for sRGB).
    using Key = std::pair<std::string, std::string>;
    std::map<Key, std::shared_ptr<Transform>> transforms_;  // none held: nothing to do
    size_t made_ = 0;
};

}  // namespace quorvane
