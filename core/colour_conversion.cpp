#include "core/colour_conversion.h"

#include <lcms2.h>

#include "core/icc_profile.h"

#include <array>
#include <cmath>

namespace quorvane {
namespace {

cmsContext as_context(void* context) { return static_cast<cmsContext>(context); }

// Owners of the library's objects.
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
struct CurveFreer {
    void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};
using Curve = std::unique_ptr<cmsToneCurve, CurveFreer>;

Profile open_profile(cmsContext context, std::span<const uint8_t> icc) {
    if (icc.empty() || icc.size() > UINT32_MAX) return Profile{};
    return Profile{cmsOpenProfileFromMemTHR(context, icc.data(), static_cast<cmsUInt32Number>(icc.size()))};
}

std::vector<uint8_t> saved(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    if (!profile || !cmsSaveProfileToMem(profile, nullptr, &size) || size == 0) return {};
    std::vector<uint8_t> bytes(size);
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) return {};
    bytes.resize(size);
    return bytes;
}

ColourSpace made_rgb(cmsContext context, const Chromaticities& c, cmsToneCurve* curve) {
    if (!curve) return {};
    const cmsCIExyY white{c.white_x, c.white_y, 1.0};
    const cmsCIExyYTRIPLE primaries{{c.red_x, c.red_y, 1.0}, {c.green_x, c.green_y, 1.0}, {c.blue_x, c.blue_y, 1.0}};
    cmsToneCurve* curves[3] = {curve, curve, curve};
    const Profile profile{cmsCreateRGBProfileTHR(context, &white, &primaries, curves)};
    return ColourSpace::from_icc(saved(profile.get()));
}

// The sRGB tone curve as IEC 61966-2-1 gives it: linear below 0.04045, else
// ((v + 0.055) / 1.055) ^ 2.4.
Curve srgb_curve(cmsContext context) {
    const cmsFloat64Number parameters[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    return Curve{cmsBuildParametricToneCurve(context, 4, parameters)};
}

// A field of the profile's header, big-endian. Read from the bytes rather than through the
// library, whose enumerations cannot hold every value a file may carry.
uint32_t header_field(std::span<const uint8_t> icc, size_t at) {
    return icc_declared_size(icc.subspan(at));
}
constexpr size_t kClassField = 12, kColourSpaceField = 16, kPcsField = 20;

constexpr uint32_t signature(uint32_t value) { return value; }

bool usable_class(uint32_t kind, bool for_display) {
    if (kind == signature(cmsSigDisplayClass) || kind == signature(cmsSigColorSpaceClass) ||
        kind == signature(cmsSigOutputClass))
        return true;
    // A camera's or scanner's describes a picture, never a display. Device links,
    // abstract and named-colour profiles serve neither.
    return kind == signature(cmsSigInputClass) && !for_display;
}

bool near(double a, double b, double within) { return std::fabs(a - b) <= within; }

// Colorants and tone curves within a hair of the library's own sRGB profile's: what the
// many sRGB profiles in use (Windows' and HP's among them) agree on.
bool describes_srgb(cmsContext context, cmsHPROFILE profile) {
    const Profile reference{cmsCreate_sRGBProfileTHR(context)};
    const cmsTagSignature colorants[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    for (int i = 0; i < 3; ++i) {
        const auto* ours = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, colorants[i]));
        const auto* srgb = static_cast<const cmsCIEXYZ*>(cmsReadTag(reference.get(), colorants[i]));
        if (!ours || !srgb) return false;
        constexpr double kColorant = 0.003;
        if (!near(ours->X, srgb->X, kColorant) || !near(ours->Y, srgb->Y, kColorant) ||
            !near(ours->Z, srgb->Z, kColorant))
            return false;
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, curves[i]));
        const auto* srgb_trc = static_cast<const cmsToneCurve*>(cmsReadTag(reference.get(), curves[i]));
        if (!curve || !srgb_trc) return false;
        for (int step = 0; step <= 32; ++step) {
            const float v = static_cast<float>(step) / 32.0f;
            if (!near(cmsEvalToneCurveFloat(curve, v), cmsEvalToneCurveFloat(srgb_trc, v), 0.004)) return false;
        }
    }
    return true;
}

