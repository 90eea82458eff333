#pragma once
// A list of texts as the registry keeps it in one REG_MULTI_SZ value: UTF-16 code units,
// each text ended by a zero unit and the list by one more. What is stored need not be
// well made: another program may leave out the last terminators or store an odd number
// of bytes, so the reading takes whatever texts the bytes hold and never reads past them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quorvane {

// The texts in the stored bytes (little-endian UTF-16). A stray last byte of an odd-sized
// value is left out, a last text without its terminator still counts, and empty texts
// (a doubled terminator inside the list) are passed over rather than ending it.
std::vector<std::u16string> split_multi_string(std::span<const uint8_t> stored);

// The units to store for the texts: each with its terminator, then the list's own. An
// empty text is left out (it would end the list for every reader).
std::u16string join_multi_string(const std::vector<std::u16string>& texts);

}  // namespace quorvane
