// Pan and zoom's motion: where it starts and ends, its easing, that it stays inside the
// picture and within the pixels the picture was prepared with, that its place depends on
// the time alone, and that each picture's motion comes from the run's generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/motion.h"
#include "core/photo_preparation.h"
#include "core/placement.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using Rect = AreaStretcher::SubpixelRect;
constexpr long long kUnit = AreaStretcher::kSubpixel;

Motion of_kind(MotionKind kind, std::chrono::milliseconds duration, uint64_t seed = 1) {
    RandomGenerator generator(seed);
    for (;;) {
        Motion m = choose_motion(generator, duration);
        if (m.kind == kind) return m;
    }
}

double zoom_of(const Rect& r, int picture_width) {
    return static_cast<double>(picture_width) * kUnit / static_cast<double>(r.width);
}

TEST(Motion, AZoomStartsAndEndsAtItsEndsAndHoldsThere) {
    const int W = 2208, H = 1380;
    const Motion in = of_kind(MotionKind::ZoomIn, 20s);
    const Motion out = of_kind(MotionKind::ZoomOut, 20s);
    const Rect whole{0, 0, W * kUnit, H * kUnit};
    const Rect in_start = view_at(in, 0ns, W, H);
    EXPECT_EQ(in_start.width, whole.width);
    EXPECT_EQ(in_start.height, whole.height);
    EXPECT_EQ(in_start.x, 0);
    EXPECT_EQ(in_start.y, 0);
    EXPECT_NEAR(zoom_of(view_at(in, 20s, W, H), W), kLargestZoom, 1e-6);
    EXPECT_NEAR(zoom_of(view_at(out, 0ns, W, H), W), kLargestZoom, 1e-6);
    EXPECT_EQ(view_at(out, 20s, W, H).width, whole.width);
    // Past its end (a tick a little late) it stays at its end; before its start at its start.
    EXPECT_EQ(view_at(in, 25s, W, H).width, view_at(in, 20s, W, H).width);
    EXPECT_EQ(view_at(in, -1s, W, H).width, whole.width);
}

TEST(Motion, AZoomKeepsItsPointInPlace) {
    // The picture's point at the focus is at the same share of the view all the way.
    const int W = 3000, H = 2000;
    const Motion m = of_kind(MotionKind::ZoomIn, 30s, 7);
    for (const auto t : {0s, 7s, 15s, 30s}) {
        const Rect r = view_at(m, t, W, H);
        const double fx = m.focus_x * W * kUnit, fy = m.focus_y * H * kUnit;
        EXPECT_NEAR((fx - static_cast<double>(r.x)) / static_cast<double>(r.width), m.focus_x, 1e-4);
        EXPECT_NEAR((fy - static_cast<double>(r.y)) / static_cast<double>(r.height), m.focus_y, 1e-4);
    }
}

TEST(Motion, APanCrossesAtOneZoomFromItsStartToItsEnd) {
    const int W = 2000, H = 1250;
    const Motion m = of_kind(MotionKind::Pan, 40s, 3);
    const Rect start = view_at(m, 0ns, W, H), end = view_at(m, 40s, W, H);
    EXPECT_NEAR(zoom_of(start, W), kPanZoomLevel, 1e-6);
    EXPECT_EQ(start.width, end.width);
    EXPECT_EQ(start.height, end.height);
    const double room_x = static_cast<double>(W * kUnit - start.width);
    const double room_y = static_cast<double>(H * kUnit - start.height);
    EXPECT_NEAR(static_cast<double>(start.x) / room_x, m.from_x, 1e-4);
    EXPECT_NEAR(static_cast<double>(end.y) / room_y, m.to_y, 1e-4);
    // A full-length pan runs from one side of the room to the other along one axis.
    const double longest = std::max(std::abs(m.to_x - m.from_x), std::abs(m.to_y - m.from_y));
    EXPECT_NEAR(longest, 1.0, 1e-9);
}

TEST(Motion, EasingHasNoJoltAtEitherEnd) {
    EXPECT_EQ(ease(0), 0.0);
    EXPECT_EQ(ease(1), 1.0);
    EXPECT_NEAR(ease(0.5), 0.5, 1e-12);
    const double h = 1e-3;
    // Speed at the ends: none; in the middle at most twice the average.
    EXPECT_LT(ease(h) / h, 1e-4);
    EXPECT_LT((1 - ease(1 - h)) / h, 1e-4);
    double last = 0, fastest = 0;
    for (int i = 1; i <= 1000; ++i) {
        const double now = ease(i / 1000.0);
        EXPECT_GE(now, last);
        fastest = std::max(fastest, (now - last) * 1000);
        last = now;
    }
    EXPECT_LT(fastest, 2.0);
    // Acceleration also starts at 0: the first steps grow smoothly from nothing.
    EXPECT_LT((ease(2 * h) - 2 * ease(h)) / (h * h), 0.1);
}

