// A photograph resource that is corrupt or missing (the variants QuorvaneBrokenAc.scr and
// QuorvaneMissingAc.scr, whose "AC" is damaged): the tick that loads it reports it in
// the error box, the next tick brings the frame the window had once more, the tick
// after it the photograph that follows, and the saver keeps running. One damaged among
// the two the start prepares is reported before the window shows.
#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>

#include "core/messages.h"
#include "error_box_harness.h"
#include "faults_support.h"
#include "platform/strings.h"

namespace quorvane::e2e {
namespace {

struct DamagedPhoto {
    const wchar_t* program;
    std::string message;
};

std::vector<DamagedPhoto> damaged_photos() {
    return {{L"QuorvaneBrokenAc.scr", jpeg_error(JERR_BAD_PRECISION)},
            {L"QuorvaneMissingAc.scr", resource_not_found("ac")}};
}

class FaultsPhoto : public testing::Test {
protected:
    void TearDown() override { delete_settings(); }
};

TEST_F(FaultsPhoto, DamagedPhotographIsReportedAndTheShowGoesOn) {
    const int w = screen_width(), h = screen_height();
    const Frame aa = compose_expected("aa", w, h), ab = compose_expected("ab", w, h),
                ad = compose_expected("ad", w, h);
    const long long sweep_allowance = w * h / 2000;  // tick 3's ragged sweep up
    for (const DamagedPhoto& photo : damaged_photos()) {
        SCOPED_TRACE(win::narrow(photo.program));
        // Long enough between ticks to dismiss the box and repaint before the next one.
        store_settings(4);
        SaverProcess saver(L"/s", sibling_program(photo.program));
        HWND form = saver.wait_for_window();
        ASSERT_NE(form, nullptr);
        long long differences = -1;
        ASSERT_TRUE(wait_for_frame(aa, 0, differences)) << differences << " pixels differ from aa";

        // Tick 1 brings "ab", then fails to load "ac".
        ASSERT_TRUE(answer_error_box(saver.id(), win::widen(error_box_text(photo.message)),
                                     std::chrono::seconds(60)));
        ASSERT_TRUE(wait_until([&] { return find_message_box(saver.id()) == nullptr; }));

        // Painted afresh the window shows the frame on the screen, "ab", never the first;
        // the next tick brings the frame of the failed one, "ab", once more; the one after
        // it "ad".
        repaint(form);
        EXPECT_TRUE(wait_for_frame(ab, 0, differences)) << differences << " pixels differ from ab";
        EXPECT_GT(count_differences(ab, aa), 0);
        EXPECT_TRUE(wait_for_frame(ad, sweep_allowance, differences))
            << differences << " pixels differ from ad";
        EXPECT_TRUE(saver.running());
        EXPECT_EQ(find_message_box(saver.id()), nullptr);
    }
}

TEST_F(FaultsPhoto, DamagedSecondPhotographOfTheStartIsReportedBeforeTheWindowShows) {
    // The start prepares "aa" and "ab" before its window shows: a damaged "ab" (variant
    // QuorvaneBrokenAb.scr) is reported first, and the first photograph shows after OK.
    const int w = screen_width(), h = screen_height();
    const Frame aa = compose_expected("aa", w, h);
    store_settings(4);
    SaverProcess saver(L"/s", sibling_program(L"QuorvaneBrokenAb.scr"));
    ASSERT_TRUE(wait_until([&] { return find_message_box(saver.id()) != nullptr; },
                           std::chrono::seconds(60)));
    // While the box waits, neither the saver's window nor its photograph shows.
    EXPECT_EQ(saver.window(), nullptr);
    EXPECT_GT(count_differences(capture_screen(), aa), static_cast<long long>(w) * h / 2);
    ASSERT_TRUE(
        answer_error_box(saver.id(), win::widen(error_box_text(jpeg_error(JERR_BAD_PRECISION)))));
    ASSERT_NE(saver.wait_for_window(), nullptr);
    long long differences = -1;
    EXPECT_TRUE(wait_for_frame(aa, 0, differences)) << differences << " pixels differ from aa";
    EXPECT_TRUE(saver.running());
}

TEST_F(FaultsPhoto, BoxLeftOpenForAWholeCycleStaysTheOnlyOne) {
    // Nobody presses OK: the show goes on behind the box, and when the damaged
    // photograph comes round again no second box (and no deeper message loop) opens.
    store_settings(2);
    SaverProcess saver(L"/s", sibling_program(L"QuorvaneBrokenAc.scr"));
    ASSERT_NE(saver.wait_for_window(), nullptr);
    ASSERT_TRUE(wait_until([&] { return find_message_box(saver.id()) != nullptr; },
                           std::chrono::seconds(60)));
    RECT box;
    GetWindowRect(find_message_box(saver.id()), &box);

    // The frames behind the box, told apart by a band of the screen below it. After
    // "ao" the cycle comes round: tick 16 brings "ab" and fails on "ac" again, tick 17
    // brings "ab" once more and tick 18 "ad".
    const int w = screen_width(), h = screen_height();
    const int band_top = std::min<int>(box.bottom + 8, h - 16);
    auto band_of = [&](const Frame& f) {
        std::vector<Pixel> band;
        for (int y = band_top; y < h; y += 4)
            for (int x = 0; x < w; x += 4) band.push_back(f.at(x, y) & 0xFFFFFF);
        return band;
    };
    auto shows = [](const std::vector<Pixel>& now, const std::vector<Pixel>& frame) {
        long long n = 0;  // a ragged sweep may leave a few stray pixels
        for (size_t i = 0; i < now.size(); ++i) n += now[i] != frame[i];
        return n <= static_cast<long long>(now.size() / 500);
    };
    const auto ao = band_of(compose_expected("ao", w, h));
    const auto ab = band_of(compose_expected("ab", w, h));
    const auto ad = band_of(compose_expected("ad", w, h));
    int seen = 0;  // 1: "ao", 2: then "ab", 3: then "ad"
    int most_boxes = 0;
    wait_until([&] {
        const auto now = band_of(capture_screen());
        if (seen == 0 && shows(now, ao)) seen = 1;
        if (seen == 1 && shows(now, ab)) seen = 2;
        if (seen == 2 && shows(now, ad)) seen = 3;
        most_boxes = std::max(most_boxes, message_box_count(saver.id()));
        return seen == 3 || !saver.running();
    }, std::chrono::seconds(240), std::chrono::milliseconds(100));
    EXPECT_EQ(seen, 3) << "the show behind the box did not come round the cycle";
    EXPECT_EQ(most_boxes, 1);
    EXPECT_TRUE(saver.running());
}

}  // namespace
}  // namespace quorvane::e2e
