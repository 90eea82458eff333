#include "saver/power_status.h"

#include <windows.h>

#include "core/power_saving.h"

namespace quorvane::win {

bool saving_power() {
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status)) return false;  // unknown: as on mains power
    // MinGW's headers name the battery saver's byte (the SDK's SystemStatusFlag) Reserved1.
    return saves_power(status.ACLineStatus, status.Reserved1);
}

}  // namespace quorvane::win
