// Photographs shown before, made again on a worker of their own when the user steps back
// to them: each file for the target it is shown on, the latest wish first, a frame whose
// file fails told as such, and a held-up disk never holding up the show's end.
#include "core/picture_recall.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace quorvane {
namespace {

using namespace std::chrono_literals;

// What the loader was asked for, shared with the test (the worker may outlive it).
struct Log {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> loaded;
    size_t entered = 0;  // loads begun
    bool held = false;  // loads wait while this is set
    int news = 0;
    void wait_for_news(int count) {
        std::unique_lock<std::mutex> held_lock(lock);
        ASSERT_TRUE(changed.wait_for(held_lock, 10s, [&] { return news >= count; })) << news;
    }
};

// Makes a picture the size of its target's screen, or fails for a file named "gone".
class TargetLoader : public PictureLoader {
public:
    explicit TargetLoader(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) override {
        {
            std::unique_lock<std::mutex> held(log_->lock);
            ++log_->entered;
            log_->changed.notify_all();
            log_->changed.wait(held, [&] { return !log_->held; });
            log_->loaded.push_back(path);
        }
        if (path == "gone") throw std::runtime_error("no such file");
        out.pixels.resize(target.screen_width, target.screen_height, 0);
        out.full = {target.screen_width * 2, target.screen_height * 2};
    }

private:
    std::shared_ptr<Log> log_;
};

struct Recall {
    std::shared_ptr<Log> log = std::make_shared<Log>();
    PictureRecall recall{std::make_unique<TargetLoader>(log), [log = log] {
                             const std::lock_guard<std::mutex> held(log->lock);
                             ++log->news;
                             log->changed.notify_all();
                         }};
};

ShowTarget screen(int width, int height) { return {width, height}; }

TEST(PictureRecall, EachFileIsMadeForItsOwnScreen) {
    Recall r;
    EXPECT_FALSE(r.recall.take(7));
    r.recall.ask(7, {{{"wide.jpg", screen(40, 30), {40, 30}}, {"tall.jpg", screen(30, 40), {30, 40}}}});
    r.log->wait_for_news(1);
    EXPECT_FALSE(r.recall.take(8));  // another frame's
    std::optional<std::vector<PreparedPicture>> made = r.recall.take(7);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->size(), 2u);
    EXPECT_EQ((*made)[0].path, "wide.jpg");
    EXPECT_EQ((*made)[0].screen, (PictureSize{40, 30}));
    EXPECT_EQ((*made)[0].pixels.width(), 40);
    EXPECT_EQ((*made)[0].full, (PictureSize{80, 60}));
    EXPECT_EQ((*made)[1].path, "tall.jpg");
    EXPECT_EQ((*made)[1].pixels.height(), 40);
    // Taken, it is gone from here.
    EXPECT_FALSE(r.recall.take(7));
    EXPECT_FALSE(r.recall.failed(7));
}

TEST(PictureRecall, AFrameWhoseFileFailsIsToldAsFailed) {
    Recall r;
    r.recall.ask(3, {{{"here.jpg", screen(8, 8)}, {"gone", screen(8, 8)}}});
    r.log->wait_for_news(1);
    EXPECT_TRUE(r.recall.failed(3));
    EXPECT_FALSE(r.recall.take(3));
    EXPECT_FALSE(r.recall.making(3));
    // Asked again (the file may be back), it is tried again.
    r.recall.ask(3, {{{"here.jpg", screen(8, 8)}}});
    EXPECT_FALSE(r.recall.failed(3));
    r.log->wait_for_news(2);
    EXPECT_TRUE(r.recall.take(3));
}

TEST(PictureRecall, TheLatestWishGoesBeforeOnesNotBegun) {
    Recall r;
    {
        const std::lock_guard<std::mutex> held(r.log->lock);
        r.log->held = true;
    }
    r.recall.ask(1, {{{"1", screen(4, 4)}}});
    {
        std::unique_lock<std::mutex> held(r.log->lock);
        ASSERT_TRUE(r.log->changed.wait_for(held, 10s, [&] { return r.log->entered == 1; }));
    }
    // The first is in hand (its load waits); of the two asked meanwhile only the last is made.
    ASSERT_TRUE(r.recall.making(1));
    r.recall.ask(2, {{{"2", screen(4, 4)}}});
    r.recall.ask(3, {{{"3", screen(4, 4)}}});
    EXPECT_TRUE(r.recall.making(3));
    EXPECT_FALSE(r.recall.making(2));
    {
        const std::lock_guard<std::mutex> held(r.log->lock);
        r.log->held = false;
    }
    r.log->changed.notify_all();
    r.log->wait_for_news(2);
    EXPECT_TRUE(r.recall.take(3));
    const std::lock_guard<std::mutex> held(r.log->lock);
    EXPECT_EQ(r.log->loaded, (std::vector<std::string>{"1", "3"}));
}

TEST(PictureRecall, AHeldUpDiskDoesNotHoldUpTheEnd) {
    auto log = std::make_shared<Log>();
    log->held = true;
    const auto started = std::chrono::steady_clock::now();
    {
        PictureRecall recall(std::make_unique<TargetLoader>(log), {});
        recall.ask(1, {{{"1", screen(4, 4)}}});
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    // Let the worker go, so that it ends on its own.
    {
        const std::lock_guard<std::mutex> held(log->lock);
        log->held = false;
    }
    log->changed.notify_all();
}

TEST(PictureRecall, EachMonitorGetsItsOwnFileForItsSizeAsItIsNow) {
    ShowTarget each{1024, 768};
    each.other_screens = {{800, 600}, {600, 800}};
    each.each_monitor = true;
    const ShownFiles per_monitor = {{"wide.jpg", {1024, 768}}, {"other.jpg", {800, 600}}, {"tall.jpg", {600, 800}}};
    const RecallWish wish = recall_wish(per_monitor, each);
    ASSERT_EQ(wish.pictures.size(), 3u);
    const char* names[] = {"wide.jpg", "other.jpg", "tall.jpg"};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(wish.pictures[k].path, names[k]);
        EXPECT_EQ(wish.pictures[k].screen, screens_of(each)[k]);
        EXPECT_EQ(wish.pictures[k].target.screen_width, screens_of(each)[k].width);
        EXPECT_TRUE(wish.pictures[k].target.other_screens.empty());  // for its monitor alone
    }
    // A monitor that came since takes the others' files in turn.
    ShowTarget four = each;
    four.other_screens.push_back({1280, 1024});
    EXPECT_EQ(recall_wish(per_monitor, four).pictures.back().path, "wide.jpg");
    // The choice turned off, or one picture shown on every monitor: one picture for all.
    ShowTarget shared = each;
    shared.each_monitor = false;
    for (const auto& [files, target] : {std::pair{per_monitor, shared},
                                        std::pair{ShownFiles{{"all.jpg", {0, 0}}}, each}}) {
        const RecallWish one = recall_wish(files, target);
        ASSERT_EQ(one.pictures.size(), 1u);
        EXPECT_EQ(one.pictures[0].path, files.front().first);
        EXPECT_EQ(one.pictures[0].screen, (PictureSize{}));
        EXPECT_EQ(one.pictures[0].target.other_screens.size(), 2u);
    }
    EXPECT_TRUE(recall_wish({}, each).pictures.empty());
}

}  // namespace
}  // namespace quorvane
