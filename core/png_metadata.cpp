/*
 * Walks the chunks of a PNG in memory to the first uncompressed XMP packet and hands its text, as
 * a view into the caller's bytes, to read_xmp_metadata. Data that is not PNG, is cut off or holds
 * no such packet gives empty metadata.
 */
#include "core/png_metadata.h"

#include <algorithm>
#include <string_view>

#include "core/xmp_metadata.h"

namespace quorvane {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The length 18 takes in the NUL after the 17 characters, so a longer keyword that begins the same
// way does not match.
constexpr std::string_view kXmpKeyword{"XML:com.adobe.xmp\0", 18};

uint32_t big_endian_u32(std::span<const uint8_t> at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | at[3];
}

// The text of an iTXt chunk's body when it is the XMP packet, uncompressed: keyword, NUL,
// compression flag and method, language tag, NUL, translated keyword, NUL, text.
std::optional<std::string_view> xmp_text(std::span<const uint8_t> body) {
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    if (!text.starts_with(kXmpKeyword) || text.size() < kXmpKeyword.size() + 2) return std::nullopt;
    if (text[kXmpKeyword.size()] != 0) return std::nullopt;  // compressed
    // The search starts past the flag and method bytes, since a zero there would pass for the end
    // of the language tag. With both tags empty, the text begins at offset 22.
    const size_t language_end = text.find('\0', kXmpKeyword.size() + 2);
    if (language_end == std::string_view::npos) return std::nullopt;
    const size_t translated_end = text.find('\0', language_end + 1);
    if (translated_end == std::string_view::npos) return std::nullopt;
    return text.substr(translated_end + 1);
}

}  // namespace

bool looks_like_png(std::span<const uint8_t> data) {
    return data.size() >= 8 && std::equal(std::begin(kSignature), std::end(kSignature), data.begin());
}

PictureMetadata read_png_metadata(std::span<const uint8_t> png) {
    if (!looks_like_png(png)) return {};
    size_t at = 8;
    // Length, type and checksum take 4 bytes each, 12 for an empty chunk. The length check below
    // keeps at within the data, so the subtraction cannot wrap.
    while (png.size() - at >= 12) {
        const size_t length = big_endian_u32(png.subspan(at));
        const std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        if (length > png.size() - at - 12) return {};  // cut off
        if (type == "iTXt")
            if (const auto text = xmp_text(png.subspan(at + 8, length))) return read_xmp_metadata(*text);
        if (type == "IEND") return {};
        at += 12 + length;
    }
    return {};
}

}  // namespace quorvane
