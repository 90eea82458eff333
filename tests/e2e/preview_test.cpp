// Preview inside the display settings: the slideshow runs in miniature as a disabled
// child of the window whose handle it is given, 152 by 112 at its top-left corner, and
// takes no input there; without a usable handle it is an ordinary window.
#include <gtest/gtest.h>

#include "display_properties_harness.h"
#include "faults_support.h"
#include "harness.h"
#include "platform/win_handles.h"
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

// The form in the preview once it is shown at its place there; nullptr if it never is.
HWND settled_form(HWND parent) {
    HWND form = embedded_form(parent);
    const bool settled =
        form && wait_until([&] { return at_preview_place(form) && IsWindowVisible(form); });
    return settled ? form : nullptr;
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

TEST_F(Preview, TheFormKeepsItsPlaceWhateverAsksToMaximizeOrMoveIt) {
    // The form was shown maximized before it was embedded: a maximize still under way, or
    // the window system's late answer for the top-level window it was, must not stretch
    // it over the parent.
    HostWindows host;
    SaverProcess saver(L"/p " + handle_text(host.preview()));
    HWND form = settled_form(host.preview());
    ASSERT_NE(form, nullptr) << "the form did not come to its place in the preview";
    ShowWindow(form, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(at_preview_place(form)) << "after a maximize";
    SetWindowPos(form, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT r = placement_in_parent(form);
    EXPECT_TRUE(at_preview_place(form)) << "after a move to " << r.left << "," << r.top << " "
                                        << r.right - r.left << "x" << r.bottom - r.top;
    EXPECT_TRUE(saver.running());
}

TEST_F(Preview, ADestroyedParentEndsTheProgram) {
    // The settings page switches to another saver or closes: nothing is left running.
    HostWindows host;
    SaverProcess saver(L"/p " + handle_text(host.preview()));
    HWND form = embedded_form(host.preview());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(wait_until([&] { return at_preview_place(form) && IsWindowVisible(form); }));
    host.destroy_preview();
    EXPECT_EQ(saver.wait_for_exit(std::chrono::seconds(2)), std::optional<DWORD>(0))
        << "still running 2 s after its parent went";
}

TEST_F(Preview, WithPanAndZoomItRunsThroughItsTransitionsAndEndsWithItsParent) {
    // Its pictures move inside its corner (not seen here: see ALargerParentIsFilled); it
    // runs through transitions and motion without a box and ends at once with the page.
    store_settings(2);
    write_setting_dword(L"panzoom", 1);
    HostWindows host;
    SaverProcess saver(L"/p " + handle_text(host.preview()));
    HWND form = settled_form(host.preview());
    ASSERT_NE(form, nullptr);
    Sleep(5000);
    EXPECT_TRUE(saver.running());
    EXPECT_EQ(find_message_box(saver.id()), nullptr);
    EXPECT_TRUE(at_preview_place(form));
    host.destroy_preview();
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
        // The time includes the start of a process under Wine; running on, it never ends.
        std::optional<DWORD> exit_code;
        wait_until([&] {
            EXPECT_EQ(saver.window(), nullptr) << "a window of the saver showed";
            return (exit_code = saver.wait_for_exit(std::chrono::milliseconds(0))).has_value();
        }, std::chrono::seconds(10), std::chrono::milliseconds(20));
        EXPECT_EQ(exit_code, std::optional<DWORD>(0));
    }
}

TEST_F(Preview, ItsContentsAreScaledOnce) {
    // Moving the form into its parent hides it and shows it again, inside the showing
    // that sets the preview up: that second showing sets nothing up again. Were it to,
    // the contents (the settings panel, hidden here, and its controls) would shrink twice.
    HostWindows host;
    SaverProcess saver(L"/p " + handle_text(host.preview()));
    HWND form = settled_form(host.preview());
    ASSERT_NE(form, nullptr) << "the form did not come to its place in the preview";
    HWND panel = FindWindowExW(form, nullptr, L"QuorvanePanel", nullptr);
    ASSERT_NE(panel, nullptr);
    HWND done = FindWindowExW(panel, nullptr, L"Button", L"Done");
    ASSERT_NE(done, nullptr);
    const int dpi = GetDeviceCaps(win::ReleasedWindowDC(nullptr).get(), LOGPIXELSX);
    // Designed at 96 dots per inch; shrunk by the preview's width over the screen's.
    const auto once = [&](int designed) {
        return MulDiv(MulDiv(designed, kPreviewWidth, screen_width()), dpi, 96);
    };
    RECT r{};
    GetWindowRect(panel, &r);
    EXPECT_EQ(r.right - r.left, once(233)) << "the panel";
    GetWindowRect(done, &r);
    EXPECT_EQ(r.right - r.left, once(75)) << "the Done button";
    EXPECT_EQ(r.bottom - r.top, once(25)) << "the Done button";
}

TEST_F(Preview, ALargerParentIsFilled) {
    // The little monitor of a settings page on a display scaled to 150 %: the preview
    // fills it. (What the preview draws is not seen on this display: Wine shows no
    // pixels of a child window that another program owns. The frames' shrink into the
    // preview's size is the same rule, checked natively.)
    const SIZE size{228, 168};
    HostWindows host(size);
    SaverProcess saver(L"/p " + handle_text(host.preview()));
    HWND form = embedded_form(host.preview());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(wait_until([&] {
        const RECT r = placement_in_parent(form);
        return r.left == 0 && r.top == 0 && r.right == size.cx && r.bottom == size.cy &&
               IsWindowVisible(form);
    }));
    const RECT r = placement_in_parent(form);
    EXPECT_EQ(r.right - r.left, size.cx);
    EXPECT_EQ(r.bottom - r.top, size.cy);
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(saver.wait_for_exit().has_value());
}

TEST_F(Preview, ErrorsOpenNoMessageBox) {
    // A damaged store (at start) and a damaged photograph (the third, met at the second
    // tick): a box would block the settings page, so the preview skips them and goes on.
    store_settings(2);
    store_damaged(L"scale", Damage::Text);
    HostWindows host;
    SaverProcess saver(L"/p " + handle_text(host.preview()),
                       sibling_program(L"QuorvaneBrokenAc.scr"));
    HWND form = embedded_form(host.preview());
    ASSERT_NE(form, nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until && saver.running()) {
        ASSERT_EQ(message_box_count(saver.id()), 0) << "a message box opened";
        Sleep(100);
    }
    EXPECT_TRUE(saver.running());
    EXPECT_TRUE(IsWindowVisible(form));
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(saver.wait_for_exit().has_value());
}

}  // namespace
}  // namespace quorvane::e2e
