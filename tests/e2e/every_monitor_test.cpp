// The full-screen saver on a desktop of several monitors (run on a nested X server that
// gives Wine a 1024x768 primary monitor, an 800x600 one and a portrait 600x800 one): every
// monitor is covered by a window of the saver and shows the slideshow composed for its
// own size, the primary one exactly as on a single screen; input on any monitor ends the
// run through the one password check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faults_support.h"
#include "harness.h"
#include "password_libraries_harness.h"
#include "user_input_harness.h"

namespace quorvane::e2e {
namespace {

int width_of(const RECT& r) { return r.right - r.left; }
int height_of(const RECT& r) { return r.bottom - r.top; }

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
    const std::vector<RECT> monitors = monitor_rects();
    std::vector<Frame> expected;
    for (const RECT& m : monitors)
        expected.push_back(compose_expected(photo, width_of(m), height_of(m), scale));
    std::vector<long long> differences(monitors.size(), -1);
    const bool all = wait_until([&] {
        bool every = true;
        for (size_t i = 0; i < monitors.size(); ++i) {
            differences[i] = count_differences(capture_area(monitors[i]), expected[i]);
            const long long allowed =
                allowed_per_million * width_of(monitors[i]) * height_of(monitors[i]) / 1000000;
            every = every && differences[i] >= 0 && differences[i] <= allowed;
        }
        return every;
    }, timeout, std::chrono::milliseconds(100));
    if (all) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "photograph " << photo << ":";
    for (size_t i = 0; i < monitors.size(); ++i)
        failure << " monitor " << i << " (" << width_of(monitors[i]) << "x"
                << height_of(monitors[i]) << ") " << differences[i] << " pixels differ;";
    return failure;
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

}  // namespace
}  // namespace quorvane::e2e
