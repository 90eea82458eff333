#pragma once
// The monitors of this desktop, as the system lists them.
#include <vector>

#include "saver/monitors/monitor_layout.h"

namespace quorvane::win {

std::vector<ListedMonitor> system_monitors();

}  // namespace quorvane::win
