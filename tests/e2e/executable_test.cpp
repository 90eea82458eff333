// The saver file's own header, as the system's loader reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness.h"

namespace quorvane::e2e {
namespace {

// A 32-bit program gets 4 GB of addresses on 64-bit Windows only when its header says it
// can use them; a 64-bit one needs the flag too, or it is held below 2 GB.
TEST(Executable, IsLargeAddressAware) {
    std::ifstream file(std::filesystem::path(saver_path()), std::ios::binary);
    ASSERT_TRUE(file) << "the saver file cannot be read";
    IMAGE_DOS_HEADER dos{};
    file.read(reinterpret_cast<char*>(&dos), sizeof(dos));
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    file.seekg(dos.e_lfanew);
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    file.read(reinterpret_cast<char*>(&signature), sizeof(signature));
    file.read(reinterpret_cast<char*>(&header), sizeof(header));
    ASSERT_TRUE(file);
    ASSERT_EQ(signature, IMAGE_NT_SIGNATURE);
    EXPECT_NE(header.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE, 0)
        << (header.Machine == IMAGE_FILE_MACHINE_I386 ? "32-bit" : "64-bit") << " file";
}

}  // namespace
}  // namespace quorvane::e2e
