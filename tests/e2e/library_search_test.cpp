// Libraries loaded by name come from the system directory only, once the program has
// said so at its start (the saver does it first thing): a library planted beside the
// program is never loaded. Each case is a probe process of its own, since the setting
// holds for a whole process.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"
#include "password_libraries_harness.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

std::optional<DWORD> probe(const std::wstring& arguments) {
    SaverProcess process(arguments, driver_folder() + L"library_search_probe.exe");
    return process.wait_for_exit();
}

TEST(LibrarySearch, APlantedLibraryBesideTheProgramIsNotLoaded) {
    // Any library will do as the planted one: a password double built beside the probe.
    const fs::path planted = fs::path(driver_folder()) / L"quorvane_planted_probe.dll";
    std::error_code error;
    fs::copy_file(fs::path(driver_folder()) / L"password_check_double.dll", planted,
                  fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << error.message();

    // Without the restriction the program's folder is searched first: the case shows.
    EXPECT_EQ(probe(L"quorvane_planted_probe.dll"), std::optional<DWORD>(1));
    EXPECT_EQ(probe(L"quorvane_planted_probe.dll restricted"), std::optional<DWORD>(0));
    // The system's own libraries are still found by name.
    EXPECT_EQ(probe(L"winmm.dll restricted"), std::optional<DWORD>(1));
    fs::remove(planted, error);
}

}  // namespace
}  // namespace quorvane::e2e
