// The dialog's list of folders: each folder once however it is written, and the folders
// walked for the whole list, none inside another.
#include "core/folder_list.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Folders = std::vector<std::string>;

// Each row asks both questions in one direction only, inner against outer. A folder counts as
// within itself, so every row that is the same is also within.
TEST(FolderList, PathsComparedAsWindowsNamesFolders) {
    struct Case {
        const char* inner;
        const char* outer;
        bool same, within;
    };
    // A shared beginning is not enough: "C:\Photos 2019" starts with all of "C:\Photos" but lies
    // beside it, so the match has to end at a separator. The root "C:\" already ends in one and
    // must still hold "C:\Scans".
    const Case cases[] = {
        {"C:\\Photos", "C:\\Photos", true, true},
        {"c:\\PHOTOS\\", "C:\\Photos", true, true},
        {"C:/Photos", "C:\\Photos\\\\", true, true},
        {"C:\\Photos\\2019", "C:\\Photos", false, true},
        {"C:\\Photos\\2019", "c:\\photos\\", false, true},
        {"C:\\Photos 2019", "C:\\Photos", false, false},
        {"C:\\Photo", "C:\\Photos", false, false},
        {"C:\\Photos", "C:\\Photos\\2019", false, false},
        {"D:\\Scans", "C:\\", false, false},
        {"C:\\Scans", "C:\\", false, true},
        {"\\\\server\\share\\Phone", "\\\\SERVER\\Share", false, true},
        {"C:\\Fotos Ä", "C:\\fotos ä", false, false},  // case beyond ASCII is not folded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inner) + " | " + c.outer);
        EXPECT_EQ(same_folder(c.inner, c.outer), c.same);
        EXPECT_EQ(within_folder(c.inner, c.outer), c.within);
    }
}

// The number returned is the folder's place in the list, new or already there: "c:\photos\" gives
// 0, the place of "C:\Photos", whose first spelling stays.
TEST(FolderList, AFolderIsAddedOnce) {
    Folders folders{"C:\\Photos"};
    EXPECT_EQ(add_folder(folders, "D:\\Scans"), 1u);
    EXPECT_EQ(add_folder(folders, "c:\\photos\\"), 0u) << "already there, written otherwise";
    EXPECT_EQ(add_folder(folders, "C:\\Photos\\2019"), 2u) << "inside another is still a folder of its own";
    EXPECT_EQ(folders, (Folders{"C:\\Photos", "D:\\Scans", "C:\\Photos\\2019"}));
}

// The selection keeps the removed index, held to the last one left: removing 2 of three gives 1,
// and an emptied list gives no selection.
TEST(FolderList, RemovingSelectsTheNextOrElseTheOneBefore) {
    struct Case {
        Folders folders;
        size_t removed;
        Folders left;
        std::optional<size_t> selected;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, 0, {"B", "C"}, 0},
        {{"A", "B", "C"}, 1, {"A", "C"}, 1},
        {{"A", "B", "C"}, 2, {"A", "B"}, 1},
        {{"A"}, 0, {}, std::nullopt},
        {{"A", "B"}, 5, {"A", "B"}, 1},  // nothing there: nothing removed
        {{}, 0, {}, std::nullopt},
    };
    // Taken by copy, since remove_folder changes the list in place and the cases are const.
    for (Case c : cases) {
        SCOPED_TRACE(c.removed);
        EXPECT_EQ(remove_folder(c.folders, c.removed), c.selected);
        EXPECT_EQ(c.folders, c.left);
    }
}

TEST(FolderList, TheFoldersWalkedHoldEveryListedOneOnce) {
    struct Case {
        Folders listed, walked;
    };
    // An outer folder may come after the one inside it, as in the second row, so looking only at
    // earlier entries would not do. Siblings both stay, in listed order, and an empty path is
    // dropped.
    const Case cases[] = {
        {{"C:\\Photos", "D:\\Scans"}, {"C:\\Photos", "D:\\Scans"}},
        {{"C:\\Photos\\2019", "C:\\Photos"}, {"C:\\Photos"}},
        {{"C:\\Photos", "c:\\photos\\"}, {"C:\\Photos"}},
        {{"C:\\Photos\\a", "C:\\Photos\\b", "E:\\"}, {"C:\\Photos\\a", "C:\\Photos\\b", "E:\\"}},
        {{"C:\\Photos\\a", "C:\\"}, {"C:\\"}},
        {{"", "C:\\Photos"}, {"C:\\Photos"}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(outermost_folders(c.listed), c.walked);
}

}  // namespace
}  // namespace quorvane
