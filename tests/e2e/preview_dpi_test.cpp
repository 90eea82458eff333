// The settings page of Windows 10 and 11 is not per-monitor DPI aware while the saver's
// manifest is: before its window is made, a preview takes its parent's DPI awareness, so
// that the parent can take it as its child. Per-window awareness is declared by Windows
// 10's headers only: asked for here, for this file.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "display_properties_harness.h"
#include "harness.h"

namespace quorvane::e2e {
namespace {

// A settings page made by a thread that is not DPI aware, with its little monitor.
class UnawarePage {
public:
    UnawarePage() {
        std::promise<void> ready;
        std::future<void> made = ready.get_future();
        thread_ = std::thread([this, &ready] {
            thread_id_ = GetCurrentThreadId();
            SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_UNAWARE);
            WNDCLASSW window_class{};
            window_class.lpfnWndProc = DefWindowProcW;
            window_class.hInstance = GetModuleHandleW(nullptr);
            window_class.lpszClassName = L"QuorvaneTestUnawarePage";
            RegisterClassW(&window_class);
            page_ = CreateWindowExW(0, window_class.lpszClassName, L"Settings",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                    nullptr, window_class.hInstance, nullptr);
            preview_ = CreateWindowExW(0, window_class.lpszClassName, L"",
                                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 152, 112,
                                       page_, nullptr, window_class.hInstance, nullptr);
            ready.set_value();
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
            DestroyWindow(page_);
        });
        made.wait();
    }
    ~UnawarePage() {
        PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND preview() const { return preview_; }

private:
    std::thread thread_;
    DWORD thread_id_ = 0;
    HWND page_ = nullptr;
    HWND preview_ = nullptr;
};

bool unaware(HWND window) {
    return AreDpiAwarenessContextsEqual(GetWindowDpiAwarenessContext(window),
                                        DPI_AWARENESS_CONTEXT_UNAWARE);
}

TEST(PreviewDpi, TheFormTakesItsParentsAwareness) {
    delete_settings();
    UnawarePage page;
    ASSERT_TRUE(unaware(page.preview()));
    {
        // On its own the saver is per-monitor aware, as its manifest says.
        SaverProcess saver(L"/s");
        HWND form = saver.wait_for_window();
        ASSERT_NE(form, nullptr);
        ASSERT_FALSE(unaware(form)) << "the saver's own awareness is not seen here";
    }
    SaverProcess saver(L"/p " + handle_text(page.preview()));
    HWND form = nullptr;
    ASSERT_TRUE(wait_until([&] {
        return (form = FindWindowExW(page.preview(), nullptr, L"QuorvaneForm", nullptr)) != nullptr;
    }));
    EXPECT_TRUE(unaware(form)) << "the preview kept an awareness its parent does not have";
    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(saver.wait_for_exit().has_value());
}

}  // namespace
}  // namespace quorvane::e2e
