// The keys that move through the full-screen show, as a user presses them: Right and Page
// Down bring the next photograph at once, Left and Page Up the one before, Pause holds the
// show until Pause or an arrow; none of them ends the run, a typed key still does.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "faults_support.h"
#include "own_photos_harness.h"
#include "user_input_harness.h"

namespace quorvane::e2e {
namespace {

using namespace std::chrono_literals;

class ShowKeys : public testing::Test {
protected:
    // The saver full screen and in front, on its first photograph.
    void start(DWORD interval) {
        store_settings(interval);
        saver_.emplace(L"/s");
        HWND form = saver_->wait_for_window();
        ASSERT_NE(form, nullptr) << saver_->describe();
        ASSERT_TRUE(wait_until_in_front(form));
        expect_on_screen("aa");
    }
    void TearDown() override {
        saver_.reset();
        delete_settings();
    }
    // The photograph comes onto the screen (after its transition, which may leave a few
    // isolated pixels of the one before).
    void expect_on_screen(const char* photograph, std::chrono::milliseconds within = 60s) {
        const int w = screen_width(), h = screen_height();
        long long differences = -1;
        EXPECT_TRUE(wait_for_frame(compose_expected(photograph, w, h), w * h / 2000, differences, within))
            << photograph << ": " << differences << " pixels differ; " << saver_->describe();
    }
    // The screen still shows the photograph after a while, exactly as it came (once the
    // effect that brought it has drawn its last cells).
    void expect_staying(const char* photograph, std::chrono::milliseconds during) {
        Frame before;
        ASSERT_TRUE(wait_until([&] {
            const Frame first = capture_screen();
            std::this_thread::sleep_for(300ms);
            before = capture_screen();
            return count_differences(first, before) == 0;
        }, 10s, 10ms)) << photograph << " never stood still";
        const int w = screen_width(), h = screen_height();
        ASSERT_LE(count_differences(before, compose_expected(photograph, w, h)), w * h / 2000) << photograph;
        std::this_thread::sleep_for(during);
        EXPECT_EQ(count_differences(capture_screen(), before), 0) << photograph << "; " << saver_->describe();
    }
    std::optional<SaverProcess> saver_;
};

// A long interval: every change on the screen comes from a key.
TEST_F(ShowKeys, TheArrowsAndThePageKeysStepThroughThePhotographsShown) {
    ASSERT_NO_FATAL_FAILURE(start(100));
    const struct { WORD key; const char* brings; } presses[] = {
        {VK_RIGHT, "ab"}, {VK_RIGHT, "ac"}, {VK_NEXT, "ad"},
        {VK_LEFT, "ac"},  {VK_PRIOR, "ab"}, {VK_LEFT, "aa"},
        // Forward again through those shown, then on to a new one.
        {VK_RIGHT, "ab"}, {VK_NEXT, "ac"},  {VK_RIGHT, "ad"}, {VK_RIGHT, "ae"},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(testing::Message() << "virtual key " << press.key << " for " << press.brings);
        press_key(press.key);
        expect_on_screen(press.brings, 30s);
        ASSERT_TRUE(saver_->running()) << saver_->describe();
    }
    // Back to the first: nothing lies before it, and the run goes on.
    for (const char* earlier : {"ad", "ac", "ab", "aa"}) {
        press_key(VK_LEFT);
        expect_on_screen(earlier, 30s);
    }
    press_key(VK_LEFT);
    expect_staying("aa", 2s);
    EXPECT_TRUE(saver_->running());
    press_key('Q');
    EXPECT_TRUE(saver_->wait_for_exit(30s).has_value()) << saver_->describe();
}

// A short interval: the show moves on by itself, until Pause holds it.
TEST_F(ShowKeys, PauseHoldsTheShowUntilPauseOrAnArrow) {
    ASSERT_NO_FATAL_FAILURE(start(2));
    expect_on_screen("ab");
    press_key(VK_PAUSE);
    // Three intervals and more: the photograph stays.
    expect_staying("ab", 7s);
    press_key(VK_PAUSE);
    expect_on_screen("ac", 30s);
    press_key(VK_PAUSE);
    expect_staying("ac", 5s);
    // An arrow ends the pause too, and brings its photograph at once.
    press_key(VK_LEFT);
    expect_on_screen("ab", 30s);
    expect_on_screen("ac", 30s);  // the show goes on by itself
    EXPECT_TRUE(saver_->running());
}

// The user's own photographs, in the round's random order: a step back brings each one
// shown before, read again from its file, and forward again the show comes to the one it
// had made ready before the steps.
TEST_F(ShowKeys, OwnPhotographsStepBackToThoseShownAndForwardAgain) {
    const int w = screen_width(), h = screen_height();
    PictureFolder folder(L"steps");
    std::vector<Frame> expected;
    for (const auto& [wide, high] : {std::pair{w / 2, h / 3}, {w / 3, h / 2}, {w / 4, h / 4}, {2 * w / 3, h / 5}}) {
        const std::wstring path = folder.write(std::to_wstring(expected.size()) + L".jpg",
                                               jpeg_bytes(quarters_picture(wide, high)));
        expected.push_back(compose_expected_file(path, w, h));
    }
    store_own_photo_settings(100, 1, folder.path());
    saver_.emplace(L"/s");
    HWND form = saver_->wait_for_window();
    ASSERT_NE(form, nullptr) << saver_->describe();
    ASSERT_TRUE(wait_until_in_front(form));
    // Which of the pictures the screen shows, once it shows one other than `not_this`
    // (after its transition, which may leave a few isolated pixels of the one before).
    const long long allowed = w * h / 2000;
    const auto next_seen = [&](std::optional<size_t> not_this) {
        std::optional<size_t> seen;
        wait_until([&] {
            const Frame screen = capture_screen();
            for (size_t i = 0; i < expected.size(); ++i) {
                const long long differences = count_differences(screen, expected[i]);
                if (i != not_this && differences >= 0 && differences <= allowed) seen = i;
            }
            return seen.has_value();
        }, 30s, 50ms);
        return seen;
    };
    std::vector<size_t> shown;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The next picture is made ready while the last one comes: give it the time.
            std::this_thread::sleep_for(1500ms);
            press_key(VK_RIGHT);
        }
        const std::optional<size_t> seen = next_seen(shown.empty() ? std::nullopt : std::optional(shown.back()));
        ASSERT_TRUE(seen) << "step " << i << "; " << saver_->describe();
        shown.push_back(*seen);
    }
    std::this_thread::sleep_for(1500ms);
    // Each press is one step, also when a step is still waiting for its picture: two
    // quick presses of Left go back two.
    const struct { std::vector<WORD> keys; size_t brings; } steps[] = {
        {{VK_LEFT}, shown[1]}, {{VK_RIGHT}, shown[2]}, {{VK_LEFT, VK_LEFT}, shown[0]},
        {{VK_RIGHT}, shown[1]}, {{VK_RIGHT}, shown[2]}};
    for (size_t n = 0; n < std::size(steps); ++n) {
        for (const WORD key : steps[n].keys) press_key(key);
        long long differences = -1;
        EXPECT_TRUE(wait_for_frame(expected[steps[n].brings], allowed, differences, 30s))
            << "step " << n << " to picture " << steps[n].brings << " (shown " << shown[0] << shown[1] << shown[2]
            << ", on the screen " << next_seen(steps[n].brings).value_or(9) << "): " << differences
            << " pixels differ; " << saver_->describe();
    }
    // Forward once more: the fourth picture, the one the show had ready.
    press_key(VK_RIGHT);
    const std::optional<size_t> fourth = next_seen(shown[2]);
    ASSERT_TRUE(fourth) << saver_->describe();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), *fourth), 0) << *fourth;
    EXPECT_TRUE(saver_->running());
}

}  // namespace
}  // namespace quorvane::e2e
