/*
 * Reads four resource figures of another process through a handle and its id, and returns them in
 * one struct. Each figure is first asked of a system call; when that gives nothing usable, a
 * slower count takes over, from the memory map, the GDI table, the windows or the system's handle
 * list. The helpers share no state and can run in any order. The handle needs query and
 * memory-read rights for all the routes to work, and must name the same process as the id.
 */
#include "process_counters.h"

#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <vector>

namespace quorvane::soak {
namespace {

// Committed private memory: the regions of the process's address space that are its own.
long long committed_private_bytes(HANDLE process) {
    long long total = 0;
    MEMORY_BASIC_INFORMATION region{};
    // Walks the map from address 0, each step starting where the last region ended; the query
    // fails past the last region, which ends the loop.
    for (auto* at = static_cast<uint8_t*>(nullptr);
         VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<uint8_t*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += static_cast<long long>(region.RegionSize);
        if (region.RegionSize == 0) break;
    }
    // A first query that fails also leaves 0, so a zero sum is reported as not available.
    return total > 0 ? total : -1;
}

long long private_bytes(HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof(memory)) &&
        memory.PrivateUsage > 0)
        return static_cast<long long>(memory.PrivateUsage);
    return committed_private_bytes(process);
}

long long gui_resources(HANDLE process, DWORD kind) {
    // A return of 0 means either no objects or a failure; only the last error tells them apart, so
    // an old one must be cleared first.
    SetLastError(0);
    const DWORD n = GetGuiResources(process, kind);
    return n == 0 && GetLastError() != 0 ? -1 : static_cast<long long>(n);
}

// The GDI handle table that the process's PEB points to, as Wine lays it out: one
// 24-byte entry per handle, of which a type byte of 0 marks a free one.
struct GdiHandleEntry {
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t user_pointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr size_t kGdiHandleCount = 0x10000;

long long gdi_table_objects(HANDLE process) {
    using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0)
        return -1;
    // The offset follows this program's own pointer size, so the process read must have the same
    // bitness.
    const size_t table_offset = sizeof(void*) == 8 ? 0xF8 : 0x94;  // PEB.GdiSharedHandleTable
    void* table = nullptr;
    if (!ReadProcessMemory(process, static_cast<uint8_t*>(static_cast<void*>(basic.PebBaseAddress)) +
                                        table_offset,
                           &table, sizeof(table), nullptr) ||
        !table)
        return -1;
    std::vector<GdiHandleEntry> entries(kGdiHandleCount);
    // Reads the whole table at once, 65536 * 24 = 1572864 bytes; if any part is unreadable the
    // result is -1.
    if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiHandleEntry),
                           nullptr))
        return -1;
    long long n = 0;
    for (const GdiHandleEntry& e : entries) n += e.type != 0;
    return n;
}

// Windows are the USER objects a program makes: count the process's own, message-only
// ones included, and all their descendants.
struct WindowCount {
    DWORD process;
    long long n;
};

BOOL CALLBACK count_child(HWND, LPARAM data) {
    ++reinterpret_cast<WindowCount*>(data)->n;
    return TRUE;
}

BOOL CALLBACK count_top(HWND window, LPARAM data) {
    auto* count = reinterpret_cast<WindowCount*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == count->process) {
        ++count->n;
        // Visits descendants at every depth, so count_child need not recurse.
        EnumChildWindows(window, count_child, data);
    }
    return TRUE;
}

long long window_objects(DWORD process_id) {
    WindowCount count{process_id, 0};
    EnumWindows(count_top, reinterpret_cast<LPARAM>(&count));
    // EnumWindows leaves out message-only windows; these are found one by one, each serving as the
    // starting point for the next search.
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
        count_top(w, reinterpret_cast<LPARAM>(&count));
    return count.n;
}

// The system's list of every open handle, counted for one process.
struct HandleEntry {
    void* object;
    ULONG_PTR process;
    ULONG_PTR value;
    ULONG access;
    USHORT back_trace;
    USHORT type;
    ULONG attributes;
    ULONG reserved;
};

long long listed_handles(DWORD process_id) {
    using QuerySystem = NTSTATUS(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QuerySystem>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return -1;
    constexpr ULONG kExtendedHandleInformation = 64;
    std::vector<uint8_t> buffer(1 << 20);
    // The list's size changes as handles open, so the buffer grows on any failure: 1 MiB, then at
    // least 2, 4, 8, 16 and 32, before giving up.
    for (int attempt = 0; attempt < 6; ++attempt) {
        ULONG needed = 0;
        const NTSTATUS status = query(kExtendedHandleInformation, buffer.data(),
                                      static_cast<ULONG>(buffer.size()), &needed);
        if (status == 0) {
            const auto count = *reinterpret_cast<ULONG_PTR*>(buffer.data());
            // The entries follow two pointer-sized fields, the first being the count: byte 16 in a
            // 64-bit build.
            const auto* entries =
                reinterpret_cast<const HandleEntry*>(buffer.data() + 2 * sizeof(ULONG_PTR));
            long long n = 0;
            for (ULONG_PTR i = 0; i < count; ++i) n += entries[i].process == process_id;
            return n;
        }
        buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
    }
    return -1;
}

}  // namespace

ProcessCounters read_counters(HANDLE process, DWORD process_id) {
    ProcessCounters c;
    c.private_bytes = private_bytes(process);
    c.gdi_objects = gui_resources(process, GR_GDIOBJECTS);
    // Zero is also treated as unanswered, so a fallback's -1 can replace it.
    if (c.gdi_objects <= 0) c.gdi_objects = gdi_table_objects(process);
    c.user_objects = gui_resources(process, GR_USEROBJECTS);
    if (c.user_objects <= 0) c.user_objects = window_objects(process_id);
    DWORD handles = 0;
    if (GetProcessHandleCount(process, &handles) && handles > 0) c.handles = handles;
    else c.handles = listed_handles(process_id);
    return c;
}

}  // namespace quorvane::soak
