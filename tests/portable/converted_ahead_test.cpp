// The built-in photographs for displays that do not show sRGB: decoded and converted on a
// worker, the next one ahead; taken by the show once made, each as its monitors show it.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>

#include "core/colour_conversion.h"
#include "core/converted_ahead.h"

namespace quorvane {
namespace {

// sRGB's primaries and a grey: what the built-in photographs hold, as sRGB numbers.
Frame srgb_bands(Pixel fourth = rgb(128, 128, 128)) {
    // Four upright bands of 8 columns fill the 32: x / 8 gives 0 for x = 0 to 7 and 3 for x = 24
    // to 31. A wider frame would index past the end of bands.
    Frame f(32, 8);
    const Pixel bands[] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), fourth};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) f.at(x, y) = bands[x / 8];
    return f;
}

// The first space belongs to the 1024x768 main screen, and each further one adds an 800x600
// screen, so three spaces give two other_screens. The loop has to count spaces before the move
// below empties it.
ShowTarget screens_showing(std::vector<ColourSpace> spaces, const std::shared_ptr<ColourConversions>& colours) {
    ShowTarget t{1024, 768};
    for (size_t n = 1; n < spaces.size(); ++n) t.other_screens.push_back({800, 600});
    t.screen_colours = std::move(spaces);
    t.colours = colours;
    return t;
}

// The pictures by name; each decoding counted, "bad" failing as a damaged one does.
struct CountingDecoder {
    // The two pictures differ in their fourth band alone, so a comparison fails if one is handed
    // out for the other.
    std::map<std::string, Frame> pictures{{"aa", srgb_bands()}, {"ab", srgb_bands(rgb(40, 200, 90))}};
    // Shared with the decoder's closure, so a test can read the count after handing the decoder
    // over; atomic because the decoding runs on a worker.
    std::shared_ptr<std::atomic<int>> decoded = std::make_shared<std::atomic<int>>(0);
    ConvertedAhead::Decoder decoder() const {
        // The map is captured by copy, so the worker never reads the one the tests index with
        // operator[].
        return [pictures = pictures, decoded = decoded](const std::string& name) {
            ++*decoded;
            if (name == "bad") throw std::runtime_error("damaged photograph");
            return pictures.at(name);
        };
    }
};

// The frame comes by value: convert changes the pixels in place, and the caller's picture must
// keep its sRGB numbers. Expected values made this way show that the right conversion was applied,
// not that its colours are correct.
Frame converted(Frame f, const ColourSpace& display, ColourConversions& colours) {
    colours.convert(ColourSpace{}, display, f.view());
    return f;
}

class ConvertedAheadTest : public testing::Test {
protected:
    std::shared_ptr<ColourConversions> colours = std::make_shared<ColourConversions>();
    ColourSpace adobe = adobe_rgb_1998();
    CountingDecoder pictures;
};

TEST_F(ConvertedAheadTest, OnlyDisplaysThatDoNotShowSrgbNeedIt) {
    EXPECT_FALSE(ConvertedAhead::needed(screens_showing({ColourSpace{}}, colours)));
    EXPECT_FALSE(ConvertedAhead::needed(screens_showing({ColourSpace{}, ColourSpace{}}, colours)));
    EXPECT_TRUE(ConvertedAhead::needed(screens_showing({adobe}, colours)));
    EXPECT_TRUE(ConvertedAhead::needed(screens_showing({ColourSpace{}, adobe}, colours)));
    // No conversions for the run, or a palette display: the pictures keep their numbers.
    EXPECT_FALSE(ConvertedAhead::needed(screens_showing({adobe}, nullptr)));
    // The same Adobe target needed conversion above; quantize alone turns the answer.
    ShowTarget palette = screens_showing({adobe}, colours);
    palette.quantize = true;
    EXPECT_FALSE(ConvertedAhead::needed(palette));
}