TEST(Motion, EveryViewLiesInsideThePictureAndKeepsItsShape) {
    RandomGenerator generator(99);
    const int sizes[][2] = {{2208, 1380}, {1, 1}, {7, 500}, {4000, 3}, {1104, 690}};
    for (const auto& size : sizes) {
        const int W = size[0], H = size[1];
        for (int n = 0; n < 60; ++n) {
            const Motion m = choose_motion(generator, std::chrono::milliseconds(2000 + 1700 * n));
            for (int step = -2; step <= 42; ++step) {
                const Rect r = view_at(m, m.duration * step / 40, W, H);
                SCOPED_TRACE(testing::Message() << W << "x" << H << " motion " << n << " step " << step);
                ASSERT_GE(r.x, 0);
                ASSERT_GE(r.y, 0);
                ASSERT_GT(r.width, 0);
                ASSERT_GT(r.height, 0);
                ASSERT_LE(r.x + r.width, W * kUnit);
                ASSERT_LE(r.y + r.height, H * kUnit);
                EXPECT_NEAR(static_cast<double>(r.width) / static_cast<double>(r.height),
                            static_cast<double>(W) / H, 1e-3 * W / H + 1.0 / static_cast<double>(r.height));
            }
        }
    }
}

TEST(Motion, NoFrameShowsFewerPixelsThanItsPlaceWhereThePhotographHasThem) {
    // A picture prepared for the largest zoom: at every moment of every motion its view
    // has at least as many source pixels as the placed rectangle has screen pixels.
    struct Case {
        int photo_w, photo_h, screen_w, screen_h, scale;
        bool enlarge;
    };
    const Case cases[] = {
        {6000, 4000, 1920, 1200, 100, false}, {6000, 4000, 3840, 2160, 100, false},
        {4000, 6000, 1024, 768, 80, false},   {12240, 8160, 1366, 768, 50, true},
        {2200, 1400, 1920, 1080, 100, false},
    };
    RandomGenerator generator(5);
    for (const Case& c : cases) {
        ShowTarget target{c.screen_w, c.screen_h, c.scale, c.enlarge, false};
        target = with_room_to_zoom(target);
        const PictureSize prepared = shown_size({c.photo_w, c.photo_h}, target);
        const Placement p = place_picture({c.photo_w, c.photo_h, c.screen_w, c.screen_h, c.scale, c.enlarge});
        SCOPED_TRACE(testing::Message() << c.photo_w << "x" << c.photo_h << " on " << c.screen_w);
        EXPECT_LE(prepared.width, c.photo_w);
        for (int n = 0; n < 30; ++n) {
            const Motion m = choose_motion(generator, 60s);
            for (int step = 0; step <= 20; ++step) {
                const Rect r = view_at(m, m.duration * step / 20, prepared.width, prepared.height);
                EXPECT_GE(r.width, p.PlacedWidth * kUnit - 1);
                EXPECT_GE(r.height, p.PlacedHeight * kUnit - 1);
            }
        }
    }
    // A photograph with no pixels to spare is prepared at its own size, never stretched.
    const ShowTarget tight = with_room_to_zoom({1920, 1200, 100, false, false});
    EXPECT_EQ(shown_size({2000, 1250}, tight), (PictureSize{2000, 1250}));
    // Without pan and zoom the prepared size is the placed size, as ever.
    EXPECT_EQ(shown_size({6000, 4000}, ShowTarget{1920, 1200, 100, false, false}),
              (PictureSize{1800, 1200}));
}

