// The user's folder as the show's source, with a stand-in loader: the first picture is
// ready before the walk has ended, every usable picture comes once per round, files that
// fail are skipped, and a folder with nothing usable says so, so that the show can fall
// back to the built-in photographs.
#include "core/own_photos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/picture_failure.h"
#include "posix_lister.h"
#include "temp_tree.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using test::TempTree;

// "Decodes" a file holding a number n as a 1 x 1 picture of red n; a file holding
// anything else fails, as a damaged picture does.
class NumberLoader : public PictureLoader {
public:
    void load(const std::string& path, const ShowTarget&, PreparedPicture& out) override {
        std::ifstream in(path);
        int n = -1;
        if (!(in >> n) || n < 0 || n > 255) throw std::runtime_error("not a picture");
        out.pixels.resize(1, 1, rgb(static_cast<unsigned>(n), 0, 0));
        out.full = {1, 1};
    }
};

int number_of(const PreparedPicture& p) { return static_cast<int>(red(p.pixels.at(0, 0))); }

std::unique_ptr<OwnPhotos> source(const std::string& folder, uint64_t seed = 1,
                                  std::unique_ptr<DirectoryLister> lister = nullptr) {
    if (!lister) lister = std::make_unique<test::PosixLister>();
    auto own = std::make_unique<OwnPhotos>(folder, std::move(lister), jpeg_extensions(),
                                           std::make_unique<NumberLoader>(), seed);
    own->start({1024, 768, 100, false, false});
    return own;
}

std::optional<int> next_number(OwnPhotos& own) {
    std::optional<PreparedPicture> p = own.take(std::chrono::steady_clock::now() + 5s);
    if (!p) return std::nullopt;
    return number_of(*p);
}

TEST(OwnPhotos, EveryUsablePictureOncePerRoundDamagedOnesSkipped) {
    TempTree tree;
    for (int i = 0; i < 12; ++i) tree.file("sub" + std::to_string(i % 3) + "/" + std::to_string(i) + ".jpg", std::to_string(i));
    tree.file("damaged.jpg", "\xFF\xD8 garbage");
    tree.file("sub1/empty.jpg", "");
    tree.file("readme.txt", "99");  // not a picture by its name
    std::unique_ptr<OwnPhotos> own = source(tree.root());
    std::vector<int> shown;
    for (int i = 0; i < 36; ++i) {
        const std::optional<int> n = next_number(*own);
        ASSERT_TRUE(n.has_value()) << i;
        shown.push_back(*n);
    }
    for (int round = 0; round < 3; ++round) {
        const std::set<int> seen(shown.begin() + round * 12, shown.begin() + (round + 1) * 12);
        EXPECT_EQ(seen.size(), 12u) << "round " << round;
        EXPECT_EQ(*seen.rbegin(), 11);
    }
    EXPECT_EQ(own->skipped(), 2u);
    EXPECT_FALSE(own->exhausted());
}

TEST(OwnPhotos, TheOrderDiffersFromRunToRun) {
    TempTree tree;
    for (int i = 0; i < 10; ++i) tree.file(std::to_string(i) + ".jpg", std::to_string(i));
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        std::unique_ptr<OwnPhotos> own = source(tree.root(), seed);
        std::vector<int> order;
        for (int i = 0; i < 10; ++i) order.push_back(next_number(*own).value_or(-1));
        orders.insert(order);
    }
    EXPECT_GE(orders.size(), 4u);
}

TEST(OwnPhotos, NothingUsableMeansExhausted) {
    TempTree tree;
    tree.file("a.jpg", "broken");
    tree.file("b/c.jpg", "broken too");
    for (const std::string& folder : {tree.root(), tree.path("gone"), tree.path("b/empty")}) {
        SCOPED_TRACE(folder);
        std::unique_ptr<OwnPhotos> own = source(folder);
        EXPECT_FALSE(own->take(std::chrono::steady_clock::now() + 5s).has_value());
        EXPECT_TRUE(own->exhausted());
    }
}

