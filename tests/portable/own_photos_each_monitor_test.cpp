// The user's folder when each monitor shows a photograph of its own, with a stand-in
// loader whose files say their size: at every tick each monitor gets a picture of the
// round, none on two monitors while the round has enough, each of its monitor's shape
// while the round has such pictures left, every picture once a round before any repeats,
// each prepared for its own monitor; and with one picture for every monitor, as before.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "core/monitor_pictures.h"
#include "core/own_photos.h"
#include "posix_lister.h"
#include "temp_tree.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using test::TempTree;

// What the loader was asked for.
struct LoaderLog {
    std::mutex mutex;
    std::vector<ShowTarget> loads;
    std::atomic<int> measures{0};
};

// A file holds "width height number": "decoded" as a 1 x 1 picture of red `number`, of
// that upright size, and measured without loading.
class SizedLoader : public PictureLoader {
public:
    explicit SizedLoader(std::shared_ptr<LoaderLog> log, std::chrono::milliseconds decoding = {})
        : log_(std::move(log)), decoding_(decoding) {}
    void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) override {
        std::this_thread::sleep_for(decoding_);  // a large picture takes its time
        const auto [size, number] = read(path);
        {
            const std::lock_guard lock(log_->mutex);
            log_->loads.push_back(target);
        }
        out.pixels.resize(1, 1, rgb(static_cast<unsigned>(number), 0, 0));
        out.full = size;
    }
    PictureSize measure(const std::string& path) override {
        ++log_->measures;
        return read(path).first;
    }

private:
    static std::pair<PictureSize, int> read(const std::string& path) {
        std::ifstream in(path);
        PictureSize size;
        int number = -1;
        if (!(in >> size.width >> size.height >> number)) throw std::runtime_error("not a picture");
        return {size, number};
    }
    std::shared_ptr<LoaderLog> log_;  // shared: the worker may outlive the test
    std::chrono::milliseconds decoding_;
};

int number_of(const PreparedPicture& p) { return static_cast<int>(red(p.pixels.at(0, 0))); }

// A folder of pictures, one per letter: W wide, T tall, S close to square (of either
// orientation); each numbered by its place.
std::map<int, PictureSize> make_pictures(const TempTree& tree, const std::string& letters) {
    std::map<int, PictureSize> pictures;
    for (size_t i = 0; i < letters.size(); ++i) {
        const int n = static_cast<int>(i);
        const PictureSize size = letters[i] == 'W'   ? PictureSize{1600 + n, 1000}
                                 : letters[i] == 'T' ? PictureSize{1000, 1600 + n}
                                 : i % 2             ? PictureSize{1100, 1000 + n}
                                                     : PictureSize{1000 + n, 1100};
        pictures[n] = size;
        tree.file("p" + std::to_string(n) + ".jpg",
                  std::to_string(size.width) + " " + std::to_string(size.height) + " " + std::to_string(n));
    }
    return pictures;
}

ShowTarget target_of(const std::vector<PictureSize>& screens, bool each_monitor = true) {
    ShowTarget target{screens[0].width, screens[0].height, 100, false, false};
    target.other_screens.assign(screens.begin() + 1, screens.end());
    target.each_monitor = each_monitor;
    return target;
}

std::unique_ptr<OwnPhotos> source(const TempTree& tree, const ShowTarget& target, std::shared_ptr<LoaderLog> log,
                                  uint64_t seed, OwnPhotosTiming timing = {std::chrono::seconds(30), std::chrono::hours(1)},
                                  std::chrono::milliseconds decoding = {}) {
    auto own = std::make_unique<OwnPhotos>(tree.root(), std::make_unique<test::PosixLister>(), jpeg_extensions(),
                                           std::make_unique<SizedLoader>(std::move(log), decoding), seed, timing);
    own->start(target);
    return own;
}

// One tick: the screen (its place in the target) and the picture each picture of the set
// was prepared for.
using Tick = std::vector<std::pair<size_t, int>>;

