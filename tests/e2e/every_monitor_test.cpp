// The full-screen saver on a desktop of several monitors (run on a nested X server that
// gives Wine a 1024x768 primary monitor, an 800x600 one and a portrait 600x800 one): every
// monitor is covered by a window of the saver and shows the slideshow composed for its
// own size, the primary one exactly as on a single screen; input on any monitor ends the
// run through the one password check. With the user's own photographs and "A different
// photograph on each monitor", each monitor shows a picture of its own shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "faults_support.h"
#include "harness.h"
#include "monitors_harness.h"
#include "own_photos_harness.h"
#include "password_libraries_harness.h"
#include "platform/win_handles.h"
#include "user_input_harness.h"

namespace quorvane::e2e {
namespace {

struct Search {
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK add_visible_window(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == s->process && IsWindowVisible(window)) s->found.push_back(window);
    return TRUE;
}

// The saver's visible top-level windows, whatever their class.
std::vector<HWND> visible_windows_of(DWORD process) {
    Search search{process, {}};
    EnumWindows(add_visible_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window of the process that covers exactly this rectangle, or nullptr.
HWND window_covering(DWORD process, const RECT& area) {
    for (HWND window : visible_windows_of(process)) {
        RECT r;
        GetWindowRect(window, &r);
        if (EqualRect(&r, &area)) return window;
    }
    return nullptr;
}

// The process's windows, for a failure's message.
std::string describe_windows(DWORD process) {
    std::string text;
    for (HWND window : visible_windows_of(process)) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        RECT r;
        GetWindowRect(window, &r);
        text += " [" + std::string(name, name + wcslen(name)) + " " + std::to_string(r.left) + "," +
                std::to_string(r.top) + " " + std::to_string(width_of(r)) + "x" +
                std::to_string(height_of(r)) + "]";
    }
    return text;
}

// Waits until every monitor shows the photograph composed for its size; reports the
// differences per monitor otherwise.
testing::AssertionResult every_monitor_shows(const std::string& photo,
                                             std::chrono::milliseconds timeout,
                                             long long allowed_per_million = 0, int scale = 100) {
    std::vector<Frame> expected;
    for (const RECT& m : monitor_rects())
        expected.push_back(compose_expected(photo, width_of(m), height_of(m), scale));
    return monitors_show(expected, timeout, "photograph " + photo, allowed_per_million);
}

class EveryMonitor : public testing::Test {
protected:
    void SetUp() override {
        monitors_ = monitor_rects();
        ASSERT_GE(monitors_.size(), 2u) << "these tests need a desktop of several monitors";
        delete_settings();
    }
    void TearDown() override { delete_settings(); }

    std::vector<RECT> monitors_;
};

TEST_F(EveryMonitor, EachMonitorIsCoveredAndShowsTheFirstPhotographAtItsOwnSize) {
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    for (size_t i = 0; i < monitors_.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "monitor " << i);
        HWND window = nullptr;
        ASSERT_TRUE(wait_until([&] { return (window = window_covering(saver.id(), monitors_[i])) != nullptr; }))
            << "windows:" << describe_windows(saver.id());
        if (i == 0) {
            EXPECT_EQ(window, form) << "the slideshow form covers the primary monitor";
        }
        EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), 0);
        EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    }
    EXPECT_TRUE(every_monitor_shows("aa", std::chrono::seconds(20)));
    // The keyboard stays with the form on the primary monitor.
    EXPECT_EQ(GetForegroundWindow(), form);

    // The system says that the displays changed, though nothing did: every monitor keeps
    // its window and its picture.
    SendMessageW(form, WM_DISPLAYCHANGE, 24, MAKELPARAM(width_of(monitors_[0]), height_of(monitors_[0])));
    for (size_t i = 0; i < monitors_.size(); ++i) {
        EXPECT_NE(window_covering(saver.id(), monitors_[i]), nullptr) << "monitor " << i;
    }
    EXPECT_TRUE(every_monitor_shows("aa", std::chrono::seconds(5)));
    EXPECT_TRUE(saver.running());
}

