// Objects bound to windows under the system itself: a window of our own class is bound
// from its very first message on, a binding put in front of another sees each message
// first and passes it on, and bindings end with the window or with their owner, in any
// order, without a message reaching an object that has let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/window_binding.h"

namespace quorvane {
namespace {

constexpr wchar_t kClass[] = L"QuorvaneBindingTest";

// Records what reaches a binding (with a tag, so that two bindings' records can share one
// list) and passes everything on.
struct Recorder {
    explicit Recorder(std::vector<std::pair<char, UINT>>& seen, char tag)
        : binding([this](HWND window, UINT message, WPARAM w, LPARAM l) {
              log.push_back({name, message});
              if (message == WM_USER && take_user_message) return LRESULT{42};
              return win::WindowBinding::pass_on(window, message, w, l);
          }),
          log(seen),
          name(tag) {}
    win::WindowBinding binding;
    std::vector<std::pair<char, UINT>>& log;
    char name;
    bool take_user_message = false;
};

HWND make_window(win::WindowBinding* binding) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = &win::WindowBinding::binding_at_creation;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = kClass;
    RegisterClassW(&window_class);  // once per process; later calls fail harmlessly
    return CreateWindowExW(0, kClass, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), binding);
}

bool saw(const std::vector<std::pair<char, UINT>>& log, char who, UINT message) {
    for (const auto& [name, m] : log)
        if (name == who && m == message) return true;
    return false;
}

TEST(WindowBinding, OurOwnWindowIsBoundFromItsFirstMessageToItsLast) {
    std::vector<std::pair<char, UINT>> log;
    Recorder form(log, 'f');
    HWND window = make_window(&form.binding);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(form.binding.window(), window);
    ASSERT_FALSE(log.empty());
    // The object sees the window's creation messages, WM_NCCREATE first.
    EXPECT_EQ(log.front().second, static_cast<UINT>(WM_NCCREATE));
    EXPECT_TRUE(saw(log, 'f', WM_CREATE));

    log.clear();
    DestroyWindow(window);
    EXPECT_TRUE(saw(log, 'f', WM_DESTROY));
    EXPECT_TRUE(saw(log, 'f', WM_NCDESTROY));
    // The binding has ended with the window.
    EXPECT_EQ(form.binding.window(), nullptr);
}

TEST(WindowBinding, ABindingInFrontSeesEachMessageFirstAndPassesItOn) {
    std::vector<std::pair<char, UINT>> log;
    Recorder form(log, 'f');
    HWND window = make_window(&form.binding);
    ASSERT_NE(window, nullptr);
    auto hook = std::make_unique<Recorder>(log, 'h');
    ASSERT_TRUE(hook->binding.bind(window));
    EXPECT_FALSE(hook->binding.bind(window)) << "a binding is bound once";

    log.clear();
    EXPECT_EQ(SendMessageW(window, WM_USER + 1, 0, 0), 0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], std::make_pair('h', static_cast<UINT>(WM_USER + 1)));
    EXPECT_EQ(log[1], std::make_pair('f', static_cast<UINT>(WM_USER + 1)));

    // A message the front binding takes goes no further.
    log.clear();
    hook->take_user_message = true;
    EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 42);
    EXPECT_EQ(log, (std::vector<std::pair<char, UINT>>{{'h', WM_USER}}));

    // The front binding's owner lets go first: the window goes on with the one behind.
    hook.reset();
    log.clear();
    SendMessageW(window, WM_USER + 2, 0, 0);
    EXPECT_EQ(log, (std::vector<std::pair<char, UINT>>{{'f', WM_USER + 2}}));
    DestroyWindow(window);
    EXPECT_EQ(form.binding.window(), nullptr);
}

TEST(WindowBinding, BindingsOfAWindowDestroyedFromOutsideEndWithIt) {
    std::vector<std::pair<char, UINT>> log;
    Recorder form(log, 'f');
    HWND window = make_window(&form.binding);
    ASSERT_NE(window, nullptr);
    Recorder hook(log, 'h');
    ASSERT_TRUE(hook.binding.bind(window));

    log.clear();
    DestroyWindow(window);
    EXPECT_TRUE(saw(log, 'h', WM_NCDESTROY));
    EXPECT_TRUE(saw(log, 'f', WM_NCDESTROY));
    EXPECT_EQ(hook.binding.window(), nullptr);
    EXPECT_EQ(form.binding.window(), nullptr);
    // Both may now be released in any order; nothing is left bound to a gone window.
}

