#pragma once
// What the tests of several monitors need: a monitor's size, and a wait until each
// monitor shows the frame expected of it.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/frame.h"

namespace quorvane::e2e {

inline int width_of(const RECT& r) { return r.right - r.left; }
inline int height_of(const RECT& r) { return r.bottom - r.top; }

// Waits until each monitor of monitor_rects() shows its frame of `expected` (in the same
// order), up to that many differing pixels per million; otherwise names, after `what`,
// how many pixels differ on each monitor.
testing::AssertionResult monitors_show(const std::vector<Frame>& expected, std::chrono::milliseconds timeout,
                                       const std::string& what, long long allowed_per_million = 0);

}  // namespace quorvane::e2e
