// The user's own photographs, full screen under Wine: a folder of generated pictures
// (JPEGs of several sizes, one only a phone would make so large, a PNG, a JPEG stored on
// its side with an EXIF orientation, a damaged file, a text file, a Unicode subfolder)
// shown one by one, each frame exactly the one our own code composes for the picture,
// the rotated one upright on the screen, the damaged one skipped without a box; and a
// folder that is missing or holds nothing usable falls back to the built-in photographs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "faults_support.h"
#include "own_photos_harness.h"
#include "settings_dialog_harness.h"

namespace quorvane::e2e {
namespace {

class OwnPhotosShow : public testing::Test {
protected:
    void TearDown() override { delete_settings(); }
};

struct Expected {
    std::wstring name;
    Frame frame;
};

TEST_F(OwnPhotosShow, EveryPictureOfTheFolderIsShownDamagedOnesSkipped) {
    const int w = screen_width(), h = screen_height();
    PictureFolder folder(L"show");
    std::vector<Expected> expected;
    const auto add = [&](const std::wstring& relative, const std::vector<uint8_t>& bytes) {
        const std::wstring path = folder.write(relative, bytes);
        expected.push_back({relative, compose_expected_file(path, w, h)});
    };
    add(L"large.jpg", jpeg_bytes(quarters_picture(3 * w, 3 * h)));  // decoded at a reduced size
    add(L"small.JPG", jpeg_bytes(quarters_picture(w / 3, h / 4)));
    add(L"Ünïcödé 写真\\wide.jpeg", jpeg_bytes(quarters_picture(w + w / 2, h / 2)));
    add(L"deeper\\still\\picture.png", png_bytes(quarters_picture(w / 2, h / 3)));
    // Stored on its side (as a camera held upright stores it): a quarter turn clockwise
    // stands it up.
    const std::wstring rotated = L"rotated.jpg";
    add(rotated, jpeg_bytes(quarters_picture(w / 2, h / 3), 6));
    std::vector<uint8_t> damaged = jpeg_bytes(quarters_picture(300, 200));
    damaged.resize(damaged.size() / 3);
    for (size_t i = 200; i < damaged.size(); i += 7) damaged[i] = 0xFF;
    folder.write(L"damaged.jpg", damaged);
    folder.write(L"not a picture.jpg", {'h', 'e', 'l', 'l', 'o'});
    folder.write(L"notes.txt", {'n', 'o', 't', 'e', 's'});
    // The reduced decoding still covers the screen: the large picture's frame is not
    // the picture shrunk from an eighth of its size.
    for (size_t i = 0; i < expected.size(); ++i)
        for (size_t j = i + 1; j < expected.size(); ++j)
            ASSERT_GT(count_differences(expected[i].frame, expected[j].frame), 1000);

    store_own_photo_settings(2, 1, folder.path());
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    std::set<size_t> seen;
    int boxes = 0;
    bool rotated_upright = false;
    wait_until([&] {
        const Frame screen = capture_screen();
        boxes = std::max(boxes, message_box_count(saver.id()));
        for (size_t i = 0; i < expected.size(); ++i) {
            if (count_differences(screen, expected[i].frame) != 0) continue;
            seen.insert(i);
            if (expected[i].name == rotated) {
                // Upright 2h/3 x w/2 placed at its own size, centred: red top-left.
                const int pw = h / 3, ph = w / 2;
                const RECT placed{(w - pw) / 2, (h - ph) / 2, (w + pw) / 2, (h + ph) / 2};
                rotated_upright = quarters_seen(screen, placed) == "BRWG";
            }
        }
        return seen.size() == expected.size();
    }, std::chrono::seconds(90), std::chrono::milliseconds(100));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(seen.count(i), 1u) << "never shown: " << expected[i].name;
    EXPECT_TRUE(rotated_upright) << "the rotated picture does not stand upright";
    EXPECT_EQ(boxes, 0);
    EXPECT_TRUE(saver.running());
}

TEST_F(OwnPhotosShow, LongPathsHiddenFilesAndALoopingLink) {
    // The only pictures to show lie more than 260 characters deep; a hidden picture and a
    // symbolic link back to the top (a loop) are there too.
    const int w = screen_width(), h = screen_height();
    PictureFolder folder(L"long");
    std::wstring deep;
    while (deep.size() < 300) deep += L"Ünïcödé folder 写真 " + std::to_wstring(deep.size()) + L"\\";
    const std::wstring path = folder.write(deep + L"deep picture.jpg", jpeg_bytes(quarters_picture(w / 2, h / 2)));
    ASSERT_GT(path.size(), 300u);
    const Frame expected = compose_expected_file(path, w, h);
    const std::wstring hidden = folder.write(L"hidden.jpg", jpeg_bytes(quarters_picture(w / 4, h / 4)));
    ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    const Frame hidden_frame = compose_expected_file(hidden, w, h);
    ASSERT_TRUE(CreateSymbolicLinkW((folder.path() + L"\\loop").c_str(), folder.path().c_str(),
                                    SYMBOLIC_LINK_FLAG_DIRECTORY))
        << "no symbolic link: " << GetLastError();

    store_own_photo_settings(2, 1, folder.path());
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    long long differences = -1;
    EXPECT_TRUE(wait_for_frame(expected, 0, differences, std::chrono::seconds(20))) << differences;
    // Every later frame is the same picture: the hidden one never comes, and the loop
    // adds no second way to it.
    bool hidden_seen = false;
    for (int i = 0; i < 30; ++i) {
        Sleep(200);
        hidden_seen = hidden_seen || count_differences(capture_screen(), hidden_frame) == 0;
    }
    EXPECT_FALSE(hidden_seen);
    EXPECT_EQ(message_box_count(saver.id()), 0);
    EXPECT_TRUE(saver.running());
}

TEST_F(OwnPhotosShow, AFolderWithNothingToShowFallsBackToTheBuiltInPhotographs) {
    const int w = screen_width(), h = screen_height();
    const Frame aa = compose_expected("aa", w, h), ab = compose_expected("ab", w, h);
    PictureFolder broken(L"broken");
    broken.write(L"broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 2, 0xFF, 0xD9});
    broken.write(L"sub\\empty.png", {});
    const std::wstring cases[] = {L"C:\\no such folder\\anywhere", broken.path(), L"Q:\\photos"};
    for (const std::wstring& folder : cases) {
        SCOPED_TRACE(folder);
        store_own_photo_settings(2, 1, folder);
        SaverProcess saver(L"/s");
        ASSERT_NE(saver.wait_for_window(), nullptr);
        long long differences = -1;
        EXPECT_TRUE(wait_for_frame(aa, 0, differences, std::chrono::seconds(20))) << differences;
        EXPECT_TRUE(wait_for_frame(ab, 0, differences, std::chrono::seconds(20))) << differences;
        EXPECT_EQ(message_box_count(saver.id()), 0);
    }
}

// A way of storing the settings, and what it is.
struct StoredCase {
    const wchar_t* what;
    std::function<void()> store;
};

// For each way of storing the settings, the full-screen run shows the frame, exactly, and
// no box.
void expect_shown_after_each(const std::vector<StoredCase>& cases, const Frame& expected) {
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        SaverProcess saver(L"/s");
        ASSERT_NE(saver.wait_for_window(), nullptr);
        long long differences = -1;
        EXPECT_TRUE(wait_for_frame(expected, 0, differences, std::chrono::seconds(20))) << differences;
        EXPECT_EQ(message_box_count(saver.id()), 0);
    }
}

TEST_F(OwnPhotosShow, OwnPhotographsOffOrDamagedChoiceShowsTheBuiltInOnesWithoutABox) {
    const int w = screen_width(), h = screen_height();
    const Frame aa = compose_expected("aa", w, h);
    PictureFolder folder(L"off");
    folder.write(L"mine.jpg", jpeg_bytes(quarters_picture(200, 100)));
    const std::vector<StoredCase> cases = {
        {L"switched off", [&] { store_own_photo_settings(2, 0, folder.path()); }},
        {L"ownphotos of another type", [&] {
             store_own_photo_settings(2, 1, folder.path());
             store_damaged(L"ownphotos", Damage::Text);
         }},
        {L"folder of another type", [&] {
             store_own_photo_settings(2, 1, folder.path());
             write_setting_dword(L"folder", 1);
         }},
        {L"folder missing", [&] {
             store_own_photo_settings(2, 1, folder.path());
             delete_setting(L"folder");
         }},
    };
    expect_shown_after_each(cases, aa);
}

// Waits until the screen has shown each of the frames, exactly; which were seen.
std::set<size_t> wait_to_see(const std::vector<const Frame*>& frames, std::chrono::seconds timeout,
                             const std::function<void(const Frame& screen, size_t seen)>& look = {}) {
    std::set<size_t> seen;
    wait_until([&] {
        const Frame screen = capture_screen();
        for (size_t i = 0; i < frames.size(); ++i)
            if (count_differences(screen, *frames[i]) == 0 && seen.insert(i).second && look) look(screen, i);
        return seen.size() == frames.size();
    }, timeout, std::chrono::milliseconds(100));
    return seen;
}

// A camera's 81 megapixels (more than the decoder takes whole) beside a small picture:
// both come, the large one exactly placed (its whole width, centred, black above and below).
TEST_F(OwnPhotosShow, AnEightyOneMegapixelPhotographIsShownExactlyPlaced) {
    const int w = screen_width(), h = screen_height();
    PictureFolder folder(L"camera");
    constexpr int kWidth = 10800, kHeight = 7500;  // 81 megapixels, 1.44 : 1
    const std::wstring large = folder.write(L"camera.jpg", large_quarters_jpeg(kWidth, kHeight));
    const std::wstring small = folder.write(L"small.jpg", jpeg_bytes(quarters_picture(w / 3, h / 3)));
    const Frame large_frame = compose_expected_file(large, w, h);
    const Frame small_frame = compose_expected_file(small, w, h);

    store_own_photo_settings(2, 1, folder.path());
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const int placed_height = static_cast<int>(static_cast<long long>(kHeight) * w / kWidth);
    const int top = (h - placed_height) / 2;
    std::string quarters;
    bool black_around = false;
    const std::set<size_t> seen = wait_to_see({&large_frame, &small_frame}, std::chrono::seconds(60),
                                              [&](const Frame& screen, size_t i) {
        if (i != 0) return;
        quarters = quarters_seen(screen, RECT{0, top, w, top + placed_height});
        black_around = screen.at(w / 2, top - 2) == kBlack && screen.at(w / 2, top + placed_height + 1) == kBlack &&
                       screen.at(w / 2, top + 2) != kBlack && screen.at(w / 2, top + placed_height - 3) != kBlack;
    });
    EXPECT_EQ(seen.count(0), 1u) << "the 81-megapixel picture never came";
    EXPECT_EQ(seen.count(1), 1u) << "the small picture never came";
    EXPECT_EQ(quarters, "RGBW");
    EXPECT_TRUE(black_around) << "not placed " << w << "x" << placed_height << " at " << top;
    EXPECT_EQ(message_box_count(saver.id()), 0);
}

// The picture, alone in a folder, is shown exactly as our own code composes it, its
// quarters where they belong in the rectangle it is placed in, without a box.
void expect_shown_alone(const std::wstring& name, const std::vector<uint8_t>& bytes, RECT placed) {
    PictureFolder folder(L"alone");
    const std::wstring path = folder.write(name, bytes);
    const Frame expected = compose_expected_file(path, screen_width(), screen_height());
    store_own_photo_settings(2, 1, folder.path());
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    long long differences = -1;
    EXPECT_TRUE(wait_for_frame(expected, 0, differences, std::chrono::seconds(20))) << differences;
    EXPECT_EQ(quarters_seen(capture_screen(), placed), "RGBW");
    EXPECT_EQ(message_box_count(saver.id()), 0);
}

// A picture in a format of the imaging component's, larger than the screen, is shrunk a
// band of rows at a time as it is converted, and shown exactly placed: its whole width,
// centred.
TEST_F(OwnPhotosShow, ALargePngIsShownExactlyPlaced) {
    const int w = screen_width(), h = screen_height();
    const int placed_height = static_cast<int>(static_cast<long long>(2 * h) * w / (2 * w + 37));
    const int top = (h - placed_height) / 2;
    expect_shown_alone(L"scan.png", png_bytes(quarters_picture(2 * w + 37, 2 * h)),
                       RECT{0, top, w, top + placed_height});
}

// A CMYK JPEG (which our decoder does not convert) is shown through the system's imaging
// component, its colours as they should be.
TEST_F(OwnPhotosShow, ACmykJpegIsShown) {
    const int w = screen_width(), h = screen_height();
    expect_shown_alone(L"print.jpg", cmyk_jpeg_bytes(quarters_picture(w / 2, h / 2)),
                       RECT{w / 4, h / 4, w / 4 + w / 2, h / 4 + h / 2});
}

// Folders named as Windows' old rules would not keep them ("Trip." and "Trip ", beside
// "Trip"): each read by its own name, its picture shown.
TEST_F(OwnPhotosShow, FoldersWithTrailingDotsAndBlanksAreRead) {
    const int w = screen_width(), h = screen_height();
    PictureFolder folder(L"names");
    std::vector<Frame> frames;
    int n = 0;
    for (const wchar_t* name : {L"Trip.\\a.jpg", L"Trip \\b.jpg", L"Trip\\c.jpg"})
        frames.push_back(compose_expected_file(folder.write(name, jpeg_bytes(quarters_picture(w / 4 + 40 * n++, h / 4))), w, h));
    store_own_photo_settings(2, 1, folder.path());
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const std::set<size_t> seen = wait_to_see({&frames[0], &frames[1], &frames[2]}, std::chrono::seconds(40));
    EXPECT_EQ(seen.count(0), 1u) << "the picture in \"Trip.\" never came";
    EXPECT_EQ(seen.count(1), 1u) << "the picture in \"Trip \" never came";
    EXPECT_EQ(seen.count(2), 1u) << "the picture in \"Trip\" never came";
}

// From the start of the saver to its window, and from a typed key to the window's going.
struct Timings {
    std::chrono::milliseconds to_window{}, to_gone{};
};

Timings time_window_and_exit(const std::wstring& program, bool expect_black) {
    Timings t;
    const auto started = std::chrono::steady_clock::now();
    SaverProcess saver(L"/s", program);
    HWND form = saver.wait_for_window();
    EXPECT_NE(form, nullptr) << saver.describe();
    if (!form) return t;
    t.to_window = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Sleep(2500);  // past the first tick of the interval: a held-up loader is well under way
    if (expect_black) {
        const Frame screen = capture_screen();
        EXPECT_EQ(count_differences(screen, Frame(screen.width(), screen.height(), kBlack)), 0)
            << "not black while the first picture is held up";
    }
    const auto pressed = std::chrono::steady_clock::now();
    press_key('Q');
    EXPECT_TRUE(wait_until([&] { return !IsWindow(form) || !IsWindowVisible(form); }, 10s, 5ms));
    t.to_gone = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pressed);
    EXPECT_TRUE(saver.wait_for_exit(10s).has_value()) << "the process did not end";
    return t;
}

std::chrono::milliseconds median(std::vector<std::chrono::milliseconds> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The user's own photographs never hold the show up: with their loader held up for good
// (a test double, as a share that hangs holds it), the window comes up as soon as with the
// built-in photographs, and stays black; a key ends the run as fast as with them.
TEST_F(OwnPhotosShow, AHeldUpLoaderHoldsUpNeitherTheWindowNorTheExit) {
    PictureFolder folder(L"held");
    folder.write(L"a.jpg", jpeg_bytes(quarters_picture(64, 48)));
    std::vector<std::chrono::milliseconds> window_builtin, window_held, gone_builtin, gone_held;
    // The same program both ways: with own photographs off, its loader is never asked.
    const std::wstring program = sibling_program(L"QuorvaneHeldUpLoader.scr");
    for (int round = 0; round < 3; ++round) {
        store_own_photo_settings(2, 0, folder.path());
        const Timings builtin = time_window_and_exit(program, false);
        store_own_photo_settings(2, 1, folder.path());
        const Timings held = time_window_and_exit(program, true);
        window_builtin.push_back(builtin.to_window);
        window_held.push_back(held.to_window);
        gone_builtin.push_back(builtin.to_gone);
        gone_held.push_back(held.to_gone);
    }
    RecordProperty("window_builtin_ms", static_cast<int>(median(window_builtin).count()));
    RecordProperty("window_held_ms", static_cast<int>(median(window_held).count()));
    RecordProperty("gone_builtin_ms", static_cast<int>(median(gone_builtin).count()));
    RecordProperty("gone_held_ms", static_cast<int>(median(gone_held).count()));
    // Waiting for the first pictures took seconds, and an exit waited for the worker: a
    // loose margin tells either from the time Wine's start and end take.
    EXPECT_LT(median(window_held), median(window_builtin) + 1500ms);
    EXPECT_LT(median(gone_held), median(gone_builtin) + 250ms);
}

// The settings dialog shows no photograph and waits for none: with the loader of the
// user's photographs held up for good, it opens as soon as without them.
TEST_F(OwnPhotosShow, TheSettingsDialogWaitsForNoPicture) {
    PictureFolder folder(L"held-dialog");
    folder.write(L"a.jpg", jpeg_bytes(quarters_picture(64, 48)));
    const std::wstring program = sibling_program(L"QuorvaneHeldUpLoader.scr");
    const auto time_to_dialog = [&](DWORD ownphotos) {
        store_own_photo_settings(2, ownphotos, folder.path());
        const auto started = std::chrono::steady_clock::now();
        SaverProcess saver(L"/c", program);
        const std::optional<SettingsDialog> dialog = SettingsDialog::wait_for(saver);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_TRUE(dialog.has_value());
        if (dialog) click(dialog->done);
        EXPECT_TRUE(saver.wait_for_exit().has_value());
        return std::chrono::duration_cast<std::chrono::milliseconds>(took);
    };
    std::vector<std::chrono::milliseconds> without, with;
    for (int round = 0; round < 3; ++round) {
        without.push_back(time_to_dialog(0));
        with.push_back(time_to_dialog(1));
    }
    EXPECT_LT(median(with), median(without) + 1500ms);
}

// On one monitor, "A different photograph on each monitor" changes nothing: every picture
// is shown exactly as without it, wide and tall alike.
TEST_F(OwnPhotosShow, APictureOfItsOwnOnEachMonitorChangesNothingOnOne) {
    const int w = screen_width(), h = screen_height();
    PictureFolder folder(L"one-monitor");
    std::vector<Frame> frames;
    for (const auto& [name, picture] : {std::pair{L"wide.jpg", quarters_picture(3 * w / 2, h)},
                                        std::pair{L"tall.jpg", quarters_picture(w / 3, h * 2)},
                                        std::pair{L"small.jpg", quarters_picture(w / 4, h / 5)}})
        frames.push_back(compose_expected_file(folder.write(name, jpeg_bytes(picture)), w, h));
    store_own_photo_settings(2, 1, folder.path());
    write_setting_dword(L"eachmonitor", 1);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const std::set<size_t> seen = wait_to_see({&frames[0], &frames[1], &frames[2]}, std::chrono::seconds(60));
    EXPECT_EQ(seen.size(), frames.size());
    EXPECT_EQ(message_box_count(saver.id()), 0);
}

// The show takes its folder from the list, where the list is sound, and what is damaged
// among the list, the rating and this day costs it nothing: no box, the picture shown.
TEST_F(OwnPhotosShow, TheListIsReadAndDamageCostsTheShowNothing) {
    const int w = screen_width(), h = screen_height();
    PictureFolder folder(L"listed");
    const std::wstring path = folder.write(L"a.jpg", jpeg_bytes(quarters_picture(w / 2, h / 2)));
    const std::vector<StoredCase> cases = {
        {L"the list names the folder, the old value another",
         [&] {
             store_own_photo_settings(2, 1, L"C:\\Nowhere");
             write_text_list_setting(L"folders", {folder.path(), L"C:\\Nowhere"});
         }},
        {L"the list, the rating and this day damaged",
         [&] {
             store_own_photo_settings(2, 1, folder.path());
             write_setting_dword(L"folders", 1);
             write_setting_string(L"minrating", L"5");
             store_damaged(L"thisday", Damage::Binary);
         }},
    };
    expect_shown_after_each(cases, compose_expected_file(path, w, h));
}

}  // namespace
}  // namespace quorvane::e2e
