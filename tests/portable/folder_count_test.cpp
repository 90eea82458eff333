// The settings dialog's count of the chosen folder: the show's own walk on a worker (the
// same pictures, the online-only ones counted apart), told as it goes, in the line's words.
#include "core/folder_count.h"

#include <gtest/gtest.h>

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
