// The walk through the user's folder, on a real temporary tree: pictures in every
// subfolder found by their extension in any letter case, hidden entries left out,
// unreadable folders and loops of links skipped, Unicode and very long names kept, the
// paths handed on in batches, and a stop honoured.
#include "core/folder_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/cloud_files.h"
#include "fake_lister.h"
#include "posix_lister.h"
#include "temp_tree.h"

namespace quorvane {
namespace {

using test::TempTree;

std::set<std::string> walk_all(const std::string& root, DirectoryLister& lister,
                               const PictureExtensions& pictures, size_t* batches = nullptr,
                               WalkLimits limits = {}) {
    std::set<std::string> found;
    std::atomic<bool> stop{false};
    size_t n = 0;
    const size_t total = walk_folder(root, lister, pictures, [&](std::vector<std::string>&& batch) {
        ++n;
        EXPECT_LE(batch.size(), limits.batch);
        for (std::string& path : batch) EXPECT_TRUE(found.insert(std::move(path)).second);
    }, stop, limits).pictures;
    EXPECT_EQ(total, found.size());
    if (batches) *batches = n;
    return found;
}

PictureExtensions jpeg_and_png() {
    PictureExtensions e = jpeg_extensions();
    e.add(".PNG");
    return e;
}

TEST(FolderWalk, FindsPicturesInEverySubfolderByExtension) {
    TempTree tree;
    const std::set<std::string> expected = {
        tree.file("a.jpg"), tree.file("b.JPEG"), tree.file("sub/c.Jpg"), tree.file("sub/deeper/d.png"),
        tree.file("sub/deeper/e.jfif"), tree.file("other/f.jpe")};
    tree.file("notes.txt");
    tree.file("sub/jpg");          // no extension at all
    tree.file("sub/archive.jpg.zip");
    tree.folder("empty");
    tree.folder("folder.jpg");     // a folder named like a picture is walked, not shown
    const std::set<std::string> in_folder = {tree.file("folder.jpg/g.jpg")};
    test::PosixLister lister;
    std::set<std::string> all = expected;
    all.insert(in_folder.begin(), in_folder.end());
    EXPECT_EQ(walk_all(tree.root(), lister, jpeg_and_png()), all);
}

TEST(FolderWalk, HiddenEntriesAreLeftOut) {
    TempTree tree;
    const std::string shown = tree.file("shown.jpg");
    tree.file(".hidden.jpg");
    tree.file(".thumbnails/t.jpg");
    test::PosixLister lister;
    EXPECT_EQ(walk_all(tree.root(), lister, jpeg_extensions()), std::set<std::string>{shown});
}

// A listing that cannot read some folders, as a folder without permission behaves.
class Unreadable : public test::PosixLister {
public:
    explicit Unreadable(std::string folder) : folder_(std::move(folder)) {}
    bool list(const std::string& folder,
              const std::function<bool(const DirectoryEntry&)>& entry) override {
        return folder == folder_ ? false : PosixLister::list(folder, entry);
    }

private:
    std::string folder_;
};

TEST(FolderWalk, UnreadableFoldersAndAMissingFolderAreSkipped) {
    TempTree tree;
    const std::string a = tree.file("a.jpg"), c = tree.file("open/c.jpg");
    tree.file("locked/b.jpg");
    Unreadable lister(tree.path("locked"));
    EXPECT_EQ(walk_all(tree.root(), lister, jpeg_extensions()), (std::set<std::string>{a, c}));
    Unreadable root_locked(tree.root());
    EXPECT_TRUE(walk_all(tree.root(), root_locked, jpeg_extensions()).empty());
    test::PosixLister plain;
    EXPECT_TRUE(walk_all(tree.path("gone"), plain, jpeg_extensions()).empty());
}

TEST(FolderWalk, LinksThatLoopAreWalkedOnce) {
    TempTree tree;
    const std::string a = tree.file("a.jpg"), b = tree.file("sub/b.jpg");
    tree.link(tree.root(), "sub/back-to-top");   // a loop through the top
    tree.link("..", "sub/parent");               // and a relative one
    tree.link(tree.path("sub"), "sub-again");    // a second way into sub
    tree.file("outside/c.jpg");
    tree.link(tree.path("outside"), "sub/elsewhere");  // a second way into "outside"
    test::PosixLister lister;
    const std::set<std::string> found = walk_all(tree.root(), lister, jpeg_extensions());
    // Each picture once, through whichever way reached its folder first.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(found.count(a), 1u);
    EXPECT_EQ(found.count(b) + found.count(tree.path("sub-again/b.jpg")), 1u);
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const std::string& p) { return p.ends_with("/c.jpg"); }),
              1);

    // A link to a folder outside the chosen one is followed.
    TempTree top;
    const std::string d = top.file("d.jpg");
    top.link(tree.path("outside"), "linked");
    EXPECT_EQ(walk_all(top.root(), lister, jpeg_extensions()),
              (std::set<std::string>{d, top.path("linked/c.jpg")}));
}

