// The settings' choice of pictures as the source takes it: the folders' list (or the one
// folder of a key from before it) and the rules.
#include "core/photo_selection.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Each row writes its four inputs over default_settings() and checks the folder list and the rules
// that photo_selection makes of them.
TEST(PhotoSelectionOfSettings, FoldersAndRules) {
    struct Case {
        const char* what;
        std::string folder;
        std::vector<std::string> folders;
        int32_t minrating;
        bool thisday;
        std::vector<std::string> chosen;
        // The rating after it is held to 0 to 5: 9 becomes 5, -3 becomes 0, and 4 passes
        // unchanged.
        int least;
    };
    // The folders keep the order of their first appearance. With no list and an empty folder the
    // result is an empty list, not a list holding one empty name.
    const Case cases[] = {
        {"a key from before the list: the one folder", "C:\\Pictures", {}, 0, false, {"C:\\Pictures"}, 0},
        {"the list wins over the folder", "C:\\Old", {"D:\\Scans", "\\\\nas\\photos"}, 4, true,
         {"D:\\Scans", "\\\\nas\\photos"}, 4},
        {"empty entries and repeats left out", "", {"", "C:\\A", "C:\\A", "", "C:\\B"}, 0, false, {"C:\\A", "C:\\B"}, 0},
        {"nothing chosen", "", {}, 0, false, {}, 0},
        {"a least rating out of range is kept in it", "C:\\A", {}, 9, false, {"C:\\A"}, 5},
        {"below the range", "C:\\A", {}, -3, false, {"C:\\A"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh defaults for each row, so nothing carries over from the row before.
        Settings settings = default_settings();
        settings.folder = c.folder;
        settings.folders = c.folders;
        settings.minrating = c.minrating;
        settings.thisday = c.thisday;
        const PhotoSelection choice = photo_selection(settings);
        EXPECT_EQ(choice.folders, c.chosen);
        EXPECT_EQ(choice.rules.least_rating, c.least);
        EXPECT_EQ(choice.rules.this_day_first, c.thisday);
    }
}

}  // namespace
}  // namespace quorvane