TEST_F(EveryMonitor, EachTransitionKindBringsTheNextPhotographOntoEveryMonitor) {
    store_settings(2);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    for (int tick = 1; tick <= 11; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick << " (kind " << tick << ")");
        const std::string photo{'a', static_cast<char>('a' + tick % 15)};
        // The ragged sweep up may leave a few isolated pixels of the previous frame.
        EXPECT_TRUE(every_monitor_shows(photo, std::chrono::seconds(60), tick == 3 ? 500 : 0));
    }
}

TEST_F(EveryMonitor, StoredScaleAppliesOnEveryMonitor) {
    store_settings(10, 50);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    EXPECT_TRUE(every_monitor_shows("aa", std::chrono::seconds(20), 0, 50));
}

TEST_F(EveryMonitor, ARepaintShowsWhatIsOnThatMonitorNow) {
    // Within the three seconds of the third photograph, every monitor's window is told to
    // paint itself again (as when a display wakes): each shows the third, not the first.
    store_settings(3);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    ASSERT_TRUE(every_monitor_shows("ac", std::chrono::seconds(30)));
    for (const RECT& monitor : monitors_) {
        HWND window = window_covering(saver.id(), monitor);
        ASSERT_NE(window, nullptr);
        repaint(window);
    }
    Sleep(500);
    EXPECT_TRUE(every_monitor_shows("ac", std::chrono::milliseconds(0)));
}

class EveryMonitorInput : public EveryMonitor {
protected:
    // Starts the saver with the pointer in the middle of the second monitor.
    void start_with_pointer_on_second_monitor() {
        const RECT& second = monitors_[1];
        start_ = {(second.left + second.right) / 2, (second.top + second.bottom) / 2};
        move_mouse_on_desktop_to(start_.x, start_.y);
        ASSERT_TRUE(wait_until([&] { return cursor_position().x == start_.x; }));
        saver_.emplace(L"/s");
        form_ = saver_->wait_for_window();
        ASSERT_NE(form_, nullptr);
        ASSERT_TRUE(wait_until_in_front(form_));
        ASSERT_TRUE(wait_until([&] { return window_covering(saver_->id(), second) != nullptr; }));
        let_input_settle();
        // A vertical movement gives the saver its reference, if it has none yet.
        move_mouse_on_desktop_to(start_.x, start_.y + 30);
        ASSERT_FALSE(saver_->wait_for_exit(std::chrono::milliseconds(750)).has_value());
    }
    void TearDown() override {
        saver_.reset();
        EveryMonitor::TearDown();
    }

    POINT start_{};
    HWND form_ = nullptr;
    std::optional<SaverProcess> saver_;
};

TEST_F(EveryMonitorInput, APointerMovingOnTheSecondMonitorEndsTheRun) {
    start_with_pointer_on_second_monitor();
    move_mouse_on_desktop_to(start_.x + 5, start_.y + 60);
    EXPECT_FALSE(saver_->wait_for_exit(std::chrono::milliseconds(750)).has_value())
        << "5 pixels are not enough";
    move_mouse_on_desktop_to(start_.x + 6, start_.y + 60);
    EXPECT_TRUE(saver_->wait_for_exit().has_value());
}

TEST_F(EveryMonitorInput, AClickOnTheSecondMonitorEndsTheRun) {
    start_with_pointer_on_second_monitor();
    click_where_the_mouse_is();
    EXPECT_TRUE(saver_->wait_for_exit().has_value());
}

TEST_F(EveryMonitorInput, AClickOnTheSecondMonitorGoesThroughThePasswordCheck) {
    // A password is required and refused: one check is asked for, the saver keeps every
    // monitor covered; then accepted, the run ends.
    UsePasswordSetting setting(REG_DWORD, {1, 0, 0, 0});
    PasswordCheckDouble check(true);
    check.set_answer(false);
    start_with_pointer_on_second_monitor();
    click_where_the_mouse_is();
    ASSERT_TRUE(wait_until([&] { return check.calls() >= 1; }));
    EXPECT_FALSE(saver_->wait_for_exit(std::chrono::milliseconds(750)).has_value());
    EXPECT_EQ(check.calls(), 1);
    EXPECT_EQ(check.parent(), form_) << "the check is asked on the primary monitor";
    for (size_t i = 0; i < monitors_.size(); ++i) {
        EXPECT_NE(window_covering(saver_->id(), monitors_[i]), nullptr) << "monitor " << i;
    }
    check.set_answer(true);
    click_where_the_mouse_is();
    EXPECT_TRUE(saver_->wait_for_exit().has_value());
}

