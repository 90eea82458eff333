/*
 * Puts up windows that stand for other programs, each set on a thread of its own with a message
 * loop, so they go on answering while the test's thread is busy or blocked. A constructor starts
 * the thread and waits on a promise until the windows exist. A destructor posts WM_QUIT to that
 * thread and joins it; the thread destroys its windows after its loop, since only the creating
 * thread may do so.
 */
#include "display_properties_harness.h"

#include <future>

namespace quorvane::e2e {

namespace {
constexpr wchar_t kHostClass[] = L"QuorvaneTestHost";
constexpr UINT kBringToFront = WM_APP + 1;

void register_host_class() {
    WNDCLASSW window_class{};
    // The default procedure posts no quit message when a window is destroyed, so closing one
    // leaves its thread's loop running.
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kHostClass;
    RegisterClassW(&window_class);  // a second registration fails harmlessly
}
}  // namespace

HostWindows::HostWindows(SIZE preview_size) : preview_size_(preview_size) {
    std::promise<void> ready;
    std::future<void> made = ready.get_future();
    thread_ = std::thread([this, &ready] {
        thread_id_ = GetCurrentThreadId();
        register_host_class();
        display_properties_ = CreateWindowExW(
            0, kHostClass, L"Display Properties", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 420,
            360, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        preview_ = CreateWindowExW(0, kHostClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   60, 40, preview_size_.cx, preview_size_.cy,
                                   display_properties_, nullptr, GetModuleHandleW(nullptr),
                                   nullptr);
        settings_page_ = CreateWindowExW(0, kHostClass, L"Settings",
                                         WS_OVERLAPPEDWINDOW | WS_VISIBLE, 560, 300, 440, 400,
                                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ready.set_value();
        run();
    });
    // From here on the handles and the thread id are set, and creating windows has given the
    // thread the message queue that PostThreadMessageW needs.
    made.wait();
}

HostWindows::~HostWindows() {
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
    thread_.join();
}

void HostWindows::run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The preview is a child of this window and goes with it, if it still exists.
    DestroyWindow(display_properties_);
    DestroyWindow(settings_page_);
}

// SendMessageW returns only once the owning thread has handled the message, so the caller finds
// the preview already gone.
void HostWindows::destroy_preview() {
    // The default handling of WM_CLOSE destroys the window, on its own thread.
    SendMessageW(preview_, WM_CLOSE, 0, 0);
}

OtherProgramWindow::OtherProgramWindow(const std::wstring& title, RECT bounds) {
    std::promise<void> ready;
    std::future<void> made = ready.get_future();
    thread_ = std::thread([this, &ready, &title, bounds] {
        thread_id_ = GetCurrentThreadId();
        register_host_class();
        window_ = CreateWindowExW(0, kHostClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  bounds.left, bounds.top, bounds.right - bounds.left,
                                  bounds.bottom - bounds.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ready.set_value();
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // A message posted to the thread carries no window, so DispatchMessageW would deliver
            // it nowhere; it has to be acted on here.
            if (!message.hwnd && message.message == kBringToFront) SetForegroundWindow(window_);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        DestroyWindow(window_);
    });
    made.wait();
}

// Only posts the request, so it can return before the window has come forward.
void OtherProgramWindow::bring_to_front() const {
    PostThreadMessageW(thread_id_, kBringToFront, 0, 0);
}

OtherProgramWindow::~OtherProgramWindow() {
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
    thread_.join();
}

// Gives signed decimal text, a form window_handle_argument reads: handle 0x1A becomes "26".
std::wstring handle_text(HWND window) {
    return std::to_wstring(reinterpret_cast<intptr_t>(window));
}

}  // namespace quorvane::e2e