std::vector<Tick> run_ticks(OwnPhotos& own, const std::vector<PictureSize>& screens, int ticks) {
    std::vector<Tick> shown;
    for (int t = 0; t < ticks; ++t) {
        const std::vector<PreparedPicture> set = own.take_set(std::chrono::steady_clock::now() + 5s);
        Tick tick;
        for (const PreparedPicture& p : set) {
            size_t screen = screens.size();
            for (size_t k = 0; k < screens.size(); ++k)
                if (screens[k] == p.screen) screen = k;
            tick.emplace_back(screen, number_of(p));
        }
        shown.push_back(tick);
    }
    return shown;
}

std::string describe(const std::vector<Tick>& ticks) {
    std::ostringstream out;
    for (const Tick& tick : ticks) {
        out << "[";
        for (const auto& [screen, number] : tick) out << " " << screen << ":" << number;
        out << " ]";
    }
    return out.str();
}

// The rules, checked on what was shown: the k-th time a picture comes, it comes in the
// k-th round.
void expect_the_rules(const std::vector<Tick>& ticks, const std::vector<PictureSize>& screens,
                      const std::map<int, PictureSize>& pictures) {
    SCOPED_TRACE(describe(ticks));
    std::map<int, int> count;
    std::map<std::pair<int, int>, size_t> tick_of;  // (picture, round) -> tick
    for (size_t t = 0; t < ticks.size(); ++t) {
        const Tick& tick = ticks[t];
        // Every monitor has a picture of its own, or, with fewer pictures than monitors,
        // every picture is on one.
        EXPECT_EQ(tick.size(), std::min(screens.size(), pictures.size())) << "tick " << t;
        std::set<size_t> on_screens;
        std::set<int> numbers;
        for (const auto& [screen, number] : tick) {
            EXPECT_LT(screen, screens.size()) << "tick " << t << ": prepared for no screen of the target";
            EXPECT_TRUE(on_screens.insert(screen).second) << "tick " << t << ": two pictures for one screen";
            EXPECT_TRUE(numbers.insert(number).second) << "tick " << t << ": one picture on two screens";
            tick_of[{number, count[number]++}] = t;
        }
        // Every picture once a round before any repeats.
        int low = INT32_MAX, high = 0;
        for (const auto& [number, size] : pictures) {
            low = std::min(low, count[number]);
            high = std::max(high, count[number]);
        }
        EXPECT_LE(high - low, 1) << "tick " << t;
    }
    // A picture not of its monitor's shape only when its round had none of that shape
    // left, but for those on other monitors at the same tick.
    std::map<int, int> seen;
    for (size_t t = 0; t < ticks.size(); ++t) {
        std::set<int> at_this_tick;
        for (const auto& [screen, number] : ticks[t]) at_this_tick.insert(number);
        for (const auto& [screen, number] : ticks[t]) {
            const int round = seen[number]++;
            const Shape monitor = monitor_shape(screens.at(screen));
            if (suits(picture_shape(pictures.at(number)), monitor)) continue;
            for (const auto& [other, size] : pictures) {
                if (!suits(picture_shape(size), monitor) || at_this_tick.count(other)) continue;
                const auto when = tick_of.find({other, round});
                EXPECT_TRUE(when != tick_of.end() && when->second <= t)
                    << "tick " << t << ": picture " << number << " on screen " << screen << " while picture "
                    << other << " of its shape was still to come in round " << round;
            }
        }
    }
}