TEST_F(EveryMonitor, AnErrorAtTheStartShowsOneBoxOnThePrimaryMonitorThenEveryMonitorShowsTheShow) {
    // A long interval keeps the first photograph on the screen while the monitors are read.
    write_setting_dword(L"interval", 100);
    write_setting_string(L"scale", L"100");
    write_setting_dword(L"enlarge", 0);
    SaverProcess saver(L"/s");
    HWND box = nullptr;
    ASSERT_TRUE(wait_until([&] { return (box = find_message_box(saver.id())) != nullptr; }));
    EXPECT_EQ(message_box_text(box), L"Invalid data type for 'scale'");
    RECT r;
    GetWindowRect(box, &r);
    RECT inside;
    EXPECT_TRUE(IntersectRect(&inside, &r, &monitors_[0]) && EqualRect(&inside, &r))
        << "the box lies on the primary monitor";
    int boxes = 0;
    for (HWND window : visible_windows_of(saver.id())) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        boxes += std::wstring(name) == L"#32770";
    }
    EXPECT_EQ(boxes, 1);
    press_ok(box);
    for (size_t i = 0; i < monitors_.size(); ++i) {
        EXPECT_TRUE(wait_until([&] { return window_covering(saver.id(), monitors_[i]) != nullptr; }))
            << "monitor " << i;
    }
    // The unreadable value took its default: the show runs, each monitor at its own size.
    EXPECT_TRUE(every_monitor_shows("aa", std::chrono::seconds(20)));
}

// The user's own photographs on the three monitors: four wide pictures and two tall ones
// (one of them stored on its side, stood up by its EXIF orientation), each of one flat
// colour or of coloured quarters, so that what a monitor shows tells which picture it is.
class EveryMonitorOwnPhotos : public EveryMonitor {
protected:
    struct Picture {
        std::wstring name;
        bool tall;
        std::vector<Frame> expected;  // composed for each monitor at its own size
    };

    void SetUp() override {
        EveryMonitor::SetUp();
        const auto write = [&](const std::wstring& name, bool tall, const Frame& picture, int orientation = 0) {
            const std::wstring path = folder_.write(name, jpeg_bytes(picture, orientation));
            Picture p{name, tall, {}};
            for (const RECT& m : monitors_)
                p.expected.push_back(compose_expected_file(path, width_of(m), height_of(m)));
            pictures_.push_back(std::move(p));
        };
        write(L"red.jpg", false, Frame(1200, 800, rgb(200, 30, 30)));
        write(L"green.jpg", false, Frame(1600, 900, rgb(30, 200, 30)));
        write(L"blue.jpg", false, Frame(1000, 750, rgb(30, 30, 200)));
        write(L"yellow.jpg", false, Frame(1300, 800, rgb(200, 200, 30)));
        write(L"magenta.jpg", true, Frame(700, 1000, rgb(200, 30, 200)));
        write(L"on its side.jpg", true, quarters_picture(900, 600), 6);
    }

    // Which picture each monitor shows now, exactly as composed for it (-1: none, as
    // during an effect).
    std::vector<int> shown_now() const {
        std::vector<int> shown;
        for (size_t m = 0; m < monitors_.size(); ++m) {
            const Frame screen = capture_area(monitors_[m]);
            int which = -1;
            for (size_t p = 0; p < pictures_.size() && which < 0; ++p)
                if (count_differences(screen, pictures_[p].expected[m]) == 0) which = static_cast<int>(p);
            shown.push_back(which);
        }
        return shown;
    }

    using Ticks = std::vector<std::vector<int>>;

    // What the monitors show at each tick, from when every monitor shows a picture composed
    // for it, until `enough` says so or the time is up.
    Ticks collect_ticks(const std::function<bool(const Ticks&)>& enough, std::chrono::seconds timeout,
                        std::chrono::milliseconds every = std::chrono::milliseconds(100)) const {
        Ticks ticks;
        wait_until([&] {
            const std::vector<int> shown = shown_now();
            if (std::count(shown.begin(), shown.end(), -1) > 0) return false;
            if (!ticks.empty() && ticks.back() == shown) return false;
            ticks.push_back(shown);
            return enough(ticks);
        }, timeout, every);
        return ticks;
    }

