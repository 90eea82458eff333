// Frames composed beside the show: each frame given is composed as compose_frame would,
// by the time finish() returns, the pictures let go once composed; frames given later wait
// for those given before; and what is given is done before the composition goes.
#include "core/background_composition.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvane {
namespace {

struct Given {
    std::shared_ptr<Frame> picture;
    std::weak_ptr<Frame> held;
};

Given picture_of(int w, int h, Pixel colour) {
    auto picture = std::make_shared<Frame>(w, h, colour);
    return {picture, picture};
}

BackgroundComposition::Job job(Frame& frame, Given& given) {
    Frame& picture = *given.picture;
    const Placement p = place_picture({picture.width(), picture.height(), frame.width(), frame.height(), 100, false});
    BackgroundComposition::Job made{frame.view(), picture.view(), p, std::move(given.picture)};
    return made;
}

TEST(BackgroundComposition, EachFrameIsComposedByFinishAndItsPictureLetGo) {
    Frame wide(320, 200, rgb(9, 9, 9)), tall(200, 320, rgb(9, 9, 9));
    Given red = picture_of(640, 300, rgb(200, 0, 0)), blue = picture_of(100, 400, rgb(0, 0, 200));
    // What compose_frame makes of them on the show's thread.
    Frame expected_wide(320, 200), expected_tall(200, 320);
    AreaStretcher stretcher;
    compose_frame(expected_wide.view(), red.picture->view(),
                  place_picture({640, 300, 320, 200, 100, false}), stretcher);
    compose_frame(expected_tall.view(), blue.picture->view(),
                  place_picture({100, 400, 200, 320, 100, false}), stretcher);

    BackgroundComposition beside;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            red = picture_of(640, 300, rgb(200, 0, 0));
            blue = picture_of(100, 400, rgb(0, 0, 200));
            wide = Frame(320, 200, rgb(9, 9, 9));
            tall = Frame(200, 320, rgb(9, 9, 9));
        }
        std::vector<BackgroundComposition::Job> jobs;
        jobs.push_back(job(wide, red));
        jobs.push_back(job(tall, blue));
        beside.start(std::move(jobs));
        beside.finish();
        EXPECT_EQ(wide.pixels(), expected_wide.pixels());
        EXPECT_EQ(tall.pixels(), expected_tall.pixels());
        EXPECT_TRUE(red.held.expired()) << "a picture was kept after it was composed";
        EXPECT_TRUE(blue.held.expired());
    }
}

TEST(BackgroundComposition, LaterFramesWaitForEarlierOnesAndNothingGivenIsLost) {
    // Many frames, given one after another without waiting, and the composition going
    // right after the last: each is composed in full.
    std::vector<Frame> frames(8, Frame(256, 256, rgb(9, 9, 9)));
    std::optional<BackgroundComposition> beside(std::in_place);
    for (size_t i = 0; i < frames.size(); ++i) {
        Given given = picture_of(512, 512, rgb(static_cast<unsigned>(20 * i), 100, 0));
        std::vector<BackgroundComposition::Job> jobs;
        jobs.push_back(job(frames[i], given));
        beside->start(std::move(jobs));
    }
    beside.reset();
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].at(0, 0), rgb(static_cast<unsigned>(20 * i), 100, 0)) << i;
        EXPECT_EQ(frames[i].at(255, 255), rgb(static_cast<unsigned>(20 * i), 100, 0)) << i;
    }
}

}  // namespace
}  // namespace quorvane
