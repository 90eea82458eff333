#pragma once
// A TIFF structure as EXIF carries it (the body of a JPEG's APP1 "Exif" segment after
// "Exif\0\0"): a header that gives the byte order and the first IFD, and IFDs of 12-byte
// entries, each a tag, a type, a count and a value (in the entry itself when it fits in
// four bytes, elsewhere at an offset otherwise). Every read is bounds-checked: any bytes
// are accepted, and what cannot be read is simply not found.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quorvane {

namespace tiff_type {
inline constexpr uint16_t kAscii = 2;
inline constexpr uint16_t kShort = 3;
inline constexpr uint16_t kLong = 4;
inline constexpr uint16_t kSignedShort = 8;
inline constexpr uint16_t kSignedLong = 9;
}  // namespace tiff_type

// The IFD pointer tags of IFD0.
inline constexpr uint16_t kExifIfdPointer = 0x8769;

struct TiffEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    size_t entry_at = 0;  // where the 12-byte entry begins
};

class TiffStructure {
public:
    // The structure, when the bytes begin with a valid header ("II" or "MM", then 42).
    static std::optional<TiffStructure> open(std::span<const uint8_t> tiff);

    // Where IFD0 begins.
    size_t first_ifd() const { return first_ifd_; }
    // The first entry of that tag in the IFD at `ifd`; none when the IFD or the tag is
    // not there (an IFD cut short is read as far as it goes).
    std::optional<TiffEntry> find(size_t ifd, uint16_t tag) const;
    // The IFD an IFD pointer entry of `ifd` points to (the EXIF sub-IFD, say).
    std::optional<size_t> sub_ifd(size_t ifd, uint16_t pointer_tag) const;

    // The first value of a SHORT, LONG, SSHORT or SLONG entry, as a signed number (an
    // unsigned LONG above 2^31 is not a number any tag here uses: none).
    std::optional<int64_t> integer(const TiffEntry& entry) const;
    // The text of an ASCII entry, up to its first NUL; none when it lies beyond the data.
    std::optional<std::string_view> ascii(const TiffEntry& entry) const;

private:
    TiffStructure(std::span<const uint8_t> data, bool big_endian, size_t first_ifd)
        : data_(data), big_(big_endian), first_ifd_(first_ifd) {}
    bool has(size_t offset, size_t length) const {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    uint16_t u16(size_t at) const;
    uint32_t u32(size_t at) const;

    std::span<const uint8_t> data_;
    bool big_;
    size_t first_ifd_;
};

}  // namespace quorvane