    // At every tick each monitor shows a picture of its own shape, none on two monitors.
    void expect_pictures_of_their_own(const Ticks& ticks) const {
        for (const std::vector<int>& shown : ticks) {
            SCOPED_TRACE(describe(shown));
            for (size_t m = 0; m < monitors_.size(); ++m)
                EXPECT_EQ(pictures_[static_cast<size_t>(shown[m])].tall, height_of(monitors_[m]) > width_of(monitors_[m]))
                    << "monitor " << m << " shows a picture not of its shape";
            EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size()) << "a picture on two monitors";
        }
    }

    std::string describe(const std::vector<int>& shown) const {
        std::string text;
        for (size_t m = 0; m < shown.size(); ++m) {
            text += " monitor " + std::to_string(m) + ": ";
            text += shown[m] < 0 ? std::string("none") : std::string(pictures_[static_cast<size_t>(shown[m])].name.begin(),
                                                                   pictures_[static_cast<size_t>(shown[m])].name.end());
        }
        return text;
    }

    PictureFolder folder_{L"each-monitor"};
    std::vector<Picture> pictures_;
};

TEST_F(EveryMonitorOwnPhotos, EachMonitorShowsAPictureOfItsOwnShapeComposedForItsSize) {
    int wide = 0, tall = 0;
    for (const RECT& m : monitors_) (height_of(m) > width_of(m) ? tall : wide) += 1;
    ASSERT_EQ(wide, 2) << "these tests need two wide monitors and a portrait one";
    ASSERT_EQ(tall, 1) << "these tests need two wide monitors and a portrait one";
    store_own_photo_settings(2, 1, folder_.path());
    write_setting_dword(L"eachmonitor", 1);
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    // Four wide pictures for two wide monitors and two tall ones for one portrait monitor:
    // every tick each monitor has a picture of its shape, and a round takes two ticks.
    const auto seen = [](const Ticks& ticks) {
        std::set<int> pictures;
        for (const std::vector<int>& shown : ticks) pictures.insert(shown.begin(), shown.end());
        return pictures.size();
    };
    const Ticks ticks = collect_ticks([&](const Ticks& so_far) {
        return so_far.size() >= 4 && seen(so_far) == pictures_.size();
    }, std::chrono::seconds(120));
    ASSERT_GE(ticks.size(), 3u) << "the monitors never all showed a picture composed for them";
    expect_pictures_of_their_own(ticks);
    EXPECT_EQ(seen(ticks), pictures_.size()) << "not every picture came";
    EXPECT_EQ(message_box_count(saver.id()), 0);
    EXPECT_TRUE(saver.running());
}

// A step back brings every monitor's own picture of the tick before, each made again for
// its monitor, and a step forward the tick after it again.
TEST_F(EveryMonitorOwnPhotos, TheArrowsBringBackEachMonitorsOwnPictures) {
    store_own_photo_settings(100, 1, folder_.path());
    write_setting_dword(L"eachmonitor", 1);
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(wait_until_in_front(form));
    const auto next_tick = [&](const std::vector<int>& after) {
        const Ticks ticks = collect_ticks([&](const Ticks& so_far) { return so_far.back() != after; },
                                          std::chrono::seconds(30));
        return ticks.empty() ? std::vector<int>{} : ticks.back();
    };
    const std::vector<int> first = next_tick({});
    ASSERT_EQ(first.size(), monitors_.size()) << "the monitors never all showed a picture composed for them";
    // The next tick's pictures are made ready while the first come: give them the time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    press_key(VK_RIGHT);
    const std::vector<int> second = next_tick(first);
    ASSERT_EQ(second.size(), monitors_.size()) << describe(first);
    expect_pictures_of_their_own({first, second});
    // Each monitor shows its picture of that tick (the ragged sweeps may leave a few
    // isolated pixels of the one before).
    const auto showing = [&](const std::vector<int>& tick) {
        for (size_t m = 0; m < monitors_.size(); ++m) {
            const long long differences =
                count_differences(capture_area(monitors_[m]), pictures_[static_cast<size_t>(tick[m])].expected[m]);
            if (differences < 0 || differences > width_of(monitors_[m]) * height_of(monitors_[m]) / 2000) return false;
        }
        return true;
    };
    press_key(VK_LEFT);
    EXPECT_TRUE(wait_until([&] { return showing(first); }, std::chrono::seconds(30)))
        << "now" << describe(shown_now()) << "; before" << describe(first);
    press_key(VK_RIGHT);
    EXPECT_TRUE(wait_until([&] { return showing(second); }, std::chrono::seconds(30)))
        << "now" << describe(shown_now()) << "; after" << describe(second);
    EXPECT_TRUE(saver.running());
}

