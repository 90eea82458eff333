// Pictures converted from their own colour space to the display's: known colours of
// Adobe RGB (1998) and Display P3 against the values published for them, greys kept grey,
// nothing done where both sides are sRGB, each pair's transform made once, and profiles
// that cannot serve taken as sRGB.
#include "core/colour_conversion.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/photo_preparation.h"
#include "colord_profiles.h"
#include "jpeg_writer.h"

namespace quorvane {
namespace {

using test::colord_profile;

// Display P3: DCI-P3's primaries on D65 with the sRGB tone curve.
ColourSpace display_p3() {
    // The numbers are x, y pairs: white first, then red, green and blue.
    return rgb_colour_space_srgb_curve({0.3127, 0.3290, 0.680, 0.320, 0.265, 0.690, 0.150, 0.060});
}

// A profile of the library's own making, as bytes.
std::vector<uint8_t> saved_profile(cmsHPROFILE profile) {
    // Takes over the handle: the profile is closed here, so a caller may pass a freshly created
    // one straight in and must not use it afterwards. The first save has no buffer and only sets
    // the size; the second fills a vector of just that size.
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// convert() works in place on a one-pixel frame. Its result is dropped, so a pixel that comes back
// unchanged does not tell whether a transform ran; tests that care ask convert() or
// transforms_made() themselves.
Pixel converted(ColourConversions& conversions, const ColourSpace& from, const ColourSpace& to, Pixel p) {
    Frame one(1, 1, p);
    conversions.convert(from, to, one.view());
    return one.at(0, 0);
}

void expect_near(Pixel got, Pixel expected, int within, const std::string& what) {
    EXPECT_NEAR(static_cast<int>(red(got)), static_cast<int>(red(expected)), within) << what << " red";
    EXPECT_NEAR(static_cast<int>(green(got)), static_cast<int>(green(expected)), within) << what << " green";
    EXPECT_NEAR(static_cast<int>(blue(got)), static_cast<int>(blue(expected)), within) << what << " blue";
    EXPECT_EQ(got >> 24, 0xFFu) << what << ": the fourth byte stays";
}

// One row of a table of colours; `what` only names the row in a failure message.
struct KnownColour {
    const char* what;
    Pixel in_space;  // the numbers in the picture's space
    Pixel in_srgb;   // the same colour in sRGB, as published (or worked out from the primaries)
};

TEST(ColourConversion, AdobeRgbToSrgbKnownColours) {
    // sRGB's primaries written in Adobe RGB (1998) are (219, 0, 0), (144, 255, 60) and
    // (0, 0, 250); greys stay grey, black and white stay where they are.
    const KnownColour colours[] = {
        {"sRGB red", rgb(219, 0, 0), rgb(255, 0, 0)},       {"sRGB green", rgb(144, 255, 60), rgb(0, 255, 1)},
        {"sRGB blue", rgb(0, 0, 250), rgb(0, 0, 255)},      {"black", rgb(0, 0, 0), rgb(0, 0, 0)},
        {"white", rgb(255, 255, 255), rgb(255, 255, 255)}, {"grey 128", rgb(128, 128, 128), rgb(129, 129, 129)},
        {"grey 64", rgb(64, 64, 64), rgb(62, 62, 62)},      {"orange", rgb(200, 100, 50), rgb(227, 100, 42)},
    };
    ColourConversions conversions;
    // The same colours go through the built-in space and through a profile read from disk, so the
    // two must agree within the tolerance; {} as the target is sRGB. Grey 128 shows why greys
    // shift a little: (128/255)^2.19921875 is about 0.2196 of white's light, which sRGB's curve
    // writes as 129.
    for (const ColourSpace& adobe : {adobe_rgb_1998(), ColourSpace::from_icc(colord_profile("AdobeRGB1998.icc"))})
        for (const KnownColour& c : colours)
            expect_near(converted(conversions, adobe, {}, c.in_space), c.in_srgb, 2, c.what);
}

// Display P3 has sRGB's own tone curve, so grey 128 stays 128 here, where Adobe RGB's curve makes
// it 129. Only colours away from grey move.
TEST(ColourConversion, DisplayP3ToSrgbKnownColours) {
    // sRGB red and green written in Display P3 are (234, 51, 35) and (117, 251, 76).
    const KnownColour colours[] = {
        {"sRGB red", rgb(234, 51, 35), rgb(255, 0, 0)}, {"sRGB green", rgb(117, 251, 76), rgb(3, 255, 0)},
        {"grey", rgb(128, 128, 128), rgb(128, 128, 128)}, {"white", rgb(255, 255, 255), rgb(255, 255, 255)},
        {"orange", rgb(200, 100, 50), rgb(215, 93, 31)},
    };
    ColourConversions conversions;
    for (const KnownColour& c : colours) expect_near(converted(conversions, display_p3(), {}, c.in_space), c.in_srgb, 2, c.what);
    // The other way round, a picture in sRGB on a Display P3 display.
    expect_near(converted(conversions, {}, display_p3(), rgb(255, 0, 0)), rgb(234, 51, 35), 2, "to P3");
}

// A profile that was ignored, and so taken as sRGB, would leave stored green at (0, 255, 0). Here
// it has to come out red, so the test fails unless the embedded profile is really applied.
TEST(ColourConversion, SwappedRedAndGreenProfileSwapsThemBack) {
    ColourConversions conversions;
    const ColourSpace swapped = ColourSpace::from_icc(colord_profile("SwappedRedAndGreen.icc"));
    expect_near(converted(conversions, swapped, {}, rgb(0, 255, 0)), rgb(255, 0, 0), 3, "stored green");
    expect_near(converted(conversions, swapped, {}, rgb(255, 0, 0)), rgb(0, 255, 0), 3, "stored red");
    expect_near(converted(conversions, swapped, {}, rgb(0, 0, 255)), rgb(0, 0, 255), 3, "blue");
}

TEST(ColourConversion, SrgbOnSrgbDoesNothing) {
    // Declared outside the block because the curve is needed until the profile has been saved,
    // while the entries can go as soon as the curve has copied them.
    cmsToneCurve* table = nullptr;
    {
        // sRGB as a 1024-entry table of its curve, as Windows' own and HP's profile hold it.
        std::vector<cmsUInt16Number> entries(1024);
        // Dividing by 1023, not 1024, puts the last entry at exactly 1.0, which is stored as
        // 65535.
        for (size_t i = 0; i < entries.size(); ++i) {
            const double v = static_cast<double>(i) / 1023.0;
            // sRGB's curve is a straight line near black and a power above it. Entry 41 (0.0401)
            // is still on the line and is stored as 203; entry 42 (0.0411) is the first on the
            // power part.
            const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            entries[i] = static_cast<cmsUInt16Number>(std::lround(linear * 65535.0));
        }
        table = cmsBuildTabulatedToneCurve16(nullptr, 1024, entries.data());
    }
    // All three channels point to one curve, so it is freed once, and only after saved_profile has
    // turned the profile into bytes.
    cmsToneCurve* curves[3] = {table, table, table};
    const cmsCIExyY d65{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    const std::vector<uint8_t> tabulated = saved_profile(cmsCreateRGBProfile(&d65, &primaries, curves));
    cmsFreeToneCurve(table);

    const std::vector<std::pair<const char*, ColourSpace>> srgbs = {
        {"untagged", ColourSpace{}},
        {"the library's sRGB", ColourSpace::from_icc(saved_profile(cmsCreate_sRGBProfile()))},
        {"colord's sRGB", ColourSpace::from_icc(colord_profile("sRGB.icc"))},
        {"a tabulated sRGB", ColourSpace::from_icc(tabulated)},
    };
    // Red climbs from 0 to 252 while green falls from 255 to 3, and blue goes from 0 to 224 down
    // the rows, so a conversion that touches only some colours still shows.
    Frame picture(64, 8);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 8; ++y) picture.at(x, y) = rgb(x * 4, 255 - x * 4, y * 32);
    ColourConversions conversions;
    for (const auto& [what, picture_space] : srgbs)
        for (const auto& [display_what, display_space] : srgbs) {
            // A fresh copy for each of the sixteen pairs, so that one pair's change cannot carry
            // over into the next comparison.
            Frame copy = picture;
            EXPECT_FALSE(conversions.changes(picture_space, display_space)) << what << " on " << display_what;
            EXPECT_FALSE(conversions.convert(picture_space, display_space, copy.view()));
            EXPECT_EQ(copy.pixels(), picture.pixels());
        }
    // Equal pixels alone could also come from a transform that happens to round back to its input;
    // the count shows that none was made.
    EXPECT_EQ(conversions.transforms_made(), 0u);
    for (const auto& [what, space] : srgbs) {
        // The checks below read the profile's bytes through icc, which an untagged space does not
        // have to offer.
        if (space.is_srgb()) continue;
        EXPECT_EQ(picture_profile_kind(*space.icc), ProfileKind::Srgb) << what;
        EXPECT_TRUE(display_colour_space(*space.icc).is_srgb()) << what;
    }
    // A picture in the display's own space is left as it is too.
    const ColourSpace prophoto = ColourSpace::from_icc(colord_profile("ProPhotoRGB.icc"));
    // The profile is read from disk twice, so the two sides must be matched by their contents and
    // not by being the same object.
    EXPECT_FALSE(conversions.changes(prophoto, ColourSpace::from_icc(colord_profile("ProPhotoRGB.icc"))));
}

TEST(ColourConversion, EachPairIsMadeOnceForTheRun) {
    ColourConversions conversions;
    const ColourSpace adobe = ColourSpace::from_icc(colord_profile("AdobeRGB1998.icc"));
    // The same profile read again from another picture: the same pair.
    const ColourSpace adobe_again = ColourSpace::from_icc(colord_profile("AdobeRGB1998.icc"));
    const ColourSpace prophoto = ColourSpace::from_icc(colord_profile("ProPhotoRGB.icc"));
    const ColourSpace wide_display = display_colour_space(colord_profile("WideGamutRGB.icc"));
    ASSERT_FALSE(wide_display.is_srgb());
    Frame picture(16, 16, rgb(200, 100, 50));
    // The picture is converted over and over in place, so its colours mean nothing here; only the
    // return values and the counts are checked.
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(conversions.convert(adobe, {}, picture.view()));
        EXPECT_TRUE(conversions.convert(adobe_again, {}, picture.view()));
        EXPECT_TRUE(conversions.convert(prophoto, {}, picture.view()));
        EXPECT_TRUE(conversions.convert(adobe, wide_display, picture.view()));
        EXPECT_FALSE(conversions.convert({}, {}, picture.view()));
    }
    // Twelve converting calls share three transforms: Adobe RGB to sRGB, ProPhoto to sRGB, and
    // Adobe RGB to the wide display. The second reading of Adobe RGB adds none, and the sRGB pair
    // is not counted as known either.
    EXPECT_EQ(conversions.transforms_made(), 3u);
    EXPECT_EQ(conversions.pairs_known(), 3u);
}

TEST(ColourConversion, EverNewProfilesKeepTheCacheBounded) {
    ColourConversions conversions;
    Frame picture(4, 4, rgb(100, 120, 140));
    for (int n = 0; n < 200; ++n) {
        // Gammas run from 1.00 to 2.99 in steps of 0.01, so every round brings a new pair. At n =
        // 120 the gamma is 2.2 on sRGB's primaries, and even that must be converted, not taken for
        // sRGB.
        const ColourSpace space = rgb_colour_space(kSrgbChromaticities, 1.0 + n / 100.0);
        EXPECT_TRUE(conversions.convert(space, {}, picture.view())) << n;
        EXPECT_LE(conversions.pairs_known(), 64u);
    }
    // transforms_made() is a running total that includes pairs dropped since, whereas
    // pairs_known() is what the cache holds now.
    EXPECT_EQ(conversions.transforms_made(), 200u);
}

TEST(ColourConversion, ProfilesThatCannotServeAreSrgb) {
    const std::vector<uint8_t> adobe = colord_profile("AdobeRGB1998.icc");
    std::vector<uint8_t> scrambled = adobe;
    // The first 128 bytes, the ICC header, stay intact, so the profile looks right until its tags
    // are read.
    for (size_t i = 128; i < scrambled.size(); ++i) scrambled[i] = static_cast<uint8_t>(scrambled[i] * 31 + i);
    std::vector<uint8_t> header_only(adobe.begin(), adobe.begin() + 128);
    std::vector<uint8_t> truncated(adobe.begin(), adobe.begin() + static_cast<std::ptrdiff_t>(adobe.size() / 2));
    const cmsCIExyY d65{0.3127, 0.3290, 1.0};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    const std::vector<uint8_t> grey = saved_profile(cmsCreateGrayProfile(&d65, gamma));
    cmsFreeToneCurve(gamma);
    // The first four are broken as data. The last three are well-formed profiles that do not
    // describe an RGB device, so being readable is not enough to be used.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"scrambled tags", scrambled},
        {"a header only", header_only},
        {"cut in half", truncated},
        {"not a profile", std::vector<uint8_t>(3000, 0x5A)},
        {"a printer's device link (CMYK)", saved_profile(cmsCreateInkLimitingDeviceLink(cmsSigCmykData, 250))},
        {"an abstract profile", saved_profile(cmsCreateLab4Profile(nullptr))},
        {"a grey profile", grey},
    };
    ColourConversions conversions;
    const Frame picture(8, 8, rgb(10, 200, 90));
    for (const auto& [what, bytes] : cases) {
        // The same bytes are tried as a picture's profile, as a display's, and in a conversion,
        // where they must count as sRGB and leave the pixels alone.
        EXPECT_EQ(picture_profile_kind(bytes), ProfileKind::Unusable) << what;
        EXPECT_TRUE(display_colour_space(bytes).is_srgb()) << what;
        Frame copy = picture;
        EXPECT_FALSE(conversions.convert(ColourSpace::from_icc(bytes), {}, copy.view())) << what;
        EXPECT_EQ(copy.pixels(), picture.pixels()) << what;
    }
    EXPECT_EQ(conversions.transforms_made(), 0u);
}

TEST(ColourConversion, WhatTheImagingComponentReports) {
    const std::vector<uint8_t> prophoto = colord_profile("ProPhotoRGB.icc");
    // The gamma is given as the PNG chunk holds it, as the exponent for encoding: 1/2.19921875
    // stands for a curve of power 2.19921875, and 0.45455 for about 2.2.
    const ColourSpace adobe_by_chunks =
        reported_colour_space({{}, false, false, 1.0 / 2.19921875, Chromaticities{0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06}});
    struct Case {
        const char* what;
        ReportedColour reported;
        Pixel in_space;
        Pixel in_srgb;
    };
    // What cannot be used falls back to sRGB as a whole: the triangle of no area also voids the
    // gamma of 1.0 beside it, which would have changed (100, 150, 200) if it stood alone. A
    // damaged profile gives way to the sRGB flag next to it.
    const std::vector<Case> cases = {
        {"nothing", {}, rgb(100, 150, 200), rgb(100, 150, 200)},
        {"sRGB chunk", {{}, true, false, 1.0 / 2.2, {}}, rgb(100, 150, 200), rgb(100, 150, 200)},
        {"gAMA of sRGB alone", {{}, false, false, 0.45455, {}}, rgb(100, 150, 200), rgb(100, 150, 200)},
        {"gAMA with sRGB's cHRM", {{}, false, false, 0.45455, kSrgbChromaticities}, rgb(100, 150, 200), rgb(100, 150, 200)},
        // Linear numbers: half of white's light is sRGB's 188.
        {"gAMA 1.0", {{}, false, false, 1.0, {}}, rgb(128, 128, 128), rgb(188, 188, 188)},
        {"gAMA and cHRM of Adobe RGB", {{}, false, false, 1.0 / 2.19921875, Chromaticities{0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06}},
         rgb(219, 0, 0), rgb(255, 0, 0)},
        {"EXIF's Adobe RGB", {{}, false, true, {}, {}}, rgb(219, 0, 0), rgb(255, 0, 0)},
        {"a damaged profile with sRGB", {std::vector<uint8_t>(500, 1), true, false, {}, {}}, rgb(100, 150, 200), rgb(100, 150, 200)},
        {"gAMA 0", {{}, false, false, 0.0, {}}, rgb(100, 150, 200), rgb(100, 150, 200)},
        {"a triangle of no area", {{}, false, false, 1.0, Chromaticities{0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}}, rgb(100, 150, 200), rgb(100, 150, 200)},
    };
    ColourConversions conversions;
    for (const Case& c : cases)
        expect_near(converted(conversions, reported_colour_space(c.reported), {}, c.in_space), c.in_srgb, 2, c.what);
    // An embedded profile comes before what else the file says.
    const ColourSpace embedded = reported_colour_space({prophoto, true, false, 0.45455, {}});
    // Asserted first because the next line reads through icc. The report also sets the sRGB flag
    // and sRGB's gamma, and the profile must win over both.
    ASSERT_FALSE(embedded.is_srgb());
    EXPECT_EQ(*embedded.icc, prophoto);
    EXPECT_FALSE(adobe_by_chunks.is_srgb());
}

TEST(ColourConversion, JpegColourSpaceComesFromItsProfileThenItsExif) {
    const std::vector<uint8_t> prophoto = colord_profile("ProPhotoRGB.icc");
    // The EXIF entry contradicts the profile on purpose, so the result shows which of the two is
    // asked first.
    EXPECT_EQ(*jpeg_colour_space(prophoto, ExifColour::AdobeRgb).icc, prophoto);
    EXPECT_EQ(jpeg_colour_space({}, ExifColour::AdobeRgb), adobe_rgb_1998());
    // Without a profile, only EXIF's Adobe RGB leads away from sRGB; an uncalibrated or unstated
    // entry is treated just like a stated sRGB.
    for (const ExifColour exif : {ExifColour::Unstated, ExifColour::Srgb, ExifColour::Uncalibrated})
        EXPECT_TRUE(jpeg_colour_space({}, exif).is_srgb());
}

}  // namespace
}  // namespace quorvane
