// Full screen on a display whose colour profile is Adobe RGB (1998) rather than sRGB: the
// built-in photographs, whose numbers are sRGB, are shown converted for it from the first
// frame on, and the user's own photographs are converted from their own colour spaces
// (an untagged one from sRGB, one tagged ProPhoto RGB from ProPhoto) to the display's.
// Each frame is exactly the one our own code composes for that display. Once a test is
// over the display is sRGB again.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/colour_conversion.h"
#include "core/jpeg_decoder.h"
#include "display_profile_harness.h"
#include "faults_support.h"
#include "own_photos_harness.h"
#include "platform/display_colour.h"

namespace quorvane::e2e {
namespace {

class DisplayInAdobeRgb : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(display_.failure(), ""); }
    void TearDown() override { delete_settings(); }

    // The fixture's members go after TearDown, whatever the test's assertions said.
    DisplayProfile display_{L"AdobeRGB1998.icc"};
};

// A picture of sRGB numbers converted for the display, then placed as the saver places it
// (the saver converts a picture before it is stretched).
Frame compose_converted(Frame picture, const ColourSpace& display, int screen_w, int screen_h) {
    ColourConversions conversions;
    EXPECT_TRUE(conversions.convert(ColourSpace{}, display, picture.view())) << "nothing to convert";
    return compose_picture(std::move(picture), screen_w, screen_h);
}

// A frame of the display's numbers as sRGB shows them: what a person sees on it.
Frame as_seen(Frame frame, const ColourSpace& display) {
    ColourConversions conversions;
    conversions.convert(display, ColourSpace{}, frame.view());
    return frame;
}

TEST_F(DisplayInAdobeRgb, BuiltInPhotographsAreConvertedFromTheFirstFrameOn) {
    const int w = screen_width(), h = screen_height();
    const Frame aa_plain = compose_expected("aa", w, h);
    const Frame aa = compose_converted(builtin_photograph("aa"), display_.space(), w, h);
    const Frame ab = compose_converted(builtin_photograph("ab"), display_.space(), w, h);
    // The conversion shows: a photograph's colours move little on average (0.6 steps for
    // "aa", up to 21 for the built-in ones, saturated colours most), but at most of its
    // pixels (77 to 100 % of them), so that the frame as it decodes cannot pass for the
    // converted one.
    EXPECT_GT(count_differences(aa, aa_plain), count_differences(aa_plain, Frame(w, h)) / 4);
    // And it is right: on this display the converted numbers look as the photograph's own
    // do on an sRGB display, within the rounding of 8 bits both ways (0.1 to 0.5 steps on
    // average for the built-in ones).
    EXPECT_LT(mean_difference(as_seen(aa, display_.space()), aa_plain), 1.0);

    store_settings(2);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr) << saver.describe();
    // The first photograph as it decodes is never on the screen, not even for a moment.
    bool plain_shown = false;
    long long differences = -1;
    const bool shown = wait_until([&] {
        const Frame screen = capture_screen();
        plain_shown = plain_shown || count_differences(screen, aa_plain) == 0;
        differences = count_differences(screen, aa);
        return differences == 0;
    }, std::chrono::seconds(60), std::chrono::milliseconds(40));
    EXPECT_FALSE(plain_shown) << "aa was shown unconverted";
    ASSERT_TRUE(shown) << differences << " pixels differ from aa converted for the display; " << saver.describe();
    // The next one after its tick and its transition (the dissolve), converted too.
    EXPECT_TRUE(wait_for_frame(ab, 0, differences, std::chrono::seconds(60)))
        << differences << " pixels differ from ab converted for the display; " << saver.describe();
    EXPECT_EQ(message_box_count(saver.id()), 0);
}

TEST_F(DisplayInAdobeRgb, OwnPhotographsAreConvertedFromTheirOwnColourSpaces) {
    const int w = screen_width(), h = screen_height();
    const std::vector<uint8_t> prophoto = colord_profile(L"ProPhotoRGB.icc");
    ASSERT_FALSE(prophoto.empty()) << "Debian's colord-data is missing";
    PictureFolder folder(L"wide-display");
    struct Shown {
        std::wstring name;
        Frame exact;     // as our own code composes it for this display
        Frame on_srgb;   // as it is composed for an sRGB display
        Frame intended;  // the sRGB picture the file means, composed
    };
    std::vector<Shown> shown;
    const auto add = [&](const std::wstring& name, const std::vector<uint8_t>& bytes, const Frame& intended) {
        const std::wstring path = folder.write(name, bytes);
        shown.push_back({name, compose_expected_for_display(path, w, h, display_.space()),
                         compose_expected_for_display(path, w, h, ColourSpace{}), compose_picture(intended, w, h)});
    };
    // Each a size of its own, so that its placement shows which it is. The untagged one
    // means the numbers it decodes to, in sRGB.
    const std::vector<uint8_t> untagged = jpeg_bytes(quarters_picture(w / 2, h / 2));
    add(L"untagged.jpg", untagged, decode_jpeg_frame(untagged));
    const Frame prophoto_one = quarters_picture(w / 3, h / 2);
    add(L"prophoto.jpg", jpeg_bytes_with_profile(in_colour_space(prophoto_one, prophoto), prophoto, 2),
        prophoto_one);

    for (const Shown& s : shown) {
        // On this display each is shown otherwise than on an sRGB one...
        EXPECT_GT(mean_difference(s.exact, s.on_srgb), 2.0) << s.name;
        // ...and looks as it means to, within the loss of the JPEG and of 8 bits.
        EXPECT_LT(mean_difference(as_seen(s.exact, display_.space()), s.intended), 3.0) << s.name;
    }

    store_own_photo_settings(2, 1, folder.path());
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr) << saver.describe();
    std::set<size_t> seen;
    wait_until([&] {
        const Frame screen = capture_screen();
        for (size_t i = 0; i < shown.size(); ++i)
            if (count_differences(screen, shown[i].exact) == 0) seen.insert(i);
        return seen.size() == shown.size();
    }, std::chrono::seconds(60), std::chrono::milliseconds(100));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(seen.count(i), 1u) << "never shown exactly as converted for the display: " << shown[i].name;
    EXPECT_EQ(message_box_count(saver.id()), 0);
}

// The fixture itself: while it lives every program sees the profile; once it is gone the
// display is sRGB again and nothing of it is left in the registry or the colour folder.
TEST(DisplayProfileFixture, LeavesAnSrgbDisplayAndNothingElseBehind) {
    ASSERT_TRUE(win::DisplayColours{}.of_primary().is_srgb()) << "an earlier test left its profile";
    const bool key_before = colour_management_key_exists(KEY_WOW64_64KEY);
    const bool key_before_32 = colour_management_key_exists(KEY_WOW64_32KEY);
    std::wstring file;
    {
        const DisplayProfile display(L"AdobeRGB1998.icc");
        ASSERT_EQ(display.failure(), "");
        file = display.file();
        EXPECT_FALSE(win::DisplayColours{}.of_primary().is_srgb());
        EXPECT_TRUE(colour_management_key_exists(KEY_WOW64_64KEY, true) &&
                    colour_management_key_exists(KEY_WOW64_32KEY, true));
        EXPECT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_TRUE(win::DisplayColours{}.of_primary().is_srgb());
    EXPECT_EQ(colour_management_key_exists(KEY_WOW64_64KEY), key_before);
    EXPECT_EQ(colour_management_key_exists(KEY_WOW64_32KEY), key_before_32);
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace quorvane::e2e
