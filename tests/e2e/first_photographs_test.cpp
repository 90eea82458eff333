// A full-screen run as a user first sees it: the first photograph, then each of the next
// three exact after its transition, and a typed key ends the run. Until something needs
// them, the libraries loaded on first use are not loaded at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <set>

#include "faults_support.h"
#include "password_libraries_harness.h"
#include "user_input_harness.h"

#include <psapi.h>

namespace quorvane::e2e {
namespace {

// The lower-case names of the program files mapped into a process, whatever its
// bitness: each image's first region, named by the file it was mapped from.
std::set<std::wstring> loaded_modules(HANDLE process) {
    std::set<std::wstring> names;
    MEMORY_BASIC_INFORMATION region{};
    for (auto* at = static_cast<char*>(nullptr);
         VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<char*>(region.BaseAddress) + region.RegionSize) {
        if (region.Type != MEM_IMAGE || region.BaseAddress != region.AllocationBase) continue;
        std::array<wchar_t, MAX_PATH * 2> path{};
        if (!GetMappedFileNameW(process, region.BaseAddress, path.data(), static_cast<DWORD>(path.size())))
            continue;
        std::wstring name = path.data();
        name = name.substr(name.find_last_of(L"\\/") + 1);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
        names.insert(name);
    }
    return names;
}

// Whether a library loaded on first use is in the process. Some systems (Wine) load one
// of them into every program that makes a window, at a moment of their own (as the
// window is first activated): such a library counts only when the plainest window
// program, started before the saver, does not load it too within a few seconds.
TEST(FirstPhotographs, TheStartLoadsNoLibraryItDoesNotNeedYet) {
    store_settings(100);
    SaverProcess plain(L"", driver_folder() + L"plain_window_probe.exe");
    ASSERT_NE(plain.wait_for_window(L"QuorvanePlainWindowProbe"), nullptr) << plain.describe();
    ASSERT_TRUE(loaded_modules(plain.process()).count(L"user32.dll"))
        << "the probe's modules could not be listed";

    SaverProcess saver(L"/s");
    ASSERT_NE(saver.wait_for_window(), nullptr) << saver.describe();
    long long differences = -1;
    ASSERT_TRUE(wait_for_frame(compose_expected("aa", screen_width(), screen_height()), 0,
                               differences)) << differences << " pixels differ from aa";
    const std::set<std::wstring> modules = loaded_modules(saver.process());
    ASSERT_TRUE(modules.count(L"user32.dll")) << "the saver's modules could not be listed";
    for (const std::wstring later : {L"comctl32.dll", L"ole32.dll", L"shell32.dll", L"winmm.dll"}) {
        if (!modules.count(later)) continue;
        const bool system_loads_it = wait_until(
            [&] { return loaded_modules(plain.process()).count(later) > 0; }, std::chrono::seconds(5));
        EXPECT_TRUE(system_loads_it) << "loaded at the start: " << std::string(later.begin(), later.end());
    }
    delete_settings();
}

TEST(FirstPhotographs, EachOfTheFirstFourIsExactAfterItsTransitionThenAKeyEndsTheRun) {
    store_settings(2);
    SaverProcess saver(L"/s");
    HWND form = saver.wait_for_window();
    ASSERT_NE(form, nullptr) << saver.describe();
    const int w = screen_width(), h = screen_height();
    // "aa" at the start; "ab", "ac" and "ad" after the dissolve, the wipe and the ragged
    // sweep up, which may leave a few isolated pixels of the frame before.
    const struct { const char* photograph; long long allowed; } frames[] = {
        {"aa", 0}, {"ab", 0}, {"ac", 0}, {"ad", w * h / 2000}};
    for (const auto& frame : frames) {
        long long differences = -1;
        EXPECT_TRUE(wait_for_frame(compose_expected(frame.photograph, w, h), frame.allowed,
                                   differences, std::chrono::seconds(120)))
            << frame.photograph << ": " << differences << " pixels differ; " << saver.describe();
    }
    ASSERT_TRUE(wait_until_in_front(form));
    press_key('Q');
    EXPECT_TRUE(saver.wait_for_exit(std::chrono::seconds(30)).has_value()) << saver.describe();
    delete_settings();
}

}  // namespace
}  // namespace quorvane::e2e
