// The other monitors' part of the saver, in this process, on monitors it is told of: a
// window over each monitor besides the primary one, kept where a monitor stays as it was,
// made for a new one and closed for one that is gone; a picture composed for each at its
// own size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/settings.h"
#include "saver/other_monitors.h"

namespace quorvane {
namespace {

RECT rect_of(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

class OtherMonitorsPart : public testing::Test {
protected:
    std::vector<ListedMonitor> listed_{{{0, 0, 1024, 768}, true}, {{1024, 0, 800, 600}, false}};
    OtherMonitors monitors_{MonitorInput{}, [this] { return listed_; }};
    CellGrid cells_;
};

TEST_F(OtherMonitorsPart, AWindowOverEachOtherMonitorThatFollowsTheLayout) {
    monitors_.cover(nullptr, cells_);
    ASSERT_EQ(monitors_.windows().size(), 1u);
    HWND second = monitors_.windows()[0]->handle();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(rect_of(second).left, 1024);
    EXPECT_EQ(rect_of(second).right, 1824);
    EXPECT_EQ(rect_of(second).bottom, 600);

    // A third monitor comes: the second keeps its window, the third gets a new one.
    listed_.push_back({{1824, 0, 600, 800}, false});
    const std::vector<MonitorWindow*> fresh = monitors_.follow(nullptr, cells_);
    ASSERT_EQ(fresh.size(), 1u);
    ASSERT_EQ(monitors_.windows().size(), 2u);
    EXPECT_EQ(monitors_.windows()[0]->handle(), second);
    EXPECT_EQ(fresh[0]->area(), (MonitorArea{1824, 0, 600, 800}));
    EXPECT_TRUE(IsWindowVisible(fresh[0]->handle())) << "a new monitor is covered at once";

    // The second goes: its window with it.
    listed_.erase(listed_.begin() + 1);
    EXPECT_TRUE(monitors_.follow(nullptr, cells_).empty());
    ASSERT_EQ(monitors_.windows().size(), 1u);
    EXPECT_FALSE(IsWindow(second));
}

TEST_F(OtherMonitorsPart, APictureIsComposedForEachMonitorAtItsSize) {
    listed_.push_back({{1824, 0, 600, 800}, false});
    monitors_.cover(nullptr, cells_);
    ASSERT_EQ(monitors_.windows().size(), 2u);
    // A white picture of the primary's shape, larger than both: on the landscape monitor
    // it fills the screen, on the portrait one it is letterboxed.
    const Pixel kWhite = rgb(255, 255, 255);
    Frame white(1024, 768, kWhite);
    const Settings settings = default_settings();
    AreaStretcher stretcher;
    monitors_.compose(white.view(), 1024, 768, settings, stretcher);
    const FrameView landscape = monitors_.windows()[0]->back_buffer().view();
    const FrameView portrait = monitors_.windows()[1]->back_buffer().view();
    ASSERT_EQ(landscape.width, 800);
    ASSERT_EQ(portrait.height, 800);
    EXPECT_EQ(landscape.at(400, 300), kWhite);
    EXPECT_EQ(portrait.at(300, 400), kWhite);
    EXPECT_EQ(portrait.at(300, 10), kBlack) << "black above a picture wider than the monitor";
}

TEST_F(OtherMonitorsPart, EachWindowsOwnPictureIsComposedBesideTheShowAndReadyForItsEffect) {
    listed_.push_back({{1824, 0, 600, 800}, false});
    monitors_.cover(nullptr, cells_);
    ASSERT_EQ(monitors_.windows().size(), 2u);
    const Pixel kRed = rgb(200, 0, 0), kBlue = rgb(0, 0, 200);
    auto red = std::make_shared<Frame>(1600, 1000, kRed);
    auto blue = std::make_shared<Frame>(1000, 1600, kBlue);
    const std::weak_ptr<Frame> red_held = red, blue_held = blue;
    std::vector<MonitorPicture> pictures;
    pictures.push_back({red->view(), 1600, 1000, red});
    pictures.push_back({blue->view(), 1000, 1600, blue});
    red.reset();
    blue.reset();
    monitors_.compose_each_later(std::move(pictures), default_settings());
    // Before its effect the frames are waited for: each window has its own picture, and
    // the pictures have gone.
    monitors_.hold_shown_frames();
    EXPECT_TRUE(red_held.expired());
    EXPECT_TRUE(blue_held.expired());
    const FrameView landscape = monitors_.windows()[0]->back_buffer().view();
    const FrameView portrait = monitors_.windows()[1]->back_buffer().view();
    EXPECT_EQ(landscape.at(400, 300), kRed);
    EXPECT_EQ(landscape.at(400, 10), kBlack) << "a wider picture, black above it";
    EXPECT_EQ(portrait.at(300, 400), kBlue);
    EXPECT_EQ(portrait.at(10, 400), kBlack) << "a narrower picture, black beside it";

    // The monitors change while a composition may still run: the windows follow safely.
    auto again = std::make_shared<Frame>(1000, 1600, kRed);
    std::vector<MonitorPicture> next;
    next.push_back({again->view(), 1000, 1600, again});
    next.push_back({again->view(), 1000, 1600, again});
    again.reset();
    monitors_.compose_each_later(std::move(next), default_settings());
    listed_.erase(listed_.begin() + 1);
    monitors_.follow(nullptr, cells_);
    ASSERT_EQ(monitors_.windows().size(), 1u);
    EXPECT_EQ(monitors_.windows()[0]->area().width, 600);
    monitors_.close();
}

}  // namespace
}  // namespace quorvane
