#pragma once
// Hand-made metadata for tests: a TIFF structure with chosen IFD0 and EXIF sub-IFD
// entries in either byte order, an XMP packet, and the head of a JPEG file that carries
// them in APP1 segments.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/picture_metadata.h"

namespace quorvane {
// How a test's failure shows a picture's metadata: "rating 4, taken 2016-02-29".
inline void PrintTo(const PictureMetadata& m, std::ostream* out) {
    *out << "rating ";
    if (m.rating) *out << *m.rating;
    else *out << "none";
    *out << ", taken ";
    if (m.taken) *out << m.taken->year << '-' << m.taken->month << '-' << m.taken->day;
    else *out << "never";
}
}  // namespace quorvane

namespace quorvane::test {

struct TiffField {
    uint16_t tag;
    uint16_t type;  // 2 ASCII, 3 SHORT, 4 LONG, 8 SSHORT
    uint32_t number = 0;
    std::string text{};  // for ASCII, without its NUL
};

class TiffWriter {
public:
    explicit TiffWriter(bool big_endian) : big_(big_endian) {}

    // IFD0's fields and, when any are given, an EXIF sub-IFD's, pointed to from IFD0.
    std::vector<uint8_t> write(std::vector<TiffField> ifd0, const std::vector<TiffField>& exif = {}) {
        bytes_ = {static_cast<uint8_t>(big_ ? 'M' : 'I'), static_cast<uint8_t>(big_ ? 'M' : 'I')};
        u16(42);
        u32(8);
        if (!exif.empty()) ifd0.push_back({0x8769, 4, 0});
        const size_t pointer = write_ifd(ifd0);
        if (!exif.empty()) {
            const auto at = static_cast<uint32_t>(bytes_.size());
            write_ifd(exif);
            put32(pointer, at);
        }
        return bytes_;
    }

private:
    // Writes an IFD at the end, its long texts after it; returns where the value of its
    // last entry lies (the EXIF pointer's, when there is one).
    size_t write_ifd(const std::vector<TiffField>& fields) {
        const size_t start = bytes_.size();
        u16(static_cast<uint32_t>(fields.size()));
        size_t last_value = 0;
        std::vector<std::pair<size_t, std::string>> later;
        for (const TiffField& f : fields) {
            u16(f.tag);
            u16(f.type);
            const std::string text = f.text + '\0';
            u32(f.type == 2 ? static_cast<uint32_t>(text.size()) : 1);
            last_value = bytes_.size();
            if (f.type == 2 && text.size() > 4) {
                later.emplace_back(bytes_.size(), text);
                u32(0);
            } else if (f.type == 2) {
                for (size_t i = 0; i < 4; ++i) bytes_.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
            } else if (f.type == 3 || f.type == 8) {
                u16(f.number);
                u16(0);
            } else {
                u32(f.number);
            }
        }
        u32(0);  // no next IFD
        for (const auto& [at, text] : later) {
            put32(at, static_cast<uint32_t>(bytes_.size()));
            bytes_.insert(bytes_.end(), text.begin(), text.end());
        }
        (void)start;
        return last_value;
    }
    void u16(uint32_t v) {
        if (big_) { bytes_.push_back(static_cast<uint8_t>(v >> 8)); bytes_.push_back(static_cast<uint8_t>(v)); }
        else { bytes_.push_back(static_cast<uint8_t>(v)); bytes_.push_back(static_cast<uint8_t>(v >> 8)); }
    }
    void u32(uint32_t v) {
        if (big_) { u16(v >> 16); u16(v & 0xFFFF); }
        else { u16(v & 0xFFFF); u16(v >> 16); }
    }
    void put32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = big_ ? 24 - 8 * i : 8 * i;
            bytes_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> shift);
        }
    }

    bool big_;
    std::vector<uint8_t> bytes_;
};

// An XMP packet around one rdf:Description's attributes and elements, as photo managers
// write it.
inline std::string xmp_packet(std::string_view attributes, std::string_view elements = "",
                              std::string_view namespaces =
                                  " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\""
                                  " xmlns:MicrosoftPhoto=\"http://ns.microsoft.com/photo/1.0/\""
                                  " xmlns:exif=\"http://ns.adobe.com/exif/1.0/\""
                                  " xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"") {
    std::string p = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                    " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                    "  <rdf:Description rdf:about=\"\"";
    p += namespaces;
    p += "\n   ";
    p += attributes;
    p += ">\n";
    p += elements;
    p += "\n  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return p;
}

// The body of an APP1 segment: its signature, then the content.
inline std::vector<uint8_t> exif_segment(const std::vector<uint8_t>& tiff) {
    std::vector<uint8_t> body(6 + tiff.size(), 0);
    const char signature[] = "Exif";
    std::copy_n(signature, 4, body.begin());
    std::copy(tiff.begin(), tiff.end(), body.begin() + 6);
    return body;
}
inline std::vector<uint8_t> xmp_segment(std::string_view packet) {
    const std::string_view signature{"http://ns.adobe.com/xap/1.0/\0", 29};
    std::vector<uint8_t> body(signature.size() + packet.size());
    std::copy(signature.begin(), signature.end(), body.begin());
    std::copy(packet.begin(), packet.end(), body.begin() + static_cast<std::ptrdiff_t>(signature.size()));
    return body;
}

// A JPEG file's head: start of image, the APP1 segments, a frame header of the size
// given, then the start of a scan.
inline std::vector<uint8_t> jpeg_head(const std::vector<std::vector<uint8_t>>& app1_bodies, int width = 40,
                                      int height = 30) {
    std::vector<uint8_t> j;
    const auto put = [&](std::initializer_list<int> bytes) {
        for (const int b : bytes) j.push_back(static_cast<uint8_t>(b));
    };
    put({0xFF, 0xD8});
    for (const auto& body : app1_bodies) {
        const size_t length = body.size() + 2;
        put({0xFF, 0xE1, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)});
        for (const uint8_t b : body) j.push_back(b);
    }
    put({0xFF, 0xC0, 0, 11, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0});
    put({0xFF, 0xDA, 0, 2});
    return j;
}

}  // namespace quorvane::test
