// The pictures that pan and zoom on each screen: each shows the picture its transition
// brought in, from the start of its motion, with pixels of its own.
#include <gtest/gtest.h>

#include "core/compose.h"
#include "core/moving_picture.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using Clock = PictureMotions::Clock;

// Neighbouring pixels differ, so a shifted or zoomed copy can be told from the original. Blue
// stays at 40, so no pixel of the picture itself is pure black like the border.
Frame gradient(int w, int h) {
    Frame f(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f.at(x, y) = rgb(static_cast<unsigned>(x * 255 / w), static_cast<unsigned>(y * 255 / h), 40);
    return f;
}

// Draws motions until one zooms in. The generator restarts from the same seed on each call, so
// every call with the same duration goes through the same draws.
Motion zoom_in(std::chrono::milliseconds duration) {
    RandomGenerator generator(8);
    for (;;) {
        const Motion m = choose_motion(generator, duration);
        if (m.kind == MotionKind::ZoomIn) return m;
    }
}

TEST(PictureMotions, EachScreenShowsWhatItsTransitionBroughtInFromItsStart) {
    Frame picture = gradient(230, 138);
    const Placement p = place_picture({230, 138, 240, 160, 100, false});
    PictureMotions motions;
    // A start other than the clock's zero shows that elapsed() counts from begin(): asked at 9s on
    // this clock, it must give 2s.
    const Clock::time_point t0{std::chrono::seconds(7)};
    EXPECT_FALSE(motions.moving());
    motions.stage(0, moving_copy(picture.view(), p, zoom_in(10s)));
    motions.stage(2, moving_copy(picture.view(), p, zoom_in(10s)));
    EXPECT_FALSE(motions.moving()) << "staged only: its transition has not come yet";
    motions.begin(t0);
    ASSERT_TRUE(motions.moving());
    EXPECT_NE(motions.current(0), nullptr);
    EXPECT_EQ(motions.current(1), nullptr) << "a screen given nothing shows no motion";
    EXPECT_NE(motions.current(2), nullptr);
    EXPECT_EQ(motions.elapsed(t0 + 2s), 2s);

    // Its first frame is the still frame; later ones differ, inside the same place.
    AreaStretcher stretcher;
    // The two frames start in different colours, so they can only come out equal if both ways of
    // drawing write every pixel, the border included.
    Frame still(240, 160, rgb(1, 1, 1)), moving(240, 160, rgb(2, 2, 2));
    compose_frame(still.view(), picture.view(), p, stretcher);
    motions.current(0)->draw(moving.view(), motions.elapsed(t0), stretcher);
    EXPECT_EQ(moving.pixels(), still.pixels());
    motions.current(0)->draw(moving.view(), motions.elapsed(t0 + 5s), stretcher);
    EXPECT_NE(moving.pixels(), still.pixels());
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            // The right and bottom edges are exclusive: a place with left 0 and width 240 covers
            // columns 0 to 239.
            const bool inside = x >= p.PlacedLeft && x < p.PlacedLeft + p.PlacedWidth &&
                                y >= p.PlacedTop && y < p.PlacedTop + p.PlacedHeight;
            if (!inside) {
                // ASSERT stops at the first wrong pixel; EXPECT could report up to 38400 of them.
                ASSERT_EQ(moving.at(x, y), kBlack) << x << "," << y;
            }
        }

    // The next transition without a picture staged for a screen: it stands still.
    motions.stage(2, moving_copy(picture.view(), p, zoom_in(10s)));
    // begin() replaces the whole set: screen 0 had a motion from the first transition but nothing
    // staged since, so it loses it.
    motions.begin(t0 + 10s);
    EXPECT_EQ(motions.current(0), nullptr);
    EXPECT_NE(motions.current(2), nullptr);
    motions.clear();
    EXPECT_FALSE(motions.moving());
}

TEST(PictureMotions, APictureKeepsItsOwnPixelsOnceTheSourceLetsGo) {
    Frame picture = gradient(64, 40);
    const Placement p = place_picture({64, 40, 64, 40, 100, false});
    PictureMotions motions;
    motions.stage(0, moving_copy(picture.view(), p, zoom_in(4s)));
    // Kept for comparison, since the fill below overwrites the picture that was staged.
    const Frame original = picture;
    fill(picture.view(), rgb(255, 0, 0));  // the source reuses its pixels
    motions.begin(Clock::time_point{});
    EXPECT_EQ(motions.current(0)->pixels.pixels(), original.pixels());
}

TEST(PictureMotions, AStillPictureAsksForNoFrames) {
    // On battery the pictures are staged without motion: nothing needs a frame.
    Frame picture = gradient(64, 40);
    PictureMotions motions;
    motions.stage(0, moving_copy(picture.view(), place_picture({64, 40, 80, 60, 100, false}),
                                 Motion::still()));
    motions.begin(Clock::time_point{});
    // A still motion counts as none even after begin(), so current() gives null just as for a
    // screen with nothing staged.
    EXPECT_FALSE(motions.moving());
    EXPECT_EQ(motions.current(0), nullptr);
}

TEST(PictureMotions, APausedShowHoldsEveryScreenAndANewPictureStartsHeld) {
    Frame picture = gradient(64, 40);
    const Placement p = place_picture({64, 40, 64, 40, 100, false});
    PictureMotions motions;
    const Clock::time_point t0{std::chrono::seconds(1)};
    motions.stage(0, moving_copy(picture.view(), p, zoom_in(8s)));
    motions.begin(t0);
    motions.pause(t0 + 3s);
    EXPECT_EQ(motions.elapsed(t0 + 9s), 3s);
    motions.stage(0, moving_copy(picture.view(), p, zoom_in(8s)));
    // Beginning while paused sets the new picture's time to 0 and leaves it there until resume().
    motions.begin(t0 + 10s);
    EXPECT_EQ(motions.elapsed(t0 + 12s), 0s);
    motions.resume(t0 + 12s);
    // Only the second since resume() counts; without the hold this would be 3s, from 10s to 13s.
    EXPECT_EQ(motions.elapsed(t0 + 13s), 1s);
}

}  // namespace
}  // namespace quorvane