// A listing that stops after the first folder until the test lets it go on, as a slow
// disk or a very large folder keeps the walk busy.
class Gate {
public:
    void open() {
        { std::lock_guard lock(m_); open_ = true; }
        cv_.notify_all();
    }
    void pass() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

class GatedLister : public test::PosixLister {
public:
    GatedLister(std::shared_ptr<Gate> gate, std::string slow) : gate_(std::move(gate)), slow_(std::move(slow)) {}
    bool list(const std::string& folder, const std::function<bool(const DirectoryEntry&)>& entry) override {
        if (folder == slow_) gate_->pass();
        return PosixLister::list(folder, entry);
    }

private:
    std::shared_ptr<Gate> gate_;  // shared: the walk may outlive the test's source
    std::string slow_;
};

TEST(OwnPhotos, TheFirstPictureIsReadyBeforeTheWalkEnds) {
    TempTree tree;
    tree.file("1.jpg", "1");
    tree.file("slow/2.jpg", "2");
    auto gate = std::make_shared<Gate>();
    std::unique_ptr<OwnPhotos> own = source(tree.root(), 1, std::make_unique<GatedLister>(gate, tree.path("slow")));
    // The top folder is read before its subfolders: 1 is found before the gate.
    const std::optional<int> first = next_number(*own);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(own->walk_finished());
    gate->open();
    EXPECT_EQ(next_number(*own), 2);
    // The walk ends right after handing on its last batch.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!own->walk_finished() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(own->walk_finished());
}

TEST(OwnPhotos, TakingWithoutWaitingNeverBlocksAndTheSourceStopsPromptly) {
    TempTree tree;
    tree.file("slow/1.jpg", "1");
    auto gate = std::make_shared<Gate>();
    auto own = source(tree.root(), 1, std::make_unique<GatedLister>(gate, tree.path("slow")));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(own->take(before).has_value());  // nothing is ready: no wait
    EXPECT_FALSE(own->exhausted());
    // The walk is still held up, and is let go only afterwards: were the source to wait
    // for it, this would never return.
    own.reset();
    gate->open();
}

// Waits until the condition holds, at most five seconds.
bool eventually(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(OwnPhotos, EachRoundWalksTheFolderAfresh) {
    TempTree tree;
    tree.file("1.jpg", "1");
    tree.file("2.jpg", "2");
    tree.file("gone.jpg", "9");
    std::unique_ptr<OwnPhotos> own = source(tree.root());
    std::set<int> first;
    for (int i = 0; i < 3; ++i) first.insert(next_number(*own).value_or(-1));
    EXPECT_EQ(first, (std::set<int>{1, 2, 9}));
    // While the first round ends, a phone syncs a picture in and another goes.
    tree.file("sub/new.jpg", "3");
    std::filesystem::remove(tree.path("gone.jpg"));
    // The round under way may have walked before the change; by the next one the folder
    // is as it is now: the new picture comes, the one taken away never again, and each
    // picture once a round.
    std::vector<int> later;
    for (int i = 0; i < 12; ++i) later.push_back(next_number(*own).value_or(-1));
    const auto new_one = std::find(later.begin(), later.end(), 3);
    ASSERT_NE(new_one, later.end()) << "a picture added while the show ran never came";
    EXPECT_LE(new_one - later.begin(), 5);
    const std::vector<int> since(new_one, later.end());
    EXPECT_EQ(std::count(since.begin(), since.end(), 9), 0) << "a picture taken away came again";
    for (int n : {1, 2, 3})
        EXPECT_NEAR(static_cast<double>(std::count(since.begin(), since.end(), n)), static_cast<double>(since.size()) / 3, 1.0) << n;
    EXPECT_GE(own->rounds(), 4u);
}

// A loader that fails some files as the disk or the files would: with a reason that may
// pass, a number of times; or for good, as a damaged file does. Counts every load.
class FailingLoader : public NumberLoader {
public:
    struct Plan {
        PictureFailure failure;
        int times;  // failures before the file loads; -1: always
    };
    FailingLoader(std::map<std::string, Plan> plans, std::shared_ptr<std::map<std::string, int>> loads)
        : plans_(std::move(plans)), loads_(std::move(loads)) {}
    void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) override {
        const std::string name = path.substr(path.rfind('/') + 1);
        const int attempt = (*loads_)[name]++;
        const auto plan = plans_.find(name);
        if (plan != plans_.end() && (plan->second.times < 0 || attempt < plan->second.times))
            throw PictureUnreadable(plan->second.failure, "failed as planned");
        NumberLoader::load(path, target, out);
    }

private:
    std::map<std::string, Plan> plans_;
    std::shared_ptr<std::map<std::string, int>> loads_;  // shared: the worker may outlive the test
};

TEST(OwnPhotos, PassingFailuresAreTriedAgainUndecodableFilesDroppedForTheRun) {
    TempTree tree;
    for (int i = 1; i <= 4; ++i) tree.file(std::to_string(i) + ".jpg", std::to_string(i));
    auto loads = std::make_shared<std::map<std::string, int>>();
    auto loader = std::make_unique<FailingLoader>(
        std::map<std::string, FailingLoader::Plan>{
            {"1.jpg", {PictureFailure::SharingViolation, 2}},  // a sync client writing it
            {"2.jpg", {PictureFailure::NetworkNotFound, 1}},   // the share away a moment
            {"3.jpg", {PictureFailure::Undecodable, -1}},      // damaged
        },
        loads);
    auto own = std::make_unique<OwnPhotos>(tree.root(), std::make_unique<test::PosixLister>(),
                                           jpeg_extensions(), std::move(loader), 5);
    own->start({1024, 768, 100, false, false});
    std::map<int, int> shown;
    for (int i = 0; i < 12; ++i) ++shown[next_number(*own).value_or(-1)];
    EXPECT_GT(shown[1], 0) << "a file held by another program for a while never came";
    EXPECT_GT(shown[2], 0) << "a file on a share that was away a moment never came";
    EXPECT_EQ(shown.count(3), 0u);
    EXPECT_GT(shown[4], 0);
    EXPECT_EQ(shown.count(-1), 0u);
    own.reset();
    EXPECT_EQ((*loads)["3.jpg"], 1) << "a file that cannot be decoded was tried again";
    EXPECT_GE((*loads)["1.jpg"], 3);
}

// A listing that counts how often the chosen folder is looked for.
class CountingLister : public test::PosixLister {
public:
    CountingLister(std::string root, std::shared_ptr<std::atomic<int>> looks)
        : root_(std::move(root)), looks_(std::move(looks)) {}
    bool list(const std::string& folder, const std::function<bool(const DirectoryEntry&)>& entry) override {
        if (folder == root_) ++*looks_;
        return PosixLister::list(folder, entry);
    }

private:
    std::string root_;
    std::shared_ptr<std::atomic<int>> looks_;
};

TEST(OwnPhotos, AFolderThatIsGoneIsLookedForAgainAndPickedUp) {
    TempTree tree;
    const std::string folder = tree.path("USB stick/Photos");
    auto looks = std::make_shared<std::atomic<int>>(0);
    OwnPhotosTiming timing;
    timing.look_again = 50ms;
    auto own = std::make_unique<OwnPhotos>(folder, std::make_unique<CountingLister>(folder, looks),
                                           jpeg_extensions(), std::make_unique<NumberLoader>(), 1, timing);
    own->start({1024, 768, 100, false, false});
    EXPECT_FALSE(own->take(std::chrono::steady_clock::now() + 5s).has_value());
    EXPECT_TRUE(own->exhausted());
    // Looked for again and again at its pace, not in a busy loop.
    std::this_thread::sleep_for(600ms);
    EXPECT_GE(looks->load(), 5);
    EXPECT_LE(looks->load(), 20);
    // The stick is plugged in: its picture comes, and the folder is no longer exhausted.
    tree.file("USB stick/Photos/7.jpg", "7");
    std::optional<int> n;
    EXPECT_TRUE(eventually([&] {
        std::optional<PreparedPicture> p = own->take(std::chrono::steady_clock::now());
        if (p) n = number_of(*p);
        return n.has_value();
    }));
    EXPECT_EQ(n, 7);
    EXPECT_FALSE(own->exhausted());
}

// Nothing a worker meets can end the program: a walk that runs out of memory ends with what
// it found, a loader that throws anything at all skips that picture, and a loader that
// cannot even begin ends the source, which then says nothing can be shown.
class ExhaustedMemoryLister : public test::PosixLister {
public:
    explicit ExhaustedMemoryLister(std::string fails_in) : fails_in_(std::move(fails_in)) {}
    bool list(const std::string& folder, const std::function<bool(const DirectoryEntry&)>& entry) override {
        if (folder == fails_in_) throw std::bad_alloc();
        return PosixLister::list(folder, entry);
    }

private:
    std::string fails_in_;
};

class ThrowingLoader : public NumberLoader {
public:
    explicit ThrowingLoader(bool at_begin) : at_begin_(at_begin) {}
    void thread_begins() override {
        if (at_begin_) throw std::runtime_error("no imaging component on this thread");
    }
    void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) override {
        if (path.ends_with("odd.jpg")) throw 42;  // not even a std::exception
        NumberLoader::load(path, target, out);
    }

private:
    bool at_begin_;
};

