#pragma once
// What a picture's numbers mean, or what a display shows for them: sRGB, or the colour
// space an ICC profile describes. A profile that describes sRGB, or one that cannot be
// used, counts as sRGB where it is used (core/colour_conversion.h). Copies share the
// profile's bytes.
#include <cstdint>
#include <memory>
#include <vector>

namespace quorvane {

struct ColourSpace {
    std::shared_ptr<const std::vector<uint8_t>> icc{};  // none: sRGB

    bool is_srgb() const { return !icc || icc->empty(); }
    // sRGB for an empty profile.
    static ColourSpace from_icc(std::vector<uint8_t> bytes) {
        if (bytes.empty()) return {};
        return {std::make_shared<const std::vector<uint8_t>>(std::move(bytes))};
    }
    friend bool operator==(const ColourSpace& a, const ColourSpace& b) {
        if (a.is_srgb() || b.is_srgb()) return a.is_srgb() == b.is_srgb();
        return a.icc == b.icc || *a.icc == *b.icc;
    }
};

}  // namespace quorvane
