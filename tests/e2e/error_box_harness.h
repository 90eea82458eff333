#pragma once
// The program's error box as a user answers it.
#include <gtest/gtest.h>

#include "harness.h"

namespace quorvane::e2e {

// Waits for the program's error box, which must be titled "Screensaver" and say `message`,
// answers it with OK and waits until it has gone.
testing::AssertionResult answer_error_box(DWORD process_id, const std::wstring& message,
                                          std::chrono::milliseconds timeout = 15s);

}  // namespace quorvane::e2e