TEST(OwnPhotosEachMonitor, EveryMonitorGetsAPictureOfItsOwnByTheRulesOfTheRound) {
    const std::vector<PictureSize> three{{1024, 768}, {800, 600}, {600, 800}};
    const std::vector<PictureSize> two{{1024, 768}, {600, 800}};
    struct Case {
        const char* what;
        std::vector<PictureSize> screens;
        std::string pictures;
        int ticks;
    };
    const Case cases[] = {
        {"monitors of both shapes", three, "WWWWTTT", 9},
        {"a round with wide pictures only", two, "WWWWW", 7},
        {"a round with tall pictures only", three, "TTTT", 6},
        {"close-to-square pictures", two, "SSW", 6},
        {"close-to-square pictures beside both shapes", three, "WSTSW", 7},
        {"a round ending in the middle of a tick", two, "WWT", 7},
        {"fewer pictures than monitors", three, "WT", 4},
        {"one picture", two, "T", 3},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            TempTree tree;
            const std::map<int, PictureSize> pictures = make_pictures(tree, c.pictures);
            auto log = std::make_shared<LoaderLog>();
            std::unique_ptr<OwnPhotos> own = source(tree, target_of(c.screens), log, seed);
            expect_the_rules(run_ticks(*own, c.screens, c.ticks), c.screens, pictures);
        }
    }
}

TEST(OwnPhotosEachMonitor, APortraitMonitorShowsThePortraitPicturesWhileTheRoundHasThem) {
    // Two tall pictures among eight wide ones: each round, the tall monitor shows both
    // tall ones first, then wide ones; the wide monitors never show a tall one.
    const std::vector<PictureSize> screens{{1024, 768}, {800, 600}, {600, 800}};
    TempTree tree;
    const std::map<int, PictureSize> pictures = make_pictures(tree, "WWWWTWWWWT");
    auto log = std::make_shared<LoaderLog>();
    std::unique_ptr<OwnPhotos> own = source(tree, target_of(screens), log, 4);
    const std::vector<Tick> ticks = run_ticks(*own, screens, 10);
    SCOPED_TRACE(describe(ticks));
    int tall_on_tall = 0;
    for (const Tick& tick : ticks) {
        for (const auto& [screen, number] : tick) {
            const bool tall = picture_shape(pictures.at(number)) == Shape::Tall;
            if (screen != 2) {
                EXPECT_FALSE(tall) << "a tall picture on a wide monitor";
            }
            if (screen == 2 && tall) ++tall_on_tall;
        }
    }
    EXPECT_GE(tall_on_tall, 6) << "both tall pictures in each of the three rounds begun";
    expect_the_rules(ticks, screens, pictures);
}

TEST(OwnPhotosEachMonitor, EachPictureIsPreparedForItsOwnMonitorAndTheNextOnesOnceAllHaveGone) {
    const std::vector<PictureSize> screens{{1024, 768}, {600, 800}};
    TempTree tree;
    make_pictures(tree, "WWTT");
    auto log = std::make_shared<LoaderLog>();
    std::unique_ptr<OwnPhotos> own = source(tree, target_of(screens), log, 1);
    std::vector<PreparedPicture> set = own->take_set(std::chrono::steady_clock::now() + 5s);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].screen.width, 1024) << "the primary's first";
    EXPECT_EQ(set[1].screen.width, 600);
    {
        const std::lock_guard lock(log->mutex);
        ASSERT_EQ(log->loads.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(log->loads[i].screen_width, screens[i].width) << i;
            EXPECT_EQ(log->loads[i].screen_height, screens[i].height) << i;
            EXPECT_TRUE(log->loads[i].other_screens.empty()) << "prepared for its own monitor alone";
        }
    }
    EXPECT_GE(log->measures.load(), 2);
    // One picture of the set still held: nothing more is made.
    set.erase(set.begin());
    std::this_thread::sleep_for(100ms);
    {
        const std::lock_guard lock(log->mutex);
        EXPECT_EQ(log->loads.size(), 2u) << "the next pictures were made while one was held";
    }
    set.clear();
    EXPECT_EQ(own->take_set(std::chrono::steady_clock::now() + 5s).size(), 2u);
}

