// The settings dialog's count of the chosen folder: the show's own walk on a worker (the
// same pictures, the online-only ones counted apart), told as it goes, in the line's words.
#include "core/folder_count.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "fake_lister.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;

TEST(FolderCount, TheLinesWords) {
    struct Case {
        size_t pictures, online_only;
        bool complete;
        const char* line;
    };
    const Case cases[] = {
        {1234, 0, true, "1,234 photographs"},
        {1234, 56, true, "1,234 photographs and 56 only online"},
        {0, 0, true, "No photographs found"},
        {1, 0, true, "1 photograph"},
        {2, 1, true, "2 photographs and 1 only online"},
        {0, 3, true, "0 photographs and 3 only online"},
        {999, 0, true, "999 photographs"},
        {1000, 0, true, "1,000 photographs"},
        {1234567, 1000, true, "1,234,567 photographs and 1,000 only online"},
        {0, 0, false, ""},
        {512, 0, false, "512 photographs..."},
        {1, 0, false, "1 photograph..."},
    };
    for (const Case& c : cases) {
        FolderCount::Now now;
        now.count = {c.pictures, c.online_only};
        now.complete = c.complete;
        EXPECT_EQ(folder_count_line(now), c.line);
    }
}

TEST(FolderCount, TheLinesWordsForSeveralFolders) {
    struct Case {
        size_t pictures, online_only, folders;
        bool complete;
        const char* line;
    };
    const Case cases[] = {
        {1234, 56, 3, true, "1,234 photographs in 3 folders, 56 only online"},
        {1234, 0, 3, true, "1,234 photographs in 3 folders"},
        {1, 0, 2, true, "1 photograph in 2 folders"},
        {0, 4, 2, true, "0 photographs in 2 folders, 4 only online"},
        {0, 0, 2, true, "No photographs found"},
        {12, 0, 2, false, "12 photographs..."},
        {5, 1, 1, true, "5 photographs and 1 only online"},
        {0, 0, 0, true, "No photographs found"},
    };
    for (const Case& c : cases) {
        FolderCount::Now now;
        now.count = {c.pictures, c.online_only};
        now.complete = c.complete;
        now.folders = c.folders;
        EXPECT_EQ(folder_count_line(now), c.line);
    }
}

// Waits until the count is complete; returns what it says then.
FolderCount::Now wait_for_complete(const FolderCount& count) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!count.now().complete && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    return count.now();
}

// "<stem><i>.jpg", built a piece at a time (GCC 12 warns of an overlap, wrongly, in a chain of
// + over a loop it unrolls).
std::string numbered(const std::string& stem, int i) {
    std::string name = stem;
    name += std::to_string(i);
    name += ".jpg";
    return name;
}

TEST(FolderCount, SeveralFoldersCountEachPictureOnceWithTheFilterApplied) {
    auto lister = std::make_unique<test::FakeLister>("C:\\Pictures");
    for (int i = 0; i < 10; ++i) lister->file(numbered("phone\\IMG_", i));
    lister->file("phone\\cloud.jpg", true);
    for (int i = 0; i < 4; ++i) lister->file(numbered("scans\\best ", i));
    lister->file("scans\\page.jpg");
    std::atomic<int> asked{0};
    // The pictures "best ..." pass; the filter is asked once for each picture found, never
    // for one only online.
    const PictureFilter best = [&](const std::string& path) {
        ++asked;
        return path.find("best") != std::string::npos;
    };
    FolderCount count({"C:\\Pictures\\phone", "C:\\Pictures\\scans", "c:\\pictures\\PHONE\\", "D:\\Away"},
                      std::move(lister), [] { return jpeg_extensions(); }, best, [] {});
    const FolderCount::Now now = wait_for_complete(count);
    EXPECT_TRUE(now.complete);
    EXPECT_EQ(now.count.pictures, 4u);
    EXPECT_EQ(now.count.online_only, 1u);
    EXPECT_EQ(asked, 15) << "a folder listed twice is walked once";
    EXPECT_EQ(folder_count_line(now), "4 photographs in 4 folders, 1 only online");

    // A folder inside another listed one adds nothing; without a filter nothing is asked.
    auto nested = std::make_unique<test::FakeLister>("C:\\Pictures");
    for (int i = 0; i < 3; ++i) nested->file(numbered("phone\\IMG_", i));
    nested->file("top.jpg");
    FolderCount whole({"C:\\Pictures\\phone", "C:\\Pictures"}, std::move(nested),
                      [] { return jpeg_extensions(); }, nullptr, [] {});
    EXPECT_EQ(wait_for_complete(whole).count.pictures, 4u);
}

// A lister that holds the walk at one folder until told to go on, as a slow share does.
class HeldLister : public test::FakeLister {
public:
    using FakeLister::FakeLister;
    bool list(const std::string& folder, const std::function<bool(const DirectoryEntry&)>& entry) override {
        if (folder.ends_with("slow")) {
            std::unique_lock lock(mutex_);
            go_.wait(lock, [&] { return open_; });
        }
        return FakeLister::list(folder, entry);
    }
    void open() {
        { const std::lock_guard lock(mutex_); open_ = true; }
        go_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable go_;
    bool open_ = false;
};

TEST(FolderCount, CountedOnAWorkerToldAsItGoes) {
    auto lister = std::make_unique<HeldLister>("C:\\Pictures");
    for (int i = 0; i < 300; ++i) lister->file("phone\\IMG_" + std::to_string(i) + ".jpg");
    lister->file("phone\\cloud.jpg", true);
    lister->file("slow\\late.JPG");
    lister->file("notes.txt");
    HeldLister* held = lister.get();
    std::mutex mutex;
    std::condition_variable told;
    int changes = 0;
    FolderCount count("C:\\Pictures", std::move(lister), [] { return jpeg_extensions(); }, [&] {
        { const std::lock_guard lock(mutex); ++changes; }
        told.notify_all();
    });
    // Held up at the slow folder, the count so far is there, incomplete: nobody waited.
    std::this_thread::sleep_for(300ms);
    FolderCount::Now now = count.now();
    EXPECT_FALSE(now.complete);
    EXPECT_EQ(now.count.pictures, 300u);
    held->open();
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(told.wait_for(lock, 5s, [&] { return count.now().complete; }));
    }
    now = count.now();
    EXPECT_EQ(now.count.pictures, 301u);
    EXPECT_EQ(now.count.online_only, 1u);
    EXPECT_EQ(folder_count_line(now), "301 photographs and 1 only online");
    // The last news comes right after the count is complete: let it arrive before the
    // test's own things go.
    std::this_thread::sleep_for(100ms);
    const std::lock_guard lock(mutex);
    EXPECT_GE(changes, 1);
}

TEST(FolderCount, EndingTheDialogDoesNotWaitForTheCount) {
    // The lister is the count's own; the test opens it afterwards to let the worker end.
    auto owned = std::make_unique<HeldLister>("C:\\Pictures");
    owned->file("slow\\a.jpg");
    HeldLister* held = owned.get();
    const auto before = std::chrono::steady_clock::now();
    {
        FolderCount count("C:\\Pictures", std::move(owned), [] { return jpeg_extensions(); }, [] {});
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    held->open();  // the worker, still holding its lister, ends now
    std::this_thread::sleep_for(50ms);
}

}  // namespace
}  // namespace quorvane
