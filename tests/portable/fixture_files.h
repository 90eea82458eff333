/*
 * Loads a named fixture whole into a byte vector.
 */
#pragma once
// Reads the small files under tests/portable/fixtures.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorvane::test {

// A file that cannot be opened gives an empty vector, just as an empty file does.
inline std::vector<uint8_t> read_fixture(const std::string& name) {
    std::ifstream in(std::string(QUORVANE_FIXTURE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quorvane::test
