// The user's choice of pictures through the whole source, with a stand-in loader whose
// files say what they are: several folders (one inside another, one away), the least
// rating, this day first, and the round going on across runs through the index (kept in
// memory, and in an SQLite file), with pictures added and removed between runs.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/memory_picture_index.h"
#include "core/own_photos.h"
#include "core/sqlite_picture_index.h"
#include "posix_lister.h"
#include "temp_tree.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using test::TempTree;

constexpr CalendarDate kToday{2027, 2, 28};

// A file "n [rating [yyyymmdd]]" is picture n (1 x 1 of red n) with that rating and day
// taken; "-1" is rejected. Counts every file it opens for its facts.
class FactsLoader : public PictureLoader {
public:
    explicit FactsLoader(std::shared_ptr<std::atomic<int>> facts_read) : facts_read_(std::move(facts_read)) {}
    void load(const std::string& path, const ShowTarget&, PreparedPicture& out) override {
        const int n = read(path).first;
        out.pixels.resize(1, 1, rgb(static_cast<unsigned>(n), 0, 0));
        out.full = {1, 1};
    }
    PictureFacts facts(const std::string& path) override {
        ++*facts_read_;
        return read(path).second;
    }

private:
    static std::pair<int, PictureFacts> read(const std::string& path) {
        std::ifstream in(path);
        int n = -1;
        if (!(in >> n) || n < 0 || n > 255) throw std::runtime_error("not a picture");
        PictureFacts facts{{1, 1}, {}};
        int rating = 0;
        if (in >> rating) facts.metadata.rating = rating;
        int taken = 0;
        if (in >> taken) facts.metadata.taken = CalendarDate{taken / 10000, taken / 100 % 100, taken % 100};
        return {n, facts};
    }
    std::shared_ptr<std::atomic<int>> facts_read_;
};

// One index for several runs of the source in a test; counts the turns kept.
class SharedIndex : public PictureIndex {
public:
    SharedIndex(std::shared_ptr<PictureIndex> index, std::shared_ptr<std::atomic<int>> turns)
        : index_(std::move(index)), turns_(std::move(turns)) {}
    std::optional<IndexedPicture> find(const std::string& path) override { return index_->find(path); }
    void store(const std::string& path, FileStamp stamp, const PictureFacts& facts) override {
        index_->store(path, stamp, facts);
    }
    void shown(const std::string& path, DayNumber day) override {
        index_->shown(path, day);
        ++*turns_;
    }
    void begin_round() override { index_->begin_round(); }
    void flush() override { index_->flush(); }
    bool lasting() const override { return index_->lasting(); }

private:
    std::shared_ptr<PictureIndex> index_;
    std::shared_ptr<std::atomic<int>> turns_;
};

struct SourceRun {
    std::unique_ptr<OwnPhotos> own;
    std::shared_ptr<std::atomic<int>> facts_read = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> turns_kept = std::make_shared<std::atomic<int>>(0);
    int taken = 0;

    SourceRun(std::vector<std::string> folders, RoundRules rules, std::shared_ptr<PictureIndex> index = nullptr,
        uint64_t seed = 1, std::unique_ptr<DirectoryLister> lister = nullptr) {
        OwnPhotosTiming timing;
        timing.today = [] { return kToday; };
        timing.look_again = 200ms;
        if (!lister) lister = std::make_unique<test::PosixLister>();
        std::unique_ptr<PictureIndex> shared;
        if (index) shared = std::make_unique<SharedIndex>(index, turns_kept);
        const PictureExtensions pictures = jpeg_extensions();
        own = std::make_unique<OwnPhotos>(PhotoSelection{std::move(folders), rules}, std::move(lister),
                                          ExtensionsOfPictures([pictures] { return pictures; }),
                                          std::make_unique<FactsLoader>(facts_read), std::move(shared), seed, timing);
        own->start({1024, 768, 100, false, false});
    }
    std::optional<int> next() {
        std::optional<PreparedPicture> p = own->take(std::chrono::steady_clock::now() + 5s);
        if (!p) return std::nullopt;
        ++taken;
        return static_cast<int>(red(p->pixels.at(0, 0)));
    }
    std::vector<int> next(int n) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) shown.push_back(next().value_or(-1));
        return shown;
    }
    // Ends the run as the show ends it: the last picture taken was shown, the one taken
    // after it not (it is on its way to the screen); once the source has kept the turns of
    // those shown (written while the show waits for its next tick).
    void end() {
        const int shown = taken;
        own->take(std::chrono::steady_clock::now() + 5s);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (*turns_kept < shown && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        EXPECT_GE(*turns_kept, shown);
        own.reset();
    }
};

