// Stands in for saver/power_status.cpp: the system runs on battery for the whole run.
#include "saver/power_status.h"

namespace quorvane::win {

bool saving_power() { return true; }

}  // namespace quorvane::win
