// Preview inside the display settings: the slideshow runs in miniature as a disabled
// child of the window whose handle it is given, 152 by 112 at its top-left corner, and
// takes no input there; without a usable handle it is an ordinary window.
#include <gtest/gtest.h>

#include "core/stretch.h"
#include "display_properties_harness.h"
#include "faults_support.h"
#include "harness.h"
#include "user_input_harness.h"

namespace quorvane::e2e {
namespace {

constexpr int kPreviewWidth = 152, kPreviewHeight = 112;

// The saver's form inside the preview parent, once it is there.
HWND embedded_form(HWND parent) {
    HWND form = nullptr;
    wait_until([&] { return (form = FindWindowExW(parent, nullptr, L"QuorvaneForm", nullptr)); });
    return form;
}

// The form's rectangle in the client coordinates of its parent.
RECT placement_in_parent(HWND form) {
    RECT r{};
    GetWindowRect(form, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(form), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool at_preview_place(HWND form) {
    const RECT r = placement_in_parent(form);
    return r.left == 0 && r.top == 0 && r.right == kPreviewWidth && r.bottom == kPreviewHeight;
}

class Preview : public testing::Test {
protected:
    void SetUp() override { delete_settings(); }
    void TearDown() override { delete_settings(); }
};

TEST_F(Preview, TheFormBecomesADisabledChildOfTheParentAtItsCorner) {
    HostWindows host;
    SaverProcess saver(L"/p " + handle_text(host.preview()));
    HWND form = embedded_form(host.preview());
    ASSERT_NE(form, nullptr);
    // The window system carries out the steps one by one, across two programs.
    EXPECT_TRUE(wait_until([&] { return at_preview_place(form) && IsWindowVisible(form); }));
    const RECT r = placement_in_parent(form);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, kPreviewWidth);
    EXPECT_EQ(r.bottom - r.top, kPreviewHeight);

    EXPECT_EQ(GetParent(form), host.preview());
    EXPECT_EQ(GetWindowLongPtrW(form, GWL_STYLE),
              GetWindowLongPtrW(host.preview(), GWL_STYLE) | WS_DISABLED);
    EXPECT_EQ(GetWindowLongPtrW(form, GWL_EXSTYLE), GetWindowLongPtrW(host.preview(), GWL_EXSTYLE));
    EXPECT_FALSE(IsWindowEnabled(form));

    HWND application = FindWindowW(nullptr, L"Screensaver");
    ASSERT_NE(application, nullptr);
    EXPECT_FALSE(IsWindowVisible(application));
    EXPECT_EQ(saver.window(), nullptr) << "no top-level window of the saver shows";
    EXPECT_TRUE(saver.running());

    // Closed from outside, it ends cleanly, its window gone before its hook.
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(saver.wait_for_exit(), std::optional<DWORD>(0));
}

TEST_F(Preview, AClickOnThePreviewDoesNotEndIt) {
    HostWindows host;
    SaverProcess saver(L"/p " + handle_text(host.preview()));
    HWND form = embedded_form(host.preview());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(wait_until([&] { return at_preview_place(form); }));
    POINT centre{kPreviewWidth / 2, kPreviewHeight / 2};
    ClientToScreen(host.preview(), &centre);
    move_mouse_to(centre.x, centre.y);
    move_mouse_to(centre.x + 30, centre.y);
    click_where_the_mouse_is();
    press_key('A');
    EXPECT_FALSE(saver.wait_for_exit(std::chrono::milliseconds(1000)).has_value());
    PostMessageW(form, WM_CLOSE, 0, 0);
}

TEST_F(Preview, WithoutAUsableHandleItIsAnOrdinaryWindow) {
    for (const wchar_t* arguments : {L"/p", L"/p abc", L"/p -1", L"/P 12x"}) {
        SCOPED_TRACE(testing::Message() << "arguments \"" << arguments << "\"");
        SaverProcess saver(arguments);
        HWND form = saver.wait_for_window();
        ASSERT_NE(form, nullptr) << "a visible top-level window";
        EXPECT_EQ(GetWindowLongPtrW(form, GWL_STYLE) & (WS_CHILD | WS_DISABLED), 0);
        EXPECT_TRUE(IsWindowEnabled(form));
        EXPECT_EQ(GetAncestor(form, GA_PARENT), GetDesktopWindow());
        HWND application = FindWindowW(nullptr, L"Screensaver");
        ASSERT_NE(application, nullptr);
        EXPECT_FALSE(IsWindowVisible(application));
    }
}

TEST_F(Preview, ADestroyedParentEndsTheProgram) {
    // The settings page switches to another saver or closes: nothing is left running.
    HostWindows host;
    SaverProcess saver(L"/p " + handle_text(host.preview()));
    HWND form = embedded_form(host.preview());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(wait_until([&] { return at_preview_place(form) && IsWindowVisible(form); }));
    host.destroy_preview();
    EXPECT_FALSE(IsWindow(form));
    EXPECT_EQ(saver.wait_for_exit(std::chrono::seconds(2)), std::optional<DWORD>(0))
        << "still running 2 s after its parent went";
}

TEST_F(Preview, AHandleThatIsNoWindowEndsTheProgram) {
    // An integer, but no window: instead of a disabled window nobody can close.
    HostWindows host;  // a window, gone again, gives a handle that no longer names one
    const std::wstring gone = handle_text(host.preview());
    host.destroy_preview();
    for (const std::wstring& handle : {std::wstring(L"123457"), gone}) {
        SCOPED_TRACE(testing::Message() << "handle " << handle.c_str());
        SaverProcess saver(L"/p " + handle);
        EXPECT_EQ(saver.wait_for_exit(std::chrono::seconds(2)), std::optional<DWORD>(0));
    }
}

TEST_F(Preview, ALargerParentIsFilled) {
    // The little monitor of a settings page on a display scaled to 150 %: the preview
    // fills it, and every photograph after the first is shrunk into the whole of it.
    store_settings(2);
    const SIZE size{228, 168};
    HostWindows host(size);
    SaverProcess saver(L"/p " + handle_text(host.preview()));
    HWND form = embedded_form(host.preview());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(wait_until([&] {
        const RECT r = placement_in_parent(form);
        return r.left == 0 && r.top == 0 && r.right == size.cx && r.bottom == size.cy &&
               IsWindowVisible(form);
    }));

    // "ab", composed for the screen and shrunk into the preview's size.
    const int w = screen_width(), h = screen_height();
    Frame expected = compose_expected("ab", w, h);
    AreaStretcher stretcher;
    stretcher.stretch(expected.view(), 0, 0, size.cx, size.cy, expected.view(), 0, 0, w, h);
    POINT origin{0, 0};
    ClientToScreen(host.preview(), &origin);
    long long differences = -1;
    EXPECT_TRUE(wait_until([&] {
        const Frame screen = capture_screen();
        differences = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                differences += (screen.at(origin.x + x, origin.y + y) & 0xFFFFFF) !=
                               (expected.at(x, y) & 0xFFFFFF);
        return differences == 0;
    }, std::chrono::seconds(30)))
        << differences << " pixels of the preview differ from ab shrunk into it";
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(saver.wait_for_exit().has_value());
}

TEST_F(Preview, ErrorsOpenNoMessageBox) {
    // A damaged store and a damaged photograph: a box would block the settings page, so
    // the preview skips them and the show goes on.
    store_settings(2);
    store_damaged(L"scale", Damage::Text);
    HostWindows host;
    SaverProcess saver(L"/p " + handle_text(host.preview()), sibling_program(L"QuorvaneBrokenAc.scr"));
    HWND form = embedded_form(host.preview());
    ASSERT_NE(form, nullptr);
    // The broken photograph is the third, met at the second tick; the show goes past it.
    POINT origin{0, 0};
    ClientToScreen(host.preview(), &origin);
    int changes = 0;
    Frame last = capture_screen();
    wait_until([&] {
        Frame now = capture_screen();
        if (count_differences(now, last) > 0) ++changes;
        last = std::move(now);
        EXPECT_EQ(message_box_count(saver.id()), 0);
        return changes >= 4 || !saver.running();
    }, std::chrono::seconds(30), std::chrono::milliseconds(500));
    EXPECT_EQ(message_box_count(saver.id()), 0);
    EXPECT_TRUE(saver.running());
    EXPECT_GE(changes, 4) << "the show did not go on";
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(saver.wait_for_exit().has_value());
}

}  // namespace
}  // namespace quorvane::e2e