TEST(OwnPhotos, NothingAWorkerMeetsEndsTheProgram) {
    TempTree tree;
    tree.file("1.jpg", "1");
    tree.file("odd.jpg", "2");
    tree.file("huge/3.jpg", "3");
    {
        auto own = std::make_unique<OwnPhotos>(tree.root(), std::make_unique<ExhaustedMemoryLister>(tree.path("huge")),
                                               jpeg_extensions(), std::make_unique<ThrowingLoader>(false), 1);
        own->start({1024, 768, 100, false, false});
        for (int i = 0; i < 4; ++i) EXPECT_EQ(next_number(*own), 1) << i;
        EXPECT_GE(own->skipped(), 1u);
    }
    auto own = std::make_unique<OwnPhotos>(tree.root(), std::make_unique<test::PosixLister>(), jpeg_extensions(),
                                           std::make_unique<ThrowingLoader>(true), 1);
    own->start({1024, 768, 100, false, false});
    EXPECT_FALSE(own->take(std::chrono::steady_clock::now() + 5s).has_value());
    EXPECT_TRUE(own->exhausted());
}

// The source never holds a picture while the show still holds the one it took: the next
// is made only once that one has gone.
TEST(OwnPhotos, TheNextPictureIsMadeOnceTheTakenOneHasGone) {
    TempTree tree;
    for (int i = 1; i <= 3; ++i) tree.file(std::to_string(i) + ".jpg", std::to_string(i));
    auto loads = std::make_shared<std::map<std::string, int>>();
    auto own = std::make_unique<OwnPhotos>(tree.root(), std::make_unique<test::PosixLister>(), jpeg_extensions(),
                                           std::make_unique<FailingLoader>(std::map<std::string, FailingLoader::Plan>{}, loads), 1);
    own->start({1024, 768, 100, false, false});
    const auto loaded = [&] {
        int n = 0;
        for (const auto& [name, count] : *loads) n += count;
        return n;
    };
    std::optional<PreparedPicture> taken = own->take(std::chrono::steady_clock::now() + 5s);
    ASSERT_TRUE(taken.has_value());
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(loaded(), 1) << "the next picture was made while the taken one was held";
    taken.reset();
    EXPECT_TRUE(eventually([&] { return loaded() == 2; }));
    EXPECT_TRUE(own->take(std::chrono::steady_clock::now() + 5s).has_value());
}