TEST(Motion, ThePlaceDependsOnTheTimeAloneAtAnyFrameRate) {
    // Frames at 60, 120 and 144 Hz, some skipped and some late, read the clock at the time
    // they are drawn for: every one equals the view of that time, and the motion only
    // ever goes on (a zoom in only narrows the view).
    const int W = 2208, H = 1380;
    const Motion m = of_kind(MotionKind::ZoomIn, 10s, 11);
    const MotionClock::Clock::time_point begin{std::chrono::seconds(1000)};
    for (const int hz : {60, 120, 144}) {
        MotionClock clock;
        clock.start(begin);
        long long narrowest = W * kUnit;
        for (int frame = 0; frame < hz * 10; ++frame) {
            if (frame % 7 == 3) continue;  // a frame that missed its refresh
            const auto due = begin + std::chrono::nanoseconds(1'000'000'000LL * frame / hz) +
                             (frame % 11 == 0 ? 4ms : 0ms);  // now and then a late one
            const Rect r = view_at(m, clock.elapsed(due), W, H);
            const Rect fresh = view_at(m, due - begin, W, H);
            ASSERT_EQ(r.width, fresh.width);
            ASSERT_EQ(r.x, fresh.x);
            ASSERT_LE(r.width, narrowest);
            narrowest = r.width;
        }
        EXPECT_LT(narrowest, W * kUnit) << hz;
    }
}

TEST(Motion, APausedClockHoldsTheMotionAndGoesOnFromThere) {
    MotionClock clock;
    const MotionClock::Clock::time_point t0{std::chrono::seconds(50)};
    clock.start(t0);
    EXPECT_EQ(clock.elapsed(t0 + 3s), 3s);
    clock.pause(t0 + 3s);
    EXPECT_TRUE(clock.paused());
    EXPECT_EQ(clock.elapsed(t0 + 10s), 3s);
    clock.pause(t0 + 12s);  // a second pause changes nothing
    clock.resume(t0 + 20s);
    EXPECT_EQ(clock.elapsed(t0 + 21s), 4s);
    clock.resume(t0 + 22s);  // nor does a second resume
    EXPECT_EQ(clock.elapsed(t0 + 22s), 5s);
    clock.start(t0 + 30s);   // the next picture starts afresh
    EXPECT_EQ(clock.elapsed(t0 + 30s), 0s);
}

TEST(Motion, EachPictureDrawsItsMotionFromTheRunsGenerator) {
    // The same run (seed) gives the same motions; another run others; each draw moves the
    // generator on, and over a run every kind comes.
    RandomGenerator a(42), b(42), c(43);
    std::set<MotionKind> kinds;
    int differing = 0;
    for (int n = 0; n < 40; ++n) {
        const Motion ma = choose_motion(a, 10s), mb = choose_motion(b, 10s), mc = choose_motion(c, 10s);
        EXPECT_EQ(ma.kind, mb.kind);
        EXPECT_EQ(ma.focus_x, mb.focus_x);
        EXPECT_EQ(ma.to_y, mb.to_y);
        differing += ma.kind != mc.kind || ma.focus_x != mc.focus_x;
        kinds.insert(ma.kind);
        EXPECT_GE(ma.focus_x, 0.2);
        EXPECT_LE(ma.focus_y, 0.8);
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_GT(differing, 30);
    RandomGenerator d(42);
    (void)choose_motion(d, 10s);
    RandomGenerator e(42);
    EXPECT_NE(d.random(1 << 30), e.random(1 << 30));
}

TEST(Motion, ItsSpeedFollowsTheIntervalAndIsAlwaysCalm) {
    // The fastest change of zoom, and of a pan's place, per second, for intervals from
    // the shortest to the longest: never a rush, and the long ones go their full way.
    const int W = 2208, H = 1380;
    for (const auto interval : {2s, 5s, 30s, 100s}) {
        SCOPED_TRACE(interval.count());
        for (const MotionKind kind : {MotionKind::ZoomIn, MotionKind::ZoomOut, MotionKind::Pan}) {
            const Motion m = of_kind(kind, interval, 17);
            double fastest_zoom = 0, fastest_pan = 0;
            const int frames = static_cast<int>(interval.count()) * 60;
            Rect last = view_at(m, 0ns, W, H);
            for (int f = 1; f <= frames; ++f) {
                const Rect r = view_at(m, std::chrono::nanoseconds(1'000'000'000LL * f / 60), W, H);
                fastest_zoom = std::max(fastest_zoom, std::abs(zoom_of(r, W) - zoom_of(last, W)) * 60);
                const double moved = std::hypot(static_cast<double>(r.x - last.x),
                                                static_cast<double>(r.y - last.y));
                fastest_pan = std::max(fastest_pan, moved / kUnit * 60 / W);
                last = r;
            }
            EXPECT_LT(fastest_zoom, 0.04) << "zoom per second";
            EXPECT_LT(fastest_pan, 0.03) << "share of the width per second";
            if (interval >= 30s && kind == MotionKind::ZoomIn) {
                EXPECT_NEAR(zoom_of(view_at(m, interval, W, H), W), kLargestZoom, 1e-6);
            }
        }
    }
}

TEST(Motion, AStillMotionShowsTheWholePicture) {
    const Rect r = view_at(Motion::still(), 5s, 640, 400);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 640 * kUnit);
    EXPECT_EQ(r.height, 400 * kUnit);
}

}  // namespace
}  // namespace quorvane