TEST(WindowBinding, AMessageSentWhileOneIsHandledGoesThroughTheWholeChainAndBack) {
    std::vector<std::pair<char, UINT>> log;
    Recorder form(log, 'f');
    HWND window = make_window(&form.binding);
    ASSERT_NE(window, nullptr);
    // The hook, handling WM_USER, first sends the window another message and puts a
    // third binding in front of itself; then it passes WM_USER on.
    Recorder late(log, 'l');
    win::WindowBinding hook([&](HWND w, UINT message, WPARAM wp, LPARAM lp) {
        log.push_back({'h', message});
        if (message == WM_USER) {
            SendMessageW(w, WM_USER + 1, 0, 0);
            EXPECT_TRUE(late.binding.bind(w));
        }
        return win::WindowBinding::pass_on(w, message, wp, lp);
    });
    ASSERT_TRUE(hook.bind(window));

    log.clear();
    SendMessageW(window, WM_USER, 0, 0);
    EXPECT_EQ(log, (std::vector<std::pair<char, UINT>>{
                       {'h', WM_USER}, {'h', WM_USER + 1}, {'f', WM_USER + 1}, {'f', WM_USER}}))
        << "WM_USER reaches the form once, after the message sent meanwhile";
    log.clear();
    SendMessageW(window, WM_USER + 2, 0, 0);
    EXPECT_EQ(log, (std::vector<std::pair<char, UINT>>{
                       {'l', WM_USER + 2}, {'h', WM_USER + 2}, {'f', WM_USER + 2}}));
    DestroyWindow(window);
}

TEST(WindowBinding, AWindowDestroyedWhileItHandlesAMessageEndsEveryBindingOnce) {
    std::vector<std::pair<char, UINT>> log;
    Recorder form(log, 'f');
    HWND window = make_window(&form.binding);
    ASSERT_NE(window, nullptr);
    // As a close does: the hook destroys the window from inside a message, then passes
    // that message on to a window that is gone.
    win::WindowBinding hook([&](HWND w, UINT message, WPARAM wp, LPARAM lp) {
        log.push_back({'h', message});
        if (message == WM_USER) DestroyWindow(w);
        return win::WindowBinding::pass_on(w, message, wp, lp);
    });
    ASSERT_TRUE(hook.bind(window));

    log.clear();
    SendMessageW(window, WM_USER, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(std::count(log.begin(), log.end(), std::make_pair('f', static_cast<UINT>(WM_NCDESTROY))), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::make_pair('h', static_cast<UINT>(WM_NCDESTROY))), 1);
    EXPECT_FALSE(saw(log, 'f', WM_USER)) << "a message passed on after the window went reached it";
    EXPECT_EQ(hook.window(), nullptr);
    EXPECT_EQ(form.binding.window(), nullptr);
}

TEST(WindowBinding, AControlIsBoundOnceItExistsAndGetsItsOwnProcedureBack) {
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    const LONG_PTR own = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    std::vector<std::pair<char, UINT>> log;
    {
        Recorder control(log, 'c');
        ASSERT_TRUE(control.binding.bind(edit));
        // The control still does its own work behind the binding.
        SetWindowTextW(edit, L"typed");
        EXPECT_TRUE(saw(log, 'c', WM_SETTEXT));
        wchar_t text[16] = {};
        GetWindowTextW(edit, text, 16);
        EXPECT_STREQ(text, L"typed");
    }
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), own);
    log.clear();
    SetWindowTextW(edit, L"again");
    EXPECT_TRUE(log.empty()) << "a message reached a binding that had let go";
    DestroyWindow(edit);
}

TEST(WindowBinding, AWindowMadeWithoutABindingIsAPlainWindow) {
    HWND window = make_window(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 0);
    EXPECT_TRUE(DestroyWindow(window));
}

}  // namespace
}  // namespace quorvane
