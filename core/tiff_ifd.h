#pragma once
// Reading a TIFF structure (the body of a JPEG's EXIF segment after "Exif\0\0", or a TIFF
// file's start): its byte order, its image file directories (IFDs) and their entries, every
// read checked against the bytes there are. What cannot be read is simply not found.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quorvane {

// TIFF field types used by the readers.
inline constexpr uint16_t kTiffAscii = 2;
inline constexpr uint16_t kTiffShort = 3;
inline constexpr uint16_t kTiffLong = 4;

// Tags that lead from IFD0 to the EXIF IFD, and from there to the interoperability IFD.
inline constexpr uint16_t kExifIfdTag = 0x8769;
inline constexpr uint16_t kInteroperabilityIfdTag = 0xA005;

struct TiffEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    size_t at = 0;  // where the entry's 12 bytes begin
};

class TiffStructure {
public:
    // Empty (valid() false) unless the bytes begin with "II*\0" or "MM\0*".
    explicit TiffStructure(std::span<const uint8_t> tiff);
    bool valid() const { return valid_; }
    // The offset of IFD0.
    std::optional<size_t> first_ifd() const;
    // The entry of `tag` in the IFD at `ifd`, when there is one that lies within the bytes.
    std::optional<TiffEntry> find(size_t ifd, uint16_t tag) const;
    // A single SHORT or LONG value, or none when the entry holds anything else.
    std::optional<uint32_t> number(const TiffEntry& entry) const;
    // The IFD a pointer tag (the EXIF or interoperability IFD's) leads to from `ifd`.
    std::optional<size_t> sub_ifd(size_t ifd, uint16_t pointer_tag) const;
    // An ASCII value, up to its first NUL; none when it is not ASCII or lies outside.
    std::optional<std::string> text(const TiffEntry& entry) const;

    bool has(size_t offset, size_t length) const {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    uint16_t u16(size_t at) const;
    uint32_t u32(size_t at) const;

private:
    std::span<const uint8_t> data_;
    bool big_endian_ = false;
    bool valid_ = false;
};

}  // namespace quorvane
