// Libraries loaded by name come from the system directory only, once the program has
// said so at its start: a library planted beside the program is never loaded. Each case
// runs in a process of its own (the setting holds for the whole process).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kPlanted[] = L"quorvane_planted_probe.dll";

fs::path own_folder() {
    std::wstring path(MAX_PATH * 4, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path();
}

// Exits with 1 when the planted library loads, 0 when it does not.
[[noreturn]] void exit_with_load_result() {
    std::_Exit(LoadLibraryW(kPlanted) ? 1 : 0);
}

TEST(LibrarySearch, APlantedLibraryBesideTheProgramIsNotLoaded) {
    // Any library will do as the planted one: a password double built beside us.
    const fs::path planted = own_folder() / kPlanted;
    std::error_code error;
    fs::copy_file(own_folder() / L"password_check_double.dll", planted,
                  fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << error.message();

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Without the restriction the program's folder is searched first: the case shows.
    EXPECT_EXIT(exit_with_load_result(), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(
        {
            win::restrict_library_search_to_system();
            exit_with_load_result();
        },
        testing::ExitedWithCode(0), "");
    // The system's own libraries are still found by name.
    EXPECT_EXIT(
        {
            win::restrict_library_search_to_system();
            std::_Exit(LoadLibraryW(L"winmm.dll") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    fs::remove(planted, error);
}

}  // namespace
}  // namespace quorvane::e2e