std::set<int> as_set(const std::vector<int>& v) { return {v.begin(), v.end()}; }

TEST(PhotoSelection, SeveralFoldersOneInsideAnotherEachPictureOnceARound) {
    TempTree tree;
    for (int i = 0; i < 4; ++i) tree.file("pictures/" + std::to_string(i) + ".jpg", std::to_string(i));
    for (int i = 4; i < 8; ++i) tree.file("pictures/phone/" + std::to_string(i) + ".jpg", std::to_string(i));
    for (int i = 8; i < 12; ++i) tree.file("scans/" + std::to_string(i) + ".jpg", std::to_string(i));
    // The phone's folder is listed on its own too, and the scans twice.
    SourceRun run({tree.path("pictures/phone"), tree.path("pictures"), tree.path("scans"), tree.path("scans")}, {});
    const std::vector<int> shown = run.next(24);
    for (int round = 0; round < 2; ++round) {
        const std::vector<int> part(shown.begin() + round * 12, shown.begin() + (round + 1) * 12);
        EXPECT_EQ(as_set(part).size(), 12u) << "round " << round;
        EXPECT_EQ(*as_set(part).rbegin(), 11);
    }
}

// A listing that keeps one folder waiting, as an offline share does before it fails.
class AwayLister : public test::PosixLister {
public:
    AwayLister(std::string away, std::shared_ptr<std::atomic<bool>> back) : away_(std::move(away)), back_(std::move(back)) {}
    bool list(const std::string& folder, const std::function<bool(const DirectoryEntry&)>& entry) override {
        if (folder == away_) {
            while (!*back_) std::this_thread::sleep_for(5ms);
            return false;  // still not there
        }
        return PosixLister::list(folder, entry);
    }

private:
    std::string away_;
    std::shared_ptr<std::atomic<bool>> back_;
};

TEST(PhotoSelection, AFolderAwayCostsTheOthersNothing) {
    TempTree tree;
    for (int i = 0; i < 3; ++i) tree.file("here/" + std::to_string(i) + ".jpg", std::to_string(i));
    auto back = std::make_shared<std::atomic<bool>>(false);
    // Listed first, and held up: the other folder's pictures come meanwhile.
    SourceRun run({tree.path("share"), tree.path("here")}, {}, nullptr, 1,
            std::make_unique<AwayLister>(tree.path("share"), back));
    EXPECT_EQ(as_set(run.next(3)), (std::set<int>{0, 1, 2}));
    *back = true;
    // The away folder gone, the round ends and the next comes.
    EXPECT_EQ(as_set(run.next(3)), (std::set<int>{0, 1, 2}));
    EXPECT_FALSE(run.own->exhausted());
}