// A listing that knows no folder identities: the depth limit still ends a loop.
class Anonymous : public test::PosixLister {
public:
    std::optional<FolderIdentity> identity(const std::string&) override { return std::nullopt; }
};

TEST(FolderWalk, WithoutIdentitiesTheDepthLimitEndsALoop) {
    TempTree tree;
    tree.file("a.jpg");
    tree.link(tree.root(), "loop");
    Anonymous lister;
    WalkLimits limits;
    limits.deepest = 5;
    EXPECT_EQ(walk_all(tree.root(), lister, jpeg_extensions(), nullptr, limits).size(), 6u);
}

TEST(FolderWalk, UnicodeAndLongNames) {
    TempTree tree;
    const std::string unicode = tree.file("Ünïcödé 写真/фото 📷 ß.jpg");
    std::string deep;
    for (int i = 0; i < 4; ++i) deep += std::string(100, static_cast<char>('a' + i)) + "/";
    const std::string long_path = tree.file(deep + std::string(120, 'z') + ".jpg");
    ASSERT_GT(long_path.size(), 500u);
    test::PosixLister lister;
    EXPECT_EQ(walk_all(tree.root(), lister, jpeg_extensions()),
              (std::set<std::string>{unicode, long_path}));
    // Paths beyond the limit are left out.
    WalkLimits limits;
    limits.longest_path = 300;
    EXPECT_EQ(walk_all(tree.root(), lister, jpeg_extensions(), nullptr, limits),
              std::set<std::string>{unicode});
}

TEST(FolderWalk, HandsPathsOnInBatchesAndStopsWhenAsked) {
    TempTree tree;
    for (int i = 0; i < 25; ++i) tree.file("many/" + std::to_string(i) + ".jpg");
    tree.file("one/x.jpg");
    test::PosixLister lister;
    WalkLimits limits;
    limits.batch = 10;
    size_t batches = 0;
    EXPECT_EQ(walk_all(tree.root(), lister, jpeg_extensions(), &batches, limits).size(), 26u);
    EXPECT_EQ(batches, 4u);  // 10, 10, 5 at the end of "many", 1 for "one"

    // The show ends while the walk runs: no batch comes after the first.
    std::atomic<bool> stop{false};
    size_t calls = 0;
    walk_folder(tree.root(), lister, jpeg_extensions(), [&](std::vector<std::string>&&) {
        ++calls;
        stop = true;
    }, stop, limits);
    EXPECT_EQ(calls, 1u);
}

// Placeholders of files in the cloud (OneDrive's "online-only" pictures) are passed over,
// never handed on to be opened, and counted; files kept on the device are as any other.
TEST(FolderWalk, PicturesOnlyOnlineArePassedOverAndCounted) {
    test::FakeLister lister("C:\\Users\\Someone\\OneDrive\\Pictures");
    const std::string here = lister.file("kept.jpg");
    lister.file("online.jpg", true);
    const std::string deeper = lister.file("Camera Roll\\2024\\local.jpg");
    lister.file("Camera Roll\\2024\\cloud.jpg", true);
    lister.file("Camera Roll\\2024\\cloud.txt", true);  // not a picture: not counted
    std::atomic<bool> stop{false};
    std::set<std::string> found;
    const WalkCount count = walk_folder(lister.root(), lister, jpeg_extensions(), [&](std::vector<std::string>&& batch) {
        found.insert(batch.begin(), batch.end());
    }, stop);
    EXPECT_EQ(found, (std::set<std::string>{here, deeper}));
    EXPECT_EQ(count.pictures, 2u);
    EXPECT_EQ(count.online_only, 2u);
}

