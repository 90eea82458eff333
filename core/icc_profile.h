#pragma once
// A JPEG's embedded ICC colour profile: carried in APP2 segments whose bodies begin
// "ICC_PROFILE\0", then the segment's number (from 1) and the count of segments, then that
// part of the profile. A large profile is split over several segments, which may stand in
// any order. Put together only when every part is there once and the whole is as long as
// the profile's header says; anything else (a part missing or repeated, counts that
// disagree, a profile cut short) is no profile at all.
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane {

// The APP2 marker, and the body of one of its ICC segments.
inline constexpr uint8_t kApp2Marker = 0xE2;
bool is_icc_segment(std::span<const uint8_t> app2_body);

// Collects the ICC segments of one file, as the walk or the decoder meets them.
class IccProfileParts {
public:
    // Any APP2 body: one that is not an ICC segment is passed over.
    void add(std::span<const uint8_t> app2_body);
    // The whole profile, or empty when the parts do not make one.
    std::vector<uint8_t> profile() const;

private:
    struct Part {
        unsigned number;
        unsigned count;
        std::vector<uint8_t> bytes;
    };
    std::vector<Part> parts_;
};

// The profile embedded in a JPEG file's segments before its first scan; empty when none.
std::vector<uint8_t> read_jpeg_icc_profile(std::span<const uint8_t> jpeg);

// The size an ICC profile's header gives for the whole profile (its first four bytes,
// big-endian); 0 when there is no header.
uint32_t icc_declared_size(std::span<const uint8_t> profile);

}  // namespace quorvane