TEST(OwnPhotosEachMonitor, OneMonitorOrOnePictureForAllPreparesOnePictureWithoutMeasuring) {
    TempTree tree;
    make_pictures(tree, "WT");
    struct Case {
        const char* what;
        ShowTarget target;
    };
    const Case cases[] = {
        {"one monitor", target_of({{1024, 768}})},
        {"the same picture on every monitor", target_of({{1024, 768}, {600, 800}}, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto log = std::make_shared<LoaderLog>();
        std::unique_ptr<OwnPhotos> own = source(tree, c.target, log, 1);
        for (int i = 0; i < 4; ++i) {
            const std::vector<PreparedPicture> set = own->take_set(std::chrono::steady_clock::now() + 5s);
            ASSERT_EQ(set.size(), 1u);
            EXPECT_EQ(set[0].screen.width, 0) << "for every monitor";
        }
        EXPECT_EQ(log->measures.load(), 0);
        const std::lock_guard lock(log->mutex);
        for (const ShowTarget& loaded : log->loads) EXPECT_EQ(loaded.other_screens.size(), c.target.other_screens.size());
    }
}

TEST(OwnPhotosEachMonitor, ASearchThatTakesTooLongTakesThePicturesAsTheyCome) {
    // As on a slow share with thousands of pictures: no time to look for shapes. Every
    // monitor still gets a picture of its own, each once a round, none measured.
    const std::vector<PictureSize> screens{{1024, 768}, {800, 600}, {600, 800}};
    TempTree tree;
    const std::map<int, PictureSize> pictures = make_pictures(tree, "WWWWWT");
    auto log = std::make_shared<LoaderLog>();
    std::unique_ptr<OwnPhotos> own = source(tree, target_of(screens), log, 1, {std::chrono::seconds(30), 0ms});
    const std::vector<Tick> ticks = run_ticks(*own, screens, 6);
    SCOPED_TRACE(describe(ticks));
    std::map<int, int> count;
    for (const Tick& tick : ticks) {
        EXPECT_EQ(tick.size(), 3u);
        std::set<int> numbers;
        for (const auto& [screen, number] : tick) {
            EXPECT_TRUE(numbers.insert(number).second);
            ++count[number];
        }
    }
    for (const auto& [number, size] : pictures) EXPECT_EQ(count[number], 3) << number;
    EXPECT_EQ(log->measures.load(), 0);
}

TEST(OwnPhotosEachMonitor, TheTimeToLookForShapesLeavesOutTheDecoding) {
    // Each picture takes longer to decode than the whole time given to looking for shapes:
    // a tick that goes on into the next round still gives each monitor its shape.
    const std::vector<PictureSize> screens{{1024, 768}, {600, 800}};
    TempTree tree;
    const std::map<int, PictureSize> pictures = make_pictures(tree, "WWT");
    auto log = std::make_shared<LoaderLog>();
    std::unique_ptr<OwnPhotos> own =
        source(tree, target_of(screens), log, 2, {std::chrono::seconds(30), 100ms}, 150ms);
    expect_the_rules(run_ticks(*own, screens, 5), screens, pictures);
}

// Waits until the loader has been asked for `count` pictures.
bool loads_reach(LoaderLog& log, size_t count) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    for (;;) {
        {
            const std::lock_guard lock(log.mutex);
            if (log.loads.size() >= count) return true;
        }
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
}

TEST(OwnPhotosEachMonitor, AMonitorThatComesBetweenTicksGetsAPictureOfItsOwnAtTheNextTick) {
    // A portrait monitor is plugged in while the next tick's pictures wait, made for the
    // monitors before it: they stay, and one of its shape joins them.
    const std::vector<PictureSize> three{{1024, 768}, {800, 600}, {600, 800}};
    struct Case {
        const char* what;
        std::vector<PictureSize> before, now;
    };
    const Case cases[] = {
        {"beside two monitors with a picture each", {three[0], three[1]}, three},
        {"beside one monitor whose picture served every monitor", {three[0]}, {three[0], three[2]}},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1u, 2u}) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            TempTree tree;
            const std::map<int, PictureSize> pictures = make_pictures(tree, "WWWWTT");
            auto log = std::make_shared<LoaderLog>();
            std::unique_ptr<OwnPhotos> own = source(tree, target_of(c.before), log, seed);
            ASSERT_TRUE(loads_reach(*log, c.before.size()));
            ASSERT_TRUE(own->has_news());

            own->set_target(target_of(c.now));
            ASSERT_TRUE(loads_reach(*log, c.now.size()));
            {
                const std::lock_guard lock(log->mutex);
                ASSERT_EQ(log->loads.size(), c.now.size()) << "the ready pictures were made again";
                for (size_t i = c.before.size(); i < log->loads.size(); ++i)
                    EXPECT_TRUE(log->loads[i].other_screens.empty()) << "made for its own monitor alone";
            }
            // The ticks from now on: each monitor with its own picture by the round's rules,
            // the first of them with the pictures made before the monitor came (none let go
            // unseen: every picture comes as often as the others).
            expect_the_rules(run_ticks(*own, c.now, 9), c.now, pictures);
        }
    }
}

