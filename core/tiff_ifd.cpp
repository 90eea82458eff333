/*
 * Reads the header once at construction, then answers lookups by offset: first_ifd or sub_ifd
 * gives a directory's position, find turns that and a tag into an entry, and number or text
 * decodes its value. The bytes are viewed, not copied, so they must outlive the object. u16 and
 * u32 check no bounds themselves; the other methods call has first or rely on a check already
 * made.
 */
#include "core/tiff_ifd.h"

namespace quorvane {

TiffStructure::TiffStructure(std::span<const uint8_t> tiff) : data_(tiff) {
    if (tiff.size() < 8) return;
    if (tiff[0] == 'I' && tiff[1] == 'I') big_endian_ = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M') big_endian_ = true;
    else return;
    // The byte order must be set before this read, since u16 depends on it. The size check above
    // covers bytes 2 and 3 here and bytes 4 to 7 in first_ifd.
    valid_ = u16(2) == 42;
}

uint16_t TiffStructure::u16(size_t at) const {
    return big_endian_ ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1])
                       : static_cast<uint16_t>(data_[at + 1] << 8 | data_[at]);
}

uint32_t TiffStructure::u32(size_t at) const {
    const uint32_t hi = u16(big_endian_ ? at : at + 2), lo = u16(big_endian_ ? at + 2 : at);
    return hi << 16 | lo;
}

std::optional<size_t> TiffStructure::first_ifd() const {
    if (!valid_) return std::nullopt;
    return u32(4);
}

std::optional<TiffEntry> TiffStructure::find(size_t ifd, uint16_t tag) const {
    if (!valid_ || !has(ifd, 2)) return std::nullopt;
    const size_t count = u16(ifd);
    for (size_t i = 0; i < count; ++i) {
        // Entries follow the two-byte count: for an IFD at 8 they begin at 10, 22, 34.
        const size_t entry = ifd + 2 + 12 * i;
        if (!has(entry, 12)) break;
        if (u16(entry) == tag) return TiffEntry{tag, u16(entry + 2), u32(entry + 4), entry};
    }
    return std::nullopt;
}

std::optional<uint32_t> TiffStructure::number(const TiffEntry& entry) const {
    if (entry.count != 1) return std::nullopt;
    // A value this short sits in the entry itself, at the start of its value field.
    if (entry.type == kTiffShort) return u16(entry.at + 8);
    if (entry.type == kTiffLong) return u32(entry.at + 8);
    return std::nullopt;
}

std::optional<size_t> TiffStructure::sub_ifd(size_t ifd, uint16_t pointer_tag) const {
    const std::optional<TiffEntry> entry = find(ifd, pointer_tag);
    if (!entry) return std::nullopt;
    // Written as LONG, or as the IFD type (13) some writers use.
    if (entry->count != 1 || (entry->type != kTiffLong && entry->type != 13)) return std::nullopt;
    const size_t at = u32(entry->at + 8);
    if (at == ifd || !has(at, 2)) return std::nullopt;
    return at;
}

std::optional<std::string> TiffStructure::text(const TiffEntry& entry) const {
    if (entry.type != kTiffAscii) return std::nullopt;
    // Four bytes or fewer stand in the entry; longer values where its offset says.
    const size_t at = entry.count <= 4 ? entry.at + 8 : u32(entry.at + 8);
    // A count of 0 passes and gives an empty string, not nullopt.
    if (!has(at, entry.count)) return std::nullopt;
    std::string value;
    for (size_t i = 0; i < entry.count && data_[at + i] != 0; ++i) value.push_back(static_cast<char>(data_[at + i]));
    return value;
}

}  // namespace quorvane