TEST_F(EveryMonitorOwnPhotos, WithoutTheChoiceEveryMonitorShowsTheSamePicture) {
    // The flat colours come out the same whichever size a picture was prepared at.
    pictures_.pop_back();
    store_own_photo_settings(2, 1, folder_.path());
    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr);
    const Ticks ticks = collect_ticks([](const Ticks& so_far) { return so_far.size() >= 3; }, std::chrono::seconds(90));
    ASSERT_GE(ticks.size(), 3u) << "the monitors never all showed a picture composed for them";
    for (const std::vector<int>& shown : ticks)
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 1u) << describe(shown);
}

TEST_F(EveryMonitorOwnPhotos, AMonitorPluggedInDuringTheRunGetsPicturesOfItsOwn) {
    // A variant of the saver sees the portrait monitor only once the test plugs it in.
    ASSERT_EQ(monitors_.size(), 3u);
    ASSERT_GT(height_of(monitors_[2]), width_of(monitors_[2])) << "the last monitor is the portrait one";
    store_own_photo_settings(3, 1, folder_.path());
    write_setting_dword(L"eachmonitor", 1);
    const win::ClosedFile plug(CreateEventW(nullptr, TRUE, FALSE, L"QuorvaneTestMonitorPluggedIn"));
    ASSERT_TRUE(plug);
    SaverProcess saver(L"/s", sibling_program(L"QuorvaneMonitorComes.scr"));
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr);

    // The two monitors it sees show pictures of their own; the portrait one is not covered.
    const auto two_shown = [&] {
        std::vector<int> shown = shown_now();
        shown.pop_back();
        return shown;
    };
    std::vector<int> before;
    ASSERT_TRUE(wait_until([&] {
        before = two_shown();
        return std::count(before.begin(), before.end(), -1) == 0;
    }, std::chrono::seconds(60), std::chrono::milliseconds(100))) << "the two monitors never showed pictures";
    EXPECT_EQ(window_covering(saver.id(), monitors_[2]), nullptr);
    // The next tick; then, in the middle of the interval after it, the monitor comes.
    ASSERT_TRUE(wait_until([&] {
        const std::vector<int> shown = two_shown();
        return std::count(shown.begin(), shown.end(), -1) == 0 && shown != before;
    }, std::chrono::seconds(30), std::chrono::milliseconds(50)));
    Sleep(500);
    SetEvent(plug.get());
    SendMessageW(form, WM_DISPLAYCHANGE, 24, MAKELPARAM(width_of(monitors_[0]), height_of(monitors_[0])));
    ASSERT_TRUE(wait_until([&] { return window_covering(saver.id(), monitors_[2]) != nullptr; }))
        << "windows:" << describe_windows(saver.id());

    // From the first tick at which the new monitor shows a picture, every monitor shows one
    // of its own, of its shape.
    const Ticks ticks = collect_ticks([](const Ticks& so_far) { return so_far.size() >= 2; }, std::chrono::seconds(60),
                                      std::chrono::milliseconds(50));
    ASSERT_EQ(ticks.size(), 2u) << "the monitors never all showed a picture composed for them";
    expect_pictures_of_their_own(ticks);
    EXPECT_EQ(message_box_count(saver.id()), 0);
    EXPECT_TRUE(saver.running());
}

}  // namespace
}  // namespace quorvane::e2e
