#include "core/icc_profile.h"

#include <algorithm>

#include "core/jpeg_segments.h"

namespace quorvane {
namespace {

constexpr uint8_t kIccSignature[] = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0};
// The signature, the segment's number and the count.
constexpr size_t kIccSegmentHeader = sizeof kIccSignature + 2;
// An ICC header is 128 bytes, and a tag count follows it.
constexpr size_t kIccHeaderBytes = 132;

}  // namespace

bool is_icc_segment(std::span<const uint8_t> app2_body) {
    return app2_body.size() >= kIccSegmentHeader && segment_begins_with(app2_body, kIccSignature);
}

uint32_t icc_declared_size(std::span<const uint8_t> profile) {
    if (profile.size() < 4) return 0;
    return static_cast<uint32_t>(profile[0]) << 24 | static_cast<uint32_t>(profile[1]) << 16 |
           static_cast<uint32_t>(profile[2]) << 8 | profile[3];
}

void IccProfileParts::add(std::span<const uint8_t> app2_body) {
    if (!is_icc_segment(app2_body)) return;
    const std::span<const uint8_t> part = app2_body.subspan(kIccSegmentHeader);
    parts_.push_back({app2_body[sizeof kIccSignature], app2_body[sizeof kIccSignature + 1],
                      std::vector<uint8_t>(part.begin(), part.end())});
}

std::vector<uint8_t> IccProfileParts::profile() const {
    if (parts_.empty()) return {};
    const unsigned count = parts_.front().count;
    if (count == 0 || parts_.size() != count) return {};
    // Each number from 1 to the count exactly once, every part agreeing on the count.
    std::vector<const Part*> in_order(count, nullptr);
    for (const Part& part : parts_) {
        if (part.count != count || part.number < 1 || part.number > count || in_order[part.number - 1])
            return {};
        in_order[part.number - 1] = &part;
    }
    std::vector<uint8_t> whole;
    for (const Part* part : in_order) whole.insert(whole.end(), part->bytes.begin(), part->bytes.end());
    const uint32_t declared = icc_declared_size(whole);
    // Cut short, or not even a header: no profile. Padding after the profile is dropped.
    if (declared < kIccHeaderBytes || declared > whole.size()) return {};
    whole.resize(declared);
    return whole;
}

std::vector<uint8_t> read_jpeg_icc_profile(std::span<const uint8_t> jpeg) {
    IccProfileParts parts;
    for_each_jpeg_segment(jpeg, [&](uint8_t marker, std::span<const uint8_t> body) {
        if (marker == kApp2Marker) parts.add(body);
        return true;
    });
    return parts.profile();
}

}  // namespace quorvane