TEST_F(ConvertedAheadTest, ThePictureAskedAheadIsDecodedOnceAndConvertedForTheDisplay) {
    ConvertedAhead ahead(pictures.decoder(), screens_showing({adobe}, colours));
    ahead.ask("ab");
    EXPECT_TRUE(ahead.has("ab"));
    ahead.ask("ab");  // asked twice, made once
    const PreparedPicture ab = ahead.take("ab");
    // Read after take has returned, when the decoding is surely over. A count of 1 shows that
    // neither the second ask nor the take decoded again.
    EXPECT_EQ(*pictures.decoded, 1);
    EXPECT_EQ(ab.pixels.pixels(), converted(pictures.pictures["ab"], adobe, *colours).pixels());
    // Guards the line before it: a conversion that changed nothing would pass there.
    EXPECT_NE(ab.pixels.pixels(), pictures.pictures["ab"].pixels());
    EXPECT_EQ(ab.full, (PictureSize{32, 8}));
    EXPECT_TRUE(ab.colours_of_screens.empty());  // one space for every screen
    // Taken, it is no longer held; one not asked for is made when taken.
    EXPECT_FALSE(ahead.has("ab"));
    EXPECT_EQ(ahead.take("aa").pixels.pixels(), converted(pictures.pictures["aa"], adobe, *colours).pixels());
    EXPECT_EQ(*pictures.decoded, 2);
}

TEST_F(ConvertedAheadTest, APictureDecodedAlreadyIsOnlyConverted) {
    ConvertedAhead ahead(pictures.decoder(), screens_showing({adobe}, colours));
    // With the decoded frame passed in, the decoder is never called, so the count stays 0.
    const PreparedPicture aa = ahead.take("aa", pictures.pictures["aa"]);
    EXPECT_EQ(*pictures.decoded, 0);
    EXPECT_EQ(aa.pixels.pixels(), converted(pictures.pictures["aa"], adobe, *colours).pixels());
}

TEST_F(ConvertedAheadTest, ADecodingsErrorComesWhereThePictureIsTakenAndTheNextOneStillComes) {
    ConvertedAhead ahead(pictures.decoder(), screens_showing({adobe}, colours));
    // The worker's failure does not surface here; the exception is held for the take of the same
    // name. The take of "aa" then shows that one failure leaves the object usable.
    ahead.ask("bad");
    EXPECT_THROW((void)ahead.take("bad"), std::runtime_error);
    EXPECT_EQ(ahead.take("aa").pixels.width(), 32);
}

TEST_F(ConvertedAheadTest, MonitorsOfDifferentSpacesEachGetTheirOwnPixels) {
    const ColourSpace p3 = rgb_colour_space_srgb_curve({0.3127, 0.3290, 0.680, 0.320, 0.265, 0.690, 0.150, 0.060});
    // sRGB stands at 0 and 2, around a converted screen, so pixels assigned by the wrong index
    // show up.
    ConvertedAhead ahead(pictures.decoder(), screens_showing({ColourSpace{}, adobe, ColourSpace{}, p3}, colours));
    PreparedPicture aa = ahead.take("aa");
    // One entry for each screen, the main one included. It is an ASSERT because the lines below
    // index screens 0 to 3.
    ASSERT_EQ(aa.colours_of_screens.size(), 4u);
    const Frame& srgb = pictures.pictures["aa"];
    // pixels_for_screen gives a bare pointer, so the 32 * 8 = 256 pixels are copied into a vector
    // to compare with the frame's.
    EXPECT_EQ(std::vector<Pixel>(aa.pixels_for_screen(0).pixels, aa.pixels_for_screen(0).pixels + 32 * 8),
              srgb.pixels());
    EXPECT_EQ(std::vector<Pixel>(aa.pixels_for_screen(2).pixels, aa.pixels_for_screen(2).pixels + 32 * 8),
              srgb.pixels());
    EXPECT_EQ(std::vector<Pixel>(aa.pixels_for_screen(1).pixels, aa.pixels_for_screen(1).pixels + 32 * 8),
              converted(srgb, adobe, *colours).pixels());
    EXPECT_EQ(std::vector<Pixel>(aa.pixels_for_screen(3).pixels, aa.pixels_for_screen(3).pixels + 32 * 8),
              converted(srgb, p3, *colours).pixels());
}

TEST_F(ConvertedAheadTest, APictureMadeForMonitorsThatChangedIsMadeAgainForTheNewOnes) {
    ConvertedAhead ahead(pictures.decoder(), screens_showing({adobe}, colours));
    ahead.ask("aa");
    const ColourSpace prophoto = rgb_colour_space({0.3457, 0.3585, 0.7347, 0.2653, 0.1596, 0.8404, 0.0366, 0.0001}, 1.8);
    // Whatever was made or begun for Adobe RGB is dropped, so has is false at once and the take
    // below makes the picture for the new space. Stale pixels would fail the comparison.
    ahead.retarget(screens_showing({prophoto}, colours));
    EXPECT_FALSE(ahead.has("aa"));
    EXPECT_EQ(ahead.take("aa").pixels.pixels(), converted(pictures.pictures["aa"], prophoto, *colours).pixels());
}

}  // namespace
}  // namespace quorvane