// The show is told when there is something to take or to know, so that it never has to
// wait or ask: a picture ready, or a round that had nothing to show.
TEST(OwnPhotos, TheShowIsToldWhenAPictureIsReadyOrNothingCanBeShown) {
    TempTree tree;
    tree.file("1.jpg", "1");
    std::mutex mutex;
    std::condition_variable told;
    int news = 0;
    const auto count_news = [&] {
        { const std::lock_guard lock(mutex); ++news; }
        told.notify_all();
    };
    for (const std::string& folder : {tree.root(), tree.path("gone")}) {
        SCOPED_TRACE(folder);
        auto own = std::make_unique<OwnPhotos>(folder, std::make_unique<test::PosixLister>(), jpeg_extensions(),
                                               std::make_unique<NumberLoader>(), 1);
        news = 0;
        own->start({1024, 768, 100, false, false}, count_news);
        std::unique_lock lock(mutex);
        EXPECT_TRUE(told.wait_for(lock, 5s, [&] { return news > 0; }));
        lock.unlock();
        EXPECT_TRUE(own->has_news());
        EXPECT_EQ(own->take(std::chrono::steady_clock::now()).has_value(), folder == tree.root());
        own.reset();
    }
}

// A loader held up (a share that hangs, a huge picture in the middle of its decoding)
// keeps nobody waiting: the source goes at once, and its worker ends on its own later.
class HeldLoader : public NumberLoader {
public:
    explicit HeldLoader(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) override {
        gate_->pass();
        NumberLoader::load(path, target, out);
    }

private:
    std::shared_ptr<Gate> gate_;
};

TEST(OwnPhotos, EndingNeverWaitsForAWorker) {
    TempTree tree;
    tree.file("1.jpg", "1");
    auto gate = std::make_shared<Gate>();
    auto own = std::make_unique<OwnPhotos>(tree.root(), std::make_unique<test::PosixLister>(), jpeg_extensions(),
                                           std::make_unique<HeldLoader>(gate), 1);
    own->start({1024, 768, 100, false, false});
    std::this_thread::sleep_for(100ms);  // the worker is in the loader by now
    EXPECT_FALSE(own->take(std::chrono::steady_clock::now()).has_value());
    const auto before = std::chrono::steady_clock::now();
    own.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 50ms);
    gate->open();  // the worker comes out, finds the source gone, and ends
    std::this_thread::sleep_for(50ms);
}

// The show's default: a folder that was gone is looked for again well within a minute.
TEST(OwnPhotos, TheDefaultLookAgainIsWithinAMinute) {
    EXPECT_LE(OwnPhotosTiming{}.look_again, std::chrono::minutes(1));
    EXPECT_GE(OwnPhotosTiming{}.look_again, std::chrono::seconds(5));
}

}  // namespace
}  // namespace quorvane