TEST(PhotoSelection, OnlyPicturesRatedAtLeastTheLeastRating) {
    TempTree tree;
    // number, rating: unrated (no rating at all), 0, rejected, 1..5
    tree.file("a/1.jpg", "1");
    tree.file("a/2.jpg", "2 0");
    tree.file("a/3.jpg", "3 -1");
    for (int stars = 1; stars <= 5; ++stars) tree.file("b/" + std::to_string(10 + stars) + ".jpg", std::to_string(10 + stars) + " " + std::to_string(stars));
    tree.file("b/broken.jpg", "broken");
    struct Case {
        int least;
        std::set<int> shown;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 11, 12, 13, 14, 15}}, {1, {11, 12, 13, 14, 15}}, {4, {14, 15}}, {5, {15}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.least);
        SourceRun run({tree.path("a"), tree.path("b")}, {c.least, false});
        const std::vector<int> shown = run.next(static_cast<int>(c.shown.size() * 2));
        EXPECT_EQ(as_set(shown), c.shown);
        EXPECT_EQ(as_set({shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(c.shown.size())}), c.shown)
            << "each once before any again";
    }
}

TEST(PhotoSelection, NothingRatedHighEnoughLetsTheShowFallBack) {
    TempTree tree;
    tree.file("1.jpg", "1 2");
    tree.file("2.jpg", "2");
    SourceRun run({tree.root()}, {3, false});
    EXPECT_FALSE(run.next().has_value());
    EXPECT_TRUE(run.own->exhausted());
}

TEST(PhotoSelection, ThisDaysPicturesFirstThenTheRoundGoesOn) {
    TempTree tree;
    tree.file("1.jpg", "1 0 20200229");  // the leap day, on 28 February 2027
    tree.file("2.jpg", "2 0 20150228");
    tree.file("3.jpg", "3 0 20270228");  // today: not an earlier year
    tree.file("4.jpg", "4 0 20150301");
    tree.file("5.jpg", "5");
    tree.file("6.jpg", "6 5 20100228");  // this day but below the least rating
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        auto index = std::make_shared<MemoryPictureIndex>();
        SourceRun run({tree.root()}, {0, true}, index, seed);
        const std::vector<int> shown = run.next(6);
        EXPECT_EQ(as_set({shown.begin(), shown.begin() + 3}), (std::set<int>{1, 2, 6}));
        EXPECT_EQ(as_set(shown), (std::set<int>{1, 2, 3, 4, 5, 6}));
        run.end();
        // A second run the same day: the round goes on, and this day's pictures, shown
        // today already, are not first again.
        SourceRun again({tree.root()}, {0, true}, index, seed + 10);
        const std::set<int> next = as_set(again.next(6));
        EXPECT_EQ(next.size(), 6u);
    }
    auto index = std::make_shared<MemoryPictureIndex>();
    SourceRun rated({tree.root()}, {5, true}, index);
    EXPECT_EQ(rated.next(2), (std::vector<int>{6, 6})) << "the rating applies to this day's pictures too";
}