std::set<std::string> walk_fake(test::FakeLister& lister, WalkLimits limits = {}) {
    std::atomic<bool> stop{false};
    std::set<std::string> found;
    walk_folder(lister.root(), lister, jpeg_extensions(), [&](std::vector<std::string>&& batch) {
        found.insert(batch.begin(), batch.end());
    }, stop, limits);
    return found;
}

// Some network and FUSE-backed drives give volume and file number 0 for every folder: each
// folder is then known by its path, and every subfolder is walked.
TEST(FolderWalk, FoldersWithoutFileNumbersAreKnownByTheirPaths) {
    test::FakeLister lister("\\\\nas\\photos");
    const std::set<std::string> all = {lister.file("top.jpg"), lister.file("2019\\a.jpg"),
                                       lister.file("2019\\Summer\\b.jpg"), lister.file("2020\\c.jpg")};
    for (const std::string& folder : {lister.root(), lister.root() + "\\2019", lister.root() + "\\2019\\Summer",
                                      lister.root() + "\\2020"})
        lister.set_identity(folder, FolderIdentity{0, 0, ""});
    EXPECT_EQ(walk_fake(lister), all);
}

// Without file numbers, a folder the system resolves to one already walked (a link back
// up) is walked once: known by its resolved path.
TEST(FolderWalk, WithoutFileNumbersALoopIsCaughtByTheResolvedPath) {
    test::FakeLister lister("\\\\nas\\photos");
    const std::string a = lister.file("a.jpg"), b = lister.file("sub\\b.jpg");
    lister.file("sub\\back\\again.jpg");  // what the link back to the top shows
    lister.set_identity(lister.root(), FolderIdentity{0, 0, "\\\\nas\\photos"});
    lister.set_identity(lister.root() + "\\sub", FolderIdentity{0, 0, "\\\\nas\\photos\\sub"});
    lister.set_identity(lister.root() + "\\sub\\back", FolderIdentity{0, 0, "\\\\nas\\photos"});
    EXPECT_EQ(walk_fake(lister), (std::set<std::string>{a, b}));
}

// Names are joined as they are on the disk: "Trip.", "Trip " and "Trip" are three folders,
// each listed by its own name and its pictures found under it.
TEST(FolderWalk, NamesWithTrailingDotsAndBlanksAreUsedAsTheyAre) {
    test::FakeLister lister("C:\\Users\\Someone\\Pictures");
    const std::set<std::string> all = {lister.file("Trip.\\a.jpg"), lister.file("Trip \\b.jpg"),
                                       lister.file("Trip\\c.jpg"), lister.file("Trip...\\Day  \\d.jpg")};
    uint64_t number = 1;
    for (const char* folder : {"", "\\Trip.", "\\Trip ", "\\Trip", "\\Trip...", "\\Trip...\\Day  "})
        lister.set_identity(lister.root() + folder, FolderIdentity{7, number++, ""});
    EXPECT_EQ(walk_fake(lister), all);
    const std::vector<std::string>& listed = lister.listed();
    for (const char* folder : {"\\Trip.", "\\Trip ", "\\Trip", "\\Trip...\\Day  "})
        EXPECT_EQ(std::count(listed.begin(), listed.end(), lister.root() + folder), 1) << folder;
}

// Which attributes mark a file as only online, by the values Windows uses.
TEST(CloudFiles, ThePlaceholderAttributes) {
    struct Case {
        uint32_t attributes;
        bool online_only;
    };
    const Case cases[] = {
        {0x00000000, false},               // nothing set
        {0x00000020, false},               // archive: an ordinary file
        {0x00080000 | 0x00000020, false},  // pinned ("always keep on this device")
        {0x00000001 | 0x00000004, false},  // read-only, system
        {0x00001000, true},                // offline
        {0x00040000, true},                // recall on open
        {0x00400000, true},                // recall on data access: OneDrive's online-only
        {0x00400000 | 0x00100000 | 0x00000020, true},  // with unpinned and archive
    };
    for (const Case& c : cases) EXPECT_EQ(only_online(c.attributes), c.online_only) << std::hex << c.attributes;
}

}  // namespace
}  // namespace quorvane
