/*
 * Finds a process's message box, copies its words, dismisses it and returns the outcome as one
 * assertion result that names the step that failed.
 */
#include "error_box_harness.h"

#include "platform/strings.h"

namespace quorvane::e2e {

testing::AssertionResult answer_error_box(DWORD process_id, const std::wstring& message,
                                          std::chrono::milliseconds timeout) {
    HWND box = nullptr;
    if (!wait_until([&] { return (box = find_message_box(process_id)) != nullptr; }, timeout))
        return testing::AssertionFailure() << "no error box appeared";
    // Both are copied before OK is pressed, since a destroyed window has no text left to read.
    const std::wstring title = window_text(box), text = message_box_text(box);
    press_ok(box);
    // `timeout` bounds only the box's appearance; its going has wait_until's default limit.
    if (!wait_until([&] { return !IsWindow(box); }))
        return testing::AssertionFailure() << "the error box stayed after OK";
    // Compared last, so that a box with the wrong words is still dismissed.
    if (title != L"Screensaver" || text != message)
        return testing::AssertionFailure()
               << "the box \"" << win::narrow(title) << "\" says \"" << win::narrow(text)
               << "\"; expected \"Screensaver\" saying \"" << win::narrow(message) << "\"";
    return testing::AssertionSuccess();
}

}  // namespace quorvane::e2e