// The library's context for one question, freed after every object made in it.
struct OwnContext {
    cmsContext context = cmsCreateContext(nullptr, nullptr);
    OwnContext() = default;
    OwnContext(const OwnContext&) = delete;
    OwnContext& operator=(const OwnContext&) = delete;
    ~OwnContext() { cmsDeleteContext(context); }
};

ProfileKind kind_of(std::span<const uint8_t> icc, bool for_display) {
    const OwnContext own;
    // A profile cut short may still open (its tags are read as they are needed).
    if (icc.size() < 128 || icc_declared_size(icc) > icc.size()) return ProfileKind::Unusable;
    const uint32_t pcs = header_field(icc, kPcsField);
    if (header_field(icc, kColourSpaceField) != signature(cmsSigRgbData) ||
        !usable_class(header_field(icc, kClassField), for_display) ||
        (pcs != signature(cmsSigXYZData) && pcs != signature(cmsSigLabData)))
        return ProfileKind::Unusable;
    const Profile profile = open_profile(own.context, icc);
    if (!profile || !cmsIsIntentSupported(profile.get(), INTENT_RELATIVE_COLORIMETRIC,
                              for_display ? LCMS_USED_AS_OUTPUT : LCMS_USED_AS_INPUT))
        return ProfileKind::Unusable;
    return describes_srgb(own.context, profile.get()) ? ProfileKind::Srgb : ProfileKind::Other;
}

std::string bytes_of(const ColourSpace& space) {
    return space.is_srgb() ? std::string{} : std::string(space.icc->begin(), space.icc->end());
}

}  // namespace

ColourSpace rgb_colour_space(const Chromaticities& chromaticities, double gamma) {
    const OwnContext own;
    const Curve curve{cmsBuildGamma(own.context, gamma)};
    return made_rgb(own.context, chromaticities, curve.get());
}

ColourSpace rgb_colour_space_srgb_curve(const Chromaticities& chromaticities) {
    const OwnContext own;
    const Curve curve = srgb_curve(own.context);
    return made_rgb(own.context, chromaticities, curve.get());
}

ColourSpace adobe_rgb_1998() {
    // Made once: an immutable profile shared by every picture that states it.
    static const ColourSpace space =
        rgb_colour_space({0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06}, 563.0 / 256.0);
    return space;
}

ColourSpace jpeg_colour_space(std::vector<uint8_t> icc, ExifColour exif) {
    if (!icc.empty()) return ColourSpace::from_icc(std::move(icc));
    if (exif == ExifColour::AdobeRgb) return adobe_rgb_1998();
    return {};
}

ColourSpace reported_colour_space(const ReportedColour& reported) {
    if (!reported.profile.empty() && picture_profile_kind(reported.profile) != ProfileKind::Unusable)
        return ColourSpace::from_icc(reported.profile);
    if (reported.srgb) return {};
    if (reported.adobe_rgb) return adobe_rgb_1998();
    if (!reported.file_gamma || !(*reported.file_gamma > 0.0) || !std::isfinite(*reported.file_gamma)) return {};
    const double gamma = 1.0 / *reported.file_gamma;
    const Chromaticities c = reported.chromaticities.value_or(kSrgbChromaticities);
    const auto close = [](double a, double b) { return near(a, b, 0.001); };
    const bool srgb_primaries =
        close(c.white_x, kSrgbChromaticities.white_x) && close(c.white_y, kSrgbChromaticities.white_y) &&
        close(c.red_x, kSrgbChromaticities.red_x) && close(c.red_y, kSrgbChromaticities.red_y) &&
        close(c.green_x, kSrgbChromaticities.green_x) && close(c.green_y, kSrgbChromaticities.green_y) &&
        close(c.blue_x, kSrgbChromaticities.blue_x) && close(c.blue_y, kSrgbChromaticities.blue_y);
    if (srgb_primaries && near(gamma, 2.2, 0.022)) return {};
    // Gammas no file means, and chromaticities that are no triangle, leave the picture as it is.
    if (gamma < 0.2 || gamma > 5.0) return {};
    ColourSpace space = rgb_colour_space(c, gamma);
    if (space.is_srgb() || picture_profile_kind(*space.icc) == ProfileKind::Unusable) return {};
    return space;
}

