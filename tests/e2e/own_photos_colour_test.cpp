// The user's own photographs in their true colours, full screen under Wine: pictures
// whose files hold an sRGB picture written in another colour space (Adobe RGB (1998) and
// ProPhoto RGB from Debian's colord-data, split over APP2 segments; red and green swapped
// with the profile that swaps them back; ProPhoto in a PNG's iCCP chunk, Adobe RGB in a
// TIFF's ICC tag; linear numbers by
// a PNG's gAMA; Adobe RGB stated only by the EXIF) are shown in the picture's own colours, each frame exactly the one our
// own code composes and placed as any other; an untagged picture exactly as before.
#include <gtest/gtest.h>

#include <set>

#include "core/colour_conversion.h"
#include "core/placement.h"
#include "faults_support.h"
#include "own_photos_harness.h"
#include "settings_dialog_harness.h"
#include "tests/portable/jpeg_writer.h"

namespace quorvane::e2e {
namespace {

class OwnPhotosInColour : public testing::Test {
protected:
    void TearDown() override { delete_settings(); }
};

TEST_F(OwnPhotosInColour, TaggedPicturesInTheirOwnColoursTheUntaggedOneAsBefore) {
    const int w = screen_width(), h = screen_height();
    // Each picture a size of its own, so that its placement shows which it is.
    const Frame original = quarters_picture(w / 4, h / 3);
    const std::vector<uint8_t> adobe = colord_profile(L"AdobeRGB1998.icc");
    const std::vector<uint8_t> prophoto = colord_profile(L"ProPhotoRGB.icc");
    const std::vector<uint8_t> swapped = colord_profile(L"SwappedRedAndGreen.icc");
    ASSERT_FALSE(adobe.empty() || prophoto.empty() || swapped.empty()) << "Debian's colord-data is missing";

    PictureFolder folder(L"colour");
    PictureFolder references(L"colour-intended");  // the intended pictures, untagged PNGs
    struct Shown {
        std::wstring name;
        Frame exact;        // as our own code composes it for the display
        Frame as_intended;  // the sRGB picture the file means, composed
        Frame as_stored;    // its numbers taken for sRGB: what was shown before
    };
    std::vector<Shown> shown;
    const auto add = [&](const std::wstring& name, const std::vector<uint8_t>& bytes, const Frame& intended) {
        const std::wstring path = folder.write(name, bytes);
        const std::wstring plain = references.write(name + L".png", png_bytes(intended));
        shown.push_back({name, compose_expected_in_colour(path, w, h), compose_expected_file(plain, w, h),
                         compose_expected_file(path, w, h)});
    };
    const Frame adobe_one = quarters_picture(w / 2, h / 2);
    const Frame prophoto_one = quarters_picture(w / 3, h / 2);
    const Frame swapped_one = quarters_picture(w / 2, h / 3);
    const Frame png_one = quarters_picture(w / 3, h / 3);
    const Frame exif_one = quarters_picture(w / 4, h / 2);
    add(L"adobe.jpg", jpeg_bytes_with_profile(in_colour_space(adobe_one, adobe), adobe, 3), adobe_one);
    add(L"prophoto.jpg", jpeg_bytes_with_profile(in_colour_space(prophoto_one, prophoto), prophoto, 2), prophoto_one);
    add(L"swapped.jpg", jpeg_bytes_with_profile(in_colour_space(swapped_one, swapped), swapped, 1), swapped_one);
    add(L"scan.png", png_bytes(in_colour_space(png_one, prophoto), prophoto), png_one);
    const Frame tiff_one = quarters_picture(w / 4, h / 4);
    add(L"scan.tif", tiff_bytes(in_colour_space(tiff_one, adobe), adobe), tiff_one);
    // Linear numbers, as a PNG's gAMA of 1.0 says.
    const Frame linear_one = quarters_picture(w / 3, h / 4);
    const ColourSpace linear = rgb_colour_space(kSrgbChromaticities, 1.0);
    add(L"linear.png", png_bytes(in_colour_space(linear_one, *linear.icc), {}, 100000), linear_one);
    add(L"camera.jpg",
        test::encode_jpeg(in_colour_space(exif_one, adobe), 95, test::exif_colour_segment(0xFFFF, "R03", false)),
        exif_one);
    const std::wstring untagged_path = folder.write(L"untagged.jpg", jpeg_bytes(original));
    const Frame untagged = compose_expected_file(untagged_path, w, h);

    for (const Shown& s : shown) {
        // The fixture shows the fault: its numbers taken for sRGB are far from what it means.
        EXPECT_GT(mean_difference(s.as_stored, s.as_intended), 10.0) << s.name;
        // And our conversion brings them back, within the loss of the JPEG and of 8 bits in
        // a space as wide as ProPhoto RGB (2 on average; 16 to 67 unconverted).
        EXPECT_LT(mean_difference(s.exact, s.as_intended), 3.0) << s.name;
    }
    // The untagged picture on this display is exactly as it decodes, unconverted.
    EXPECT_EQ(count_differences(compose_expected_in_colour(untagged_path, w, h), untagged), 0);

    store_own_photo_settings(2, 1, folder.path());
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    std::vector<const Frame*> frames;
    for (const Shown& s : shown) frames.push_back(&s.exact);
    frames.push_back(&untagged);
    std::set<size_t> seen;
    std::string swapped_quarters;
    wait_until([&] {
        const Frame screen = capture_screen();
        for (size_t i = 0; i < frames.size(); ++i) {
            if (count_differences(screen, *frames[i]) != 0 || !seen.insert(i).second) continue;
            if (i == 2) {
                const int pw = w / 2, ph = h / 3;
                swapped_quarters = quarters_seen(screen, RECT{(w - pw) / 2, (h - ph) / 2, (w + pw) / 2, (h + ph) / 2});
            }
        }
        return seen.size() == frames.size();
    }, std::chrono::seconds(60), std::chrono::milliseconds(100));
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(seen.count(i), 1u) << "never shown exactly: " << shown[i].name;
    EXPECT_EQ(seen.count(shown.size()), 1u) << "the untagged picture was not shown as before";
    EXPECT_EQ(swapped_quarters, "RGBW") << "red and green not swapped back";
    EXPECT_EQ(message_box_count(saver.id()), 0);
}

}  // namespace
}  // namespace quorvane::e2e
