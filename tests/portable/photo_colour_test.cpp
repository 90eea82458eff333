// A photograph from the user's folder made ready in its true colours: its embedded
// profile (split over segments) or its EXIF's Adobe RGB converted for each screen's colour
// space as it is prepared; an untagged picture on sRGB screens exactly as it decodes.
#include <gtest/gtest.h>


#include "core/colour_conversion.h"
#include "core/photo_preparation.h"
#include "colord_profiles.h"
#include "jpeg_writer.h"

namespace quorvane {
namespace {

using test::colord_profile;

// A picture of three flat bands: sRGB's red, green and blue as Adobe RGB (1998) writes
// them; shown in Adobe RGB they are sRGB's primaries.
Frame adobe_bands() {
    Frame f(48, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x) f.at(x, y) = x < 16 ? rgb(219, 0, 0) : x < 32 ? rgb(144, 255, 60) : rgb(0, 0, 250);
    return f;
}

void expect_colour(Pixel got, Pixel expected, int within, const char* what) {
    EXPECT_NEAR(static_cast<int>(red(got)), static_cast<int>(red(expected)), within) << what;
    EXPECT_NEAR(static_cast<int>(green(got)), static_cast<int>(green(expected)), within) << what;
    EXPECT_NEAR(static_cast<int>(blue(got)), static_cast<int>(blue(expected)), within) << what;
}

void expect_srgb_primaries(const FrameView& f, int within) {
    expect_colour(f.at(f.width / 6, f.height / 2), rgb(255, 0, 0), within, "red band");
    expect_colour(f.at(f.width / 2, f.height / 2), rgb(0, 255, 0), within, "green band");
    expect_colour(f.at(f.width * 5 / 6, f.height / 2), rgb(0, 0, 255), within, "blue band");
}

ShowTarget target_with(std::vector<ColourSpace> screens, std::shared_ptr<ColourConversions> colours) {
    ShowTarget t{48, 16, 100, false, false};
    for (size_t n = 1; n < screens.size(); ++n) t.other_screens.push_back({48, 16});
    t.screen_colours = std::move(screens);
    t.colours = std::move(colours);
    return t;
}

TEST(PhotoColour, EmbeddedProfileOrExifAdobeRgbIsConvertedAsThePictureIsPrepared) {
    const std::vector<uint8_t> plain = test::encode_jpeg(adobe_bands(), 95);
    const std::vector<uint8_t> adobe = colord_profile("AdobeRGB1998.icc");
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> tagged = {
        {"profile in one segment", test::with_icc_profile(plain, adobe)},
        {"profile in three, out of order", test::with_icc_profile(plain, adobe, 3, {2, 3, 1})},
        {"EXIF ColorSpace uncalibrated, index R03",
         test::encode_jpeg(adobe_bands(), 95, test::exif_colour_segment(0xFFFF, "R03", true))},
    };
    const auto conversions = std::make_shared<ColourConversions>();
    for (const auto& [what, jpeg] : tagged) {
        SCOPED_TRACE(what);
        PreparedPicture prepared;
        prepare_jpeg(jpeg, target_with({{}}, conversions), prepared);
        expect_srgb_primaries(prepared.pixels.view(), 3);
    }
    EXPECT_EQ(conversions->transforms_made(), 2u);  // the colord profile, and the one made from EXIF
}

TEST(PhotoColour, UntaggedOrDamagedOnSrgbScreensIsExactlyAsDecoded) {
    const std::vector<uint8_t> plain = test::encode_jpeg(adobe_bands(), 95);
    std::vector<uint8_t> cut = colord_profile("AdobeRGB1998.icc");
    cut.resize(cut.size() - 40);
    const std::vector<uint8_t> damaged = test::with_icc_profile(plain, cut, 2);
    const std::vector<uint8_t> srgb_tagged = test::with_icc_profile(plain, colord_profile("sRGB.icc"), 2);
    PreparedPicture as_decoded;
    prepare_jpeg(plain, ShowTarget{48, 16, 100, false, false}, as_decoded);
    const auto conversions = std::make_shared<ColourConversions>();
    for (const auto* jpeg : {&plain, &damaged, &srgb_tagged}) {
        PreparedPicture prepared;
        prepare_jpeg(*jpeg, target_with({{}, {}}, conversions), prepared);
        EXPECT_EQ(prepared.pixels.pixels(), as_decoded.pixels.pixels());
        EXPECT_TRUE(prepared.other_colours.empty());
    }
    EXPECT_EQ(conversions->transforms_made(), 0u);
}

TEST(PhotoColour, OnePictureForScreensOfDifferentSpaces) {
    const auto conversions = std::make_shared<ColourConversions>();
    const ColourSpace adobe = adobe_rgb_1998();
    const ColourSpace wide = display_colour_space(colord_profile("WideGamutRGB.icc"));
    const Frame picture = adobe_bands();
    struct Case {
        const char* what;
        ColourSpace picture;
        std::vector<ColourSpace> screens;
        std::vector<size_t> expected_of_screens;  // empty: every screen shows `pixels`
        size_t copies;
    };
    const std::vector<Case> cases = {
        {"sRGB picture, sRGB screens", {}, {{}, {}, {}}, {}, 0},
        {"Adobe picture, sRGB screens", adobe, {{}, {}, {}}, {}, 0},
        {"sRGB picture, one wide screen", {}, {{}, wide, {}}, {0, 1, 0}, 1},
        {"Adobe picture on Adobe and sRGB screens", adobe, {adobe, {}, adobe}, {0, 1, 0}, 1},
        {"Adobe picture on three spaces", adobe, {wide, {}, adobe}, {0, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreparedPicture prepared;
        prepared.pixels = picture;
        convert_for_screens(c.picture, target_with(c.screens, conversions), prepared);
        EXPECT_EQ(prepared.colours_of_screens, c.expected_of_screens);
        EXPECT_EQ(prepared.other_colours.size(), c.copies);
        // Each screen's pixels are the picture converted for that screen alone.
        for (size_t s = 0; s < c.screens.size(); ++s) {
            Frame alone = picture;
            conversions->convert(c.picture, c.screens[s], alone.view());
            const FrameView shown = prepared.pixels_for_screen(s);
            EXPECT_EQ(std::vector<Pixel>(shown.pixels, shown.pixels + shown.width * shown.height), alone.pixels())
                << "screen " << s;
        }
    }
}

TEST(PhotoColour, EachScreensOwnPictureTakesItsSpaceAndAPaletteDisplayNone) {
    const auto conversions = std::make_shared<ColourConversions>();
    const ColourSpace wide = display_colour_space(colord_profile("WideGamutRGB.icc"));
    ShowTarget target = target_with({{}, wide}, conversions);
    target.each_monitor = true;
    EXPECT_TRUE(on_screen(target, size_t{0}).screen_colours.front().is_srgb());
    EXPECT_EQ(on_screen(target, size_t{1}).screen_colours.front(), wide);
    EXPECT_EQ(on_screen(target, size_t{1}).colours, conversions);
    EXPECT_TRUE(on_screen(target, size_t{5}).screen_colours.front().is_srgb());

    // On a palette display the decoder chose the palette from the picture's own numbers.
    PreparedPicture on_palette;
    on_palette.pixels = adobe_bands();
    ShowTarget palette = target_with({wide}, conversions);
    palette.quantize = true;
    convert_for_screens(adobe_rgb_1998(), palette, on_palette);
    EXPECT_EQ(on_palette.pixels.pixels(), adobe_bands().pixels());
}

TEST(PhotoColour, AScreensOwnPictureShownOnAnotherTakesThatScreensColours) {
    // Made for an sRGB screen from an Adobe RGB picture, then shown once more on a screen in
    // Wide Gamut RGB, on one in sRGB, on a palette display's.
    const auto conversions = std::make_shared<ColourConversions>();
    const ColourSpace wide = display_colour_space(colord_profile("WideGamutRGB.icc"));
    ShowTarget target = target_with({{}, wide}, conversions);
    target.each_monitor = true;
    PreparedPicture prepared;
    prepared.pixels = adobe_bands();
    convert_for_screens(adobe_rgb_1998(), on_screen(target, size_t{0}), prepared);
    ASSERT_TRUE(prepared.converted_to.has_value());
    EXPECT_TRUE(prepared.converted_to->is_srgb());

    const std::optional<Frame> on_wide = pixels_for_other_space(prepared, wide, *conversions);
    ASSERT_TRUE(on_wide.has_value());
    Frame expected = prepared.pixels;
    conversions->convert(ColourSpace{}, wide, expected.view());
    EXPECT_EQ(on_wide->pixels(), expected.pixels());
    EXPECT_NE(on_wide->pixels(), prepared.pixels.pixels());
    EXPECT_FALSE(pixels_for_other_space(prepared, ColourSpace{}, *conversions).has_value())
        << "the space it was made for";

    // Pixels that kept the picture's numbers (a palette display) are shown as they are.
    PreparedPicture on_palette;
    on_palette.pixels = adobe_bands();
    ShowTarget palette = on_screen(target, size_t{1});
    palette.quantize = true;
    convert_for_screens(adobe_rgb_1998(), palette, on_palette);
    EXPECT_FALSE(on_palette.converted_to.has_value());
    EXPECT_FALSE(pixels_for_other_space(on_palette, ColourSpace{}, *conversions).has_value());
}

TEST(PhotoColour, SwappedRedAndGreenIsShownInItsOwnColours) {
    // Stored green over red, with a profile that says the channels are the other way round.
    Frame stored(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) stored.at(x, y) = y < 8 ? rgb(0, 255, 0) : rgb(255, 0, 0);
    const std::vector<uint8_t> jpeg =
        test::with_icc_profile(test::encode_jpeg(stored, 95), colord_profile("SwappedRedAndGreen.icc"), 2, {2, 1});
    PreparedPicture prepared;
    prepare_jpeg(jpeg, target_with({{}}, std::make_shared<ColourConversions>()), prepared);
    expect_colour(prepared.pixels.at(16, 3), rgb(255, 0, 0), 4, "top");
    expect_colour(prepared.pixels.at(16, 12), rgb(0, 255, 0), 4, "bottom");
}

}  // namespace
}  // namespace quorvane
