#pragma once
// Reads one of the ICC profiles of Debian's colord-data, which the tests' machines carry
// (scripts/bootstrap installs it); a missing one fails the test that asked for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorvane::test {

inline std::vector<uint8_t> colord_profile(const std::string& name) {
    std::ifstream in("/usr/share/color/icc/colord/" + name, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(bytes.empty()) << name << " (Debian's colord-data) is missing";
    return bytes;
}

}  // namespace quorvane::test
