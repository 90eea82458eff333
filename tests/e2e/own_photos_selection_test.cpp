// Which of the user's own photographs the full-screen saver shows, as a person sees it
// under Wine: two folders (one listed inside the other too) each picture once a round, only
// those rated at least the least rating (ratings in the files' XMP sidecars), and the
// pictures taken on this day in an earlier year first.
#include <gtest/gtest.h>

#include <set>

#include "own_photos_harness.h"
#include "platform/strings.h"
#include "settings_dialog_harness.h"
#include "tests/portable/metadata_writer.h"

namespace quorvane::e2e {
namespace {

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

std::string two_digits(int n) {
    std::string text = std::to_string(n);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

class OwnPhotosSelection : public testing::Test {
protected:
    void TearDown() override { delete_settings(); }

    // A picture of its own size (so that each frame tells which it is) with the XMP
    // sidecar given, if any; its frame is the next of `frames`.
    void add(const PictureFolder& folder, const std::wstring& name, const std::string& sidecar = {}) {
        const int w = screen_width(), h = screen_height();
        const int n = static_cast<int>(frames.size());
        const std::wstring path = folder.write(name, jpeg_bytes(quarters_picture(w / 3 + 36 * n, h / 4 + 28 * n)));
        if (!sidecar.empty()) folder.write(name + L".xmp", bytes_of(test::xmp_packet(sidecar)));
        frames.push_back(compose_expected_file(path, w, h));
    }

    std::vector<Frame> frames;
};

TEST_F(OwnPhotosSelection, TwoFoldersOneAlsoInsideTheOtherEachPictureOnceARound) {
    PictureFolder pictures(L"pictures"), scans(L"scans");
    add(pictures, L"a0.jpg");
    add(pictures, L"a1.jpg");
    add(pictures, L"phone\\p0.jpg");
    add(pictures, L"phone\\p1.jpg");
    add(scans, L"s0.jpg");
    add(scans, L"s1.jpg");
    store_own_photo_settings(2, 1, pictures.path() + L"\\phone");
    write_text_list_setting(L"folders", {pictures.path() + L"\\phone", pictures.path(), scans.path()});
    const std::vector<int> turns = pictures_in_turn(frames, 6);
    ASSERT_EQ(turns.size(), 6u);
    EXPECT_EQ(std::set<int>(turns.begin(), turns.end()).size(), 6u) << "each picture once before any again";
}

TEST_F(OwnPhotosSelection, OnlyPicturesRatedAtLeastTheLeastRating) {
    PictureFolder folder(L"rated");
    add(folder, L"five.jpg", "xmp:Rating=\"5\"");
    add(folder, L"four.jpg", "xmp:Rating=\"4\"");
    add(folder, L"two.jpg", "xmp:Rating=\"2\"");
    add(folder, L"rejected.jpg", "xmp:Rating=\"-1\"");
    add(folder, L"unrated.jpg");
    store_own_photo_settings(2, 1, folder.path());
    write_setting_dword(L"minrating", 4);
    const std::vector<int> turns = pictures_in_turn(frames, 4);
    ASSERT_EQ(turns.size(), 4u);
    EXPECT_EQ(std::set<int>(turns.begin(), turns.end()), (std::set<int>{0, 1}));
}

TEST_F(OwnPhotosSelection, ThisDaysPicturesFromEarlierYearsComeFirst) {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    // Leap years before this one: a 29 February of theirs is a date today too.
    const int year = today.wYear - today.wYear % 4;
    const auto taken = [](int y, int month, int day) {
        return "exif:DateTimeOriginal=\"" + std::to_string(y) + "-" + two_digits(month) + "-" + two_digits(day) +
               "T09:30:00\"";
    };
    PictureFolder folder(L"thisday");
    add(folder, L"other1.jpg", taken(year - 4, today.wMonth % 12 + 1, 1));
    add(folder, L"other2.jpg");
    add(folder, L"day1.jpg", taken(year - 4, today.wMonth, today.wDay));
    add(folder, L"other3.jpg", taken(year - 8, today.wMonth, today.wDay == 1 ? 2 : 1));
    add(folder, L"day2.jpg", taken(year - 12, today.wMonth, today.wDay));
    store_own_photo_settings(2, 1, folder.path());
    write_setting_dword(L"thisday", 1);
    const std::vector<int> turns = pictures_in_turn(frames, 3);
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(std::set<int>(turns.begin(), turns.begin() + 2), (std::set<int>{2, 4}));
    EXPECT_NE(turns[2], 2);
    EXPECT_NE(turns[2], 4);
}

}  // namespace
}  // namespace quorvane::e2e
