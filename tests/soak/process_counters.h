#pragma once
// What another process holds, asked from outside: private bytes, GDI and USER objects,
// kernel handles. The system's own counters are used where it keeps them; where it does
// not (Wine keeps no GetGuiResources, handle count or private-usage figures for other
// processes), the same quantities are counted from the process's memory map, its GDI
// handle table, its windows and the system's handle list. -1: not available at all.
#include <windows.h>

namespace quorvane::soak {

struct ProcessCounters {
    long long private_bytes = -1;
    long long gdi_objects = -1;
    long long user_objects = -1;
    long long handles = -1;
};

ProcessCounters read_counters(HANDLE process, DWORD process_id);

}  // namespace quorvane::soak
