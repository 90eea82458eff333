// The registry's lists of texts: whatever another program stored is read without reading
// past it, and what we store reads back as the same list.
#include "core/multi_string.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// The bytes of UTF-16 units, little-endian, as the registry holds them.
std::vector<uint8_t> bytes_of(std::u16string_view units) {
    std::vector<uint8_t> bytes;
    for (char16_t unit : units) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

using Texts = std::vector<std::u16string>;

TEST(MultiString, StoredBytesGiveTheirTexts) {
    using namespace std::string_view_literals;
    struct Case {
        const char* what;
        std::vector<uint8_t> stored;
        Texts texts;
    };
    std::vector<uint8_t> odd = bytes_of(u"C:\\A\0D:\\B\0\0"sv);
    odd.push_back(0x44);  // half a unit
    std::vector<uint8_t> odd_inside = bytes_of(u"C:\\A\0D:\\B"sv);
    odd_inside.push_back(0x5C);
    const Case cases[] = {
        {"well made", bytes_of(u"C:\\A\0D:\\B\0\0"sv), {u"C:\\A", u"D:\\B"}},
        {"no list terminator", bytes_of(u"C:\\A\0D:\\B\0"sv), {u"C:\\A", u"D:\\B"}},
        {"no terminator at all", bytes_of(u"C:\\A\0D:\\B"sv), {u"C:\\A", u"D:\\B"}},
        {"an odd byte after the list", odd, {u"C:\\A", u"D:\\B"}},
        {"an odd byte in the last text", odd_inside, {u"C:\\A", u"D:\\B"}},
        {"an empty text inside", bytes_of(u"C:\\A\0\0D:\\B\0\0"sv), {u"C:\\A", u"D:\\B"}},
        {"an empty list", bytes_of(u"\0"sv), {}},
        {"an empty list, two terminators", bytes_of(u"\0\0"sv), {}},
        {"no bytes", {}, {}},
        {"one byte", {0x43}, {}},
        {"beyond the basic plane", bytes_of(u"\xD83D\xDCF7 Fotos\0\0"sv), {u"\xD83D\xDCF7 Fotos"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(split_multi_string(c.stored), c.texts);
    }
}

TEST(MultiString, WhatIsStoredReadsBackTheSame) {
    using namespace std::string_view_literals;
    EXPECT_EQ(join_multi_string({u"C:\\A", u"D:\\B"}), u"C:\\A\0D:\\B\0\0"sv);
    EXPECT_EQ(join_multi_string({}), u"\0"sv);
    // An empty text would end the list early for every reader: it is left out.
    EXPECT_EQ(join_multi_string({u"C:\\A", u"", u"D:\\B"}), u"C:\\A\0D:\\B\0\0"sv);
    for (const Texts& texts : {Texts{}, Texts{u"C:\\Photos"}, Texts{u"\\\\server\\share\\x", u"E:\\", u"写真"}}) {
        const std::u16string units = join_multi_string(texts);
        EXPECT_EQ(split_multi_string(bytes_of(units)), texts);
    }
}

}  // namespace
}  // namespace quorvane