TEST(PhotoSelection, TheRoundGoesOnAcrossRunsWithPicturesAddedAndRemoved) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<PictureIndex>(const TempTree&)> index;
    };
    const Case cases[] = {
        {"in memory", [](const TempTree&) { return std::make_shared<MemoryPictureIndex>(); }},
        {"in SQLite", [](const TempTree& t) { return std::make_shared<SqlitePictureIndex>(t.path("library.db")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        for (int i = 0; i < 10; ++i) tree.file("p/" + std::to_string(i) + ".jpg", std::to_string(i));
        std::shared_ptr<PictureIndex> index = c.index(tree);
        std::set<int> seen;
        {
            SourceRun first({tree.path("p")}, {}, index, 1);
            for (const int n : first.next(4)) seen.insert(n);
            first.end();
        }
        ASSERT_EQ(seen.size(), 4u);
        // Between runs one not yet shown is removed, one shown is removed, two are added.
        int unseen = 0;
        while (seen.count(unseen)) ++unseen;
        const int gone_seen = *seen.begin();
        std::filesystem::remove(tree.path("p/" + std::to_string(unseen) + ".jpg"));
        std::filesystem::remove(tree.path("p/" + std::to_string(gone_seen) + ".jpg"));
        tree.file("p/20.jpg", "20");
        tree.file("p/21.jpg", "21");
        std::set<int> rest;
        for (int i = 0; i < 10; ++i)
            if (!seen.count(i) && i != unseen) rest.insert(i);
        rest.insert({20, 21});
        // Short runs of two pictures each: every picture left in the round comes before any
        // comes again.
        std::vector<int> next;
        for (uint64_t seed = 2; next.size() < rest.size(); ++seed) {
            SourceRun run({tree.path("p")}, {}, index, seed);
            for (const int n : run.next(2)) next.push_back(n);
            run.end();
        }
        next.resize(rest.size());
        EXPECT_EQ(as_set(next), rest);
        // Then a new round, over every picture there is now.
        SourceRun last({tree.path("p")}, {}, index, 99);
        EXPECT_EQ(as_set(last.next(10)).size(), 10u);
    }
}

TEST(PhotoSelection, TheLastPictureOfARoundTakenButNeverShownComesFirstNextRun) {
    TempTree tree;
    for (int i = 0; i < 3; ++i) tree.file(std::to_string(i) + ".jpg", std::to_string(i));
    auto index = std::make_shared<MemoryPictureIndex>();
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        std::set<int> shown;
        {
            SourceRun first({tree.root()}, {}, index, seed);
            for (const int n : first.next(2)) shown.insert(n);
            first.end();  // takes the round's last picture, which never reaches the screen
        }
        SourceRun second({tree.root()}, {}, index, seed + 100);
        const std::optional<int> next = second.next();
        ASSERT_TRUE(next.has_value());
        EXPECT_FALSE(shown.count(*next)) << "the round ended only on the screen";
        second.end();
    }
}

TEST(PhotoSelection, ASecondStartReadsNoFileForItsFacts) {
    TempTree tree;
    for (int i = 0; i < 30; ++i) tree.file("p/" + std::to_string(i) + ".jpg", std::to_string(i) + " " + std::to_string(i % 6));
    auto index = std::make_shared<SqlitePictureIndex>(tree.path("library.db"));
    {
        SourceRun first({tree.path("p")}, {4, false}, index);
        EXPECT_EQ(as_set(first.next(10)).size(), 10u);  // the 4- and 5-star ones
        EXPECT_EQ(*first.facts_read, 30);
        first.end();
    }
    SourceRun second({tree.path("p")}, {4, false}, index);
    EXPECT_EQ(as_set(second.next(10)).size(), 10u);
    EXPECT_EQ(*second.facts_read, 0);
    second.end();
    // A file changed since (its size or time) is read again, alone.
    tree.file("p/7.jpg", "7 5 20010101");
    SourceRun third({tree.path("p")}, {4, false}, index);
    const std::set<int> shown = as_set(third.next(11));
    EXPECT_TRUE(shown.count(7));
    EXPECT_EQ(*third.facts_read, 1);
}

TEST(PhotoSelection, WithoutRulesALastingIndexLearnsTheFactsAfterTheWalk) {
    TempTree tree;
    for (int i = 0; i < 5; ++i) tree.file("p/" + std::to_string(i) + ".jpg", std::to_string(i) + " 5");
    auto index = std::make_shared<SqlitePictureIndex>(tree.path("library.db"));
    {
        SourceRun first({tree.path("p")}, {}, index);
        EXPECT_EQ(as_set(first.next(5)).size(), 5u);
        for (int wait = 0; wait < 500 && *first.facts_read < 5; ++wait) std::this_thread::sleep_for(10ms);
        EXPECT_EQ(*first.facts_read, 5);
        first.end();
    }
    // Started with a rating, it needs no file for the facts.
    SourceRun rated({tree.path("p")}, {5, false}, index);
    EXPECT_EQ(as_set(rated.next(5)).size(), 5u);
    EXPECT_EQ(*rated.facts_read, 0);
}

}  // namespace
}  // namespace quorvane
