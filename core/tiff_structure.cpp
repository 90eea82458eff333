/*
 * Turns raw bytes into a structure through open, which alone checks the header, then resolves
 * tags: an IFD offset goes to find, and the entry found goes to integer or ascii. The bytes are
 * viewed, not copied, and ascii returns a view into them, so they must outlive both the structure
 * and its texts. u16 and u32 check no bounds, so has must cover the range first.
 */
#include "core/tiff_structure.h"

namespace quorvane {

std::optional<TiffStructure> TiffStructure::open(std::span<const uint8_t> tiff) {
    if (tiff.size() < 8) return std::nullopt;
    bool big_endian;
    if (tiff[0] == 'I' && tiff[1] == 'I') big_endian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M') big_endian = true;
    else return std::nullopt;
    // Built with a first offset of 0 for now, because u16 and u32 need the byte order in place to
    // read the rest of the header.
    TiffStructure structure(tiff, big_endian, 0);
    if (structure.u16(2) != 42) return std::nullopt;
    structure.first_ifd_ = structure.u32(4);
    return structure;
}

uint16_t TiffStructure::u16(size_t at) const {
    return big_ ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1])
                : static_cast<uint16_t>(data_[at + 1] << 8 | data_[at]);
}

uint32_t TiffStructure::u32(size_t at) const {
    // Little-endian bytes 08 00 00 00 give lo = 8 and hi = 0, so 8.
    const uint32_t hi = u16(big_ ? at : at + 2), lo = u16(big_ ? at + 2 : at);
    return hi << 16 | lo;
}

std::optional<TiffEntry> TiffStructure::find(size_t ifd, uint16_t tag) const {
    if (!has(ifd, 2)) return std::nullopt;
    const size_t count = u16(ifd);
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = ifd + 2 + 12 * i;
        // The count comes from the data and may claim up to 65535 entries, so the walk ends at the
        // first that does not fit whole.
        if (!has(entry, 12)) break;
        if (u16(entry) == tag) return TiffEntry{tag, u16(entry + 2), u32(entry + 4), entry};
    }
    return std::nullopt;
}

std::optional<size_t> TiffStructure::sub_ifd(size_t ifd, uint16_t pointer_tag) const {
    const std::optional<TiffEntry> pointer = find(ifd, pointer_tag);
    if (!pointer || pointer->count != 1) return std::nullopt;
    if (pointer->type != tiff_type::kLong && pointer->type != 13 /* IFD */) return std::nullopt;
    const size_t at = u32(pointer->entry_at + 8);
    // An IFD that points at itself or at the one that points to it leads nowhere.
    if (at == ifd || !has(at, 2)) return std::nullopt;
    return at;
}

std::optional<int64_t> TiffStructure::integer(const TiffEntry& entry) const {
    if (entry.count < 1) return std::nullopt;
    // One value of two or four bytes sits in the entry itself, at its value field's start.
    const size_t at = entry.entry_at + 8;
    switch (entry.type) {
        case tiff_type::kShort: return u16(at);
        // The cast restores the sign: 0xFFFE becomes -2, not 65534.
        case tiff_type::kSignedShort: return static_cast<int16_t>(u16(at));
        case tiff_type::kLong: return u32(at);
        case tiff_type::kSignedLong: return static_cast<int32_t>(u32(at));
        default: return std::nullopt;
    }
}

std::optional<std::string_view> TiffStructure::ascii(const TiffEntry& entry) const {
    if (entry.type != tiff_type::kAscii) return std::nullopt;
    const size_t length = entry.count;
    const size_t at = length <= 4 ? entry.entry_at + 8 : u32(entry.entry_at + 8);
    if (!has(at, length)) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(data_.data() + at), length);
    // Text without a NUL keeps its full counted length.
    if (const size_t end = text.find('\0'); end != std::string_view::npos) text = text.substr(0, end);
    return text;
}

}  // namespace quorvane
