// The index of the user's own photographs under Wine, as a person sees it: a second run of
// the saver goes on with the pictures the first did not show, and the index's file
// (%LOCALAPPDATA%\Quorvane\library.db) is there afterwards; a damaged index, or one held
// by another program, costs nothing: the pictures come, no box, and a damaged file is made
// anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "faults_support.h"
#include "own_photos_harness.h"

namespace quorvane::e2e {
namespace {

// The first bytes of the file, or nothing when it cannot be read.
std::string head_of(const std::wstring& path, size_t n) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(n, '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(n), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

const std::string kSqliteHead("SQLite format 3\0", 16);

class OwnPhotosIndex : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(picture_index_file().empty()) << "no LOCALAPPDATA";
        delete_picture_index();
        const int w = screen_width(), h = screen_height();
        for (int i = 0; i < 8; ++i) {
            const std::wstring path =
                folder.write(L"p" + std::to_wstring(i) + L".jpg", jpeg_bytes(quarters_picture(w / 3 + 40 * i, h / 4 + 30 * i)));
            frames.push_back(compose_expected_file(path, w, h));
        }
        store_own_photo_settings(2, 1, folder.path());
    }
    void TearDown() override {
        delete_settings();
        delete_picture_index();
    }
    PictureFolder folder{L"index"};
    std::vector<Frame> frames;
};

TEST_F(OwnPhotosIndex, ASecondRunGoesOnWithThePicturesTheFirstDidNotShow) {
    // Ended during the third picture's interval (of two seconds), after its transition as
    // a rule; a run ended during a transition leaves that picture's turn to the next run.
    const std::vector<int> first =
        pictures_in_turn(frames, 3, std::chrono::seconds(60), nullptr, std::chrono::milliseconds(1500));
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(head_of(picture_index_file(), 16), kSqliteHead) << "the index is kept in the user's local application data";
    // Every picture shown and over comes again only once the others have come.
    const std::set<int> over(first.begin(), first.end() - 1);
    const std::vector<int> second = pictures_in_turn(frames, frames.size() - first.size());
    ASSERT_EQ(second.size(), frames.size() - first.size());
    const std::string runs = testing::PrintToString(first) + " then " + testing::PrintToString(second);
    for (const int i : second) EXPECT_EQ(over.count(i), 0u) << "shown again: " << i << " in " << runs;
    EXPECT_EQ(std::set<int>(second.begin(), second.end()).size(), second.size()) << runs;
}

TEST_F(OwnPhotosIndex, ADamagedOrLockedIndexCostsNothing) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked by another program" : "damaged");
        delete_picture_index();
        CreateDirectoryW(picture_index_file().substr(0, picture_index_file().rfind(L'\\')).c_str(), nullptr);
        {
            const HANDLE damaged = CreateFileW(picture_index_file().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(damaged, INVALID_HANDLE_VALUE);
            const std::string garbage(4096, 'Q');
            DWORD written = 0;
            WriteFile(damaged, garbage.data(), static_cast<DWORD>(garbage.size()), &written, nullptr);
            CloseHandle(damaged);
        }
        HANDLE held = INVALID_HANDLE_VALUE;
        if (locked) {
            delete_picture_index();
            held = CreateFileW(picture_index_file().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        int boxes = 0;
        EXPECT_EQ(pictures_in_turn(frames, 2, std::chrono::seconds(60), &boxes).size(), 2u);
        EXPECT_EQ(boxes, 0);
        if (locked) {
            CloseHandle(held);
        } else {
            EXPECT_EQ(head_of(picture_index_file(), 16), kSqliteHead) << "made anew";
        }
    }
}

}  // namespace
}  // namespace quorvane::e2e