ProfileKind picture_profile_kind(std::span<const uint8_t> icc) { return kind_of(icc, false); }
ProfileKind display_profile_kind(std::span<const uint8_t> icc) { return kind_of(icc, true); }

ColourSpace display_colour_space(std::vector<uint8_t> icc) {
    if (display_profile_kind(icc) != ProfileKind::Other) return {};
    return ColourSpace::from_icc(std::move(icc));
}

struct ColourConversions::Transform {
    cmsHTRANSFORM handle;
    explicit Transform(cmsHTRANSFORM h) : handle(h) {}
    ~Transform() { cmsDeleteTransform(handle); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
};

ColourConversions::ColourConversions() : context_(cmsCreateContext(nullptr, nullptr)) {}

ColourConversions::~ColourConversions() {
    transforms_.clear();
    if (context_) cmsDeleteContext(as_context(context_));
}

std::shared_ptr<ColourConversions::Transform> ColourConversions::transform_for(const ColourSpace& picture,
                                                                                const ColourSpace& display) {
    if (picture == display || !context_) return {};
    const std::lock_guard lock(mutex_);
    Key key{bytes_of(picture), bytes_of(display)};
    if (const auto known = transforms_.find(key); known != transforms_.end()) return known->second;
    std::shared_ptr<Transform> made;
    const cmsContext context = as_context(context_);
    // Each side: sRGB, or its profile when usable (one that describes sRGB is sRGB).
    const auto side = [&](const ColourSpace& space, bool for_display) -> std::optional<Profile> {
        if (space.is_srgb()) return std::nullopt;
        const ProfileKind kind = kind_of(*space.icc, for_display);
        if (kind != ProfileKind::Other) return std::nullopt;
        return open_profile(context, *space.icc);
    };
    std::optional<Profile> from = side(picture, false);
    std::optional<Profile> to = side(display, true);
    if (from || to) {
        if (!from) from = Profile{cmsCreate_sRGBProfileTHR(context)};
        if (!to) to = Profile{cmsCreate_sRGBProfileTHR(context)};
        // The fourth byte is ours (always 0xFF): carried through as it is. No cache of the
        // last colour inside the transform, so that threads may share it.
        const cmsHTRANSFORM handle = cmsCreateTransformTHR(
            context, from->get(), TYPE_BGRA_8, to->get(), TYPE_BGRA_8, INTENT_RELATIVE_COLORIMETRIC,
            cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_COPY_ALPHA | cmsFLAGS_NOCACHE);
        if (handle) {
            made = std::make_shared<Transform>(handle);
            ++made_;
        }
    }
    // A folder of ever new profiles never makes the cache grow without end: past this
    // many pairs it starts again (a transform in use stays with its user).
    constexpr size_t kMostPairs = 64;
    if (transforms_.size() >= kMostPairs) transforms_.clear();
    transforms_.emplace(std::move(key), made);
    return made;
}

bool ColourConversions::changes(const ColourSpace& picture, const ColourSpace& display) {
    return transform_for(picture, display) != nullptr;
}

bool ColourConversions::convert(const ColourSpace& picture, const ColourSpace& display, const FrameView& pixels) {
    const std::shared_ptr<Transform> transform = transform_for(picture, display);
    if (!transform) return false;
    if (pixels.empty()) return true;
    const auto row_bytes = static_cast<cmsUInt32Number>(pixels.stride * sizeof(Pixel));
    cmsDoTransformLineStride(transform->handle, pixels.pixels, pixels.pixels,
                             static_cast<cmsUInt32Number>(pixels.width),
                             static_cast<cmsUInt32Number>(pixels.height), row_bytes, row_bytes, 0, 0);
    return true;
}

size_t ColourConversions::transforms_made() const {
    const std::lock_guard lock(mutex_);
    return made_;
}

size_t ColourConversions::pairs_known() const {
    const std::lock_guard lock(mutex_);
    return transforms_.size();
}

}  // namespace quorvane
