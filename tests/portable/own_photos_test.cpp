// The user's folder as the show's source, with a stand-in loader: the first picture is
// ready before the walk has ended, every usable picture comes once per round, files that
// fail are skipped, and a folder with nothing usable says so, so that the show can fall
// back to the built-in photographs.
#include "core/own_photos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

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

}  // namespace
}  // namespace quorvane