TEST(OwnPhotosEachMonitor, AMonitorThatComesWhenEveryPictureIsOnAMonitorAlreadyWaitsQuietly) {
    // Two pictures, both ready for the two monitors, and a third monitor comes: there is
    // nothing more to make, and the worker neither makes pictures again nor walks on.
    const std::vector<PictureSize> three{{1024, 768}, {800, 600}, {600, 800}};
    TempTree tree;
    make_pictures(tree, "WT");
    auto log = std::make_shared<LoaderLog>();
    std::unique_ptr<OwnPhotos> own = source(tree, target_of({three[0], three[2]}), log, 1);
    ASSERT_TRUE(loads_reach(*log, 2));
    own->set_target(target_of(three));
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(own->rounds(), 2u);
    {
        const std::lock_guard lock(log->mutex);
        EXPECT_EQ(log->loads.size(), 2u);
    }
    const std::vector<PreparedPicture> set = own->take_set(std::chrono::steady_clock::now());
    EXPECT_EQ(set.size(), 2u);
}

TEST(OwnPhotosEachMonitor, APictureMadeForAMonitorThatCameJustBeforeTheTickComesAtTheNext) {
    // The show takes the tick's pictures while the one for the new monitor is being made:
    // that one begins the next tick's set, and no picture is lost to its round.
    const std::vector<PictureSize> two{{1024, 768}, {800, 600}};
    const std::vector<PictureSize> three{{1024, 768}, {800, 600}, {600, 800}};
    TempTree tree;
    const std::map<int, PictureSize> pictures = make_pictures(tree, "WWWWTT");
    auto log = std::make_shared<LoaderLog>();
    std::unique_ptr<OwnPhotos> own =
        source(tree, target_of(two), log, 3, {std::chrono::seconds(30), std::chrono::hours(1)}, 200ms);
    std::vector<Tick> ticks = run_ticks(*own, two, 1);
    ASSERT_TRUE(loads_reach(*log, 4));  // the next tick's two are ready
    own->set_target(target_of(three));
    std::this_thread::sleep_for(50ms);  // the new monitor's picture is being decoded
    for (const Tick& tick : run_ticks(*own, three, 8)) ticks.push_back(tick);
    SCOPED_TRACE(describe(ticks));
    std::map<int, int> count;
    for (size_t t = 0; t < ticks.size(); ++t) {
        std::set<int> numbers;
        for (const auto& [screen, number] : ticks[t]) {
            numbers.insert(number);
            ++count[number];
        }
        EXPECT_EQ(numbers.size(), ticks[t].size()) << "tick " << t << ": one picture on two screens";
        if (t > 2) {
            EXPECT_EQ(ticks[t].size(), 3u) << "tick " << t;
        }
        // Every picture once a round before any repeats.
        int low = INT32_MAX, high = 0;
        for (const auto& [number, size] : pictures) {
            low = std::min(low, count[number]);
            high = std::max(high, count[number]);
        }
        EXPECT_LE(high - low, 1) << "tick " << t << ": a picture was lost to its round";
    }
}

}  // namespace
}  // namespace quorvane
