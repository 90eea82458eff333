/*
 * Builds test pictures in memory, puts them on disk, and works out what the screen should look
 * like once the saver shows them. The encoders turn a Frame into JPEG, PNG or TIFF bytes, and
 * PictureFolder::write gives those bytes a path. The compose functions take that path and end in
 * compose_expected, which loads, places and stretches the picture. Settings must be stored before
 * pictures_in_turn starts the saver, because it compares screen captures with the composed frames.
 * mean_difference and quarters_seen are looser checks for when an exact match is not wanted.
 */
#include "own_photos_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/colour_conversion.h"
#include "faults_support.h"
#include "core/compose.h"
#include "core/placement.h"
#include "core/stretch.h"
#include "platform/com.h"
#include "platform/display_colour.h"
#include "platform/picture_file.h"
#include "platform/strings.h"
#include "tests/portable/jpeg_writer.h"

namespace quorvane::e2e {

namespace {

// A path the file functions take at any length: "\\?\" before a full path.
std::wstring long_form(const std::wstring& path) { return L"\\\\?\\" + path; }

// Empties the folder depth first, since RemoveDirectoryW takes only an empty one. Failures are
// ignored, so a folder that does not exist is simply no work. The long form also keeps names
// ending in a dot or a blank as they are, which ordinary paths would trim.
void remove_tree(const std::wstring& folder) {
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(long_form(folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // In a do-while loop, continue goes to the condition, so the search still moves on to
            // the next entry.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                // A link may stand for a folder or a file. Both calls are made, and the one that
                // does not fit fails without effect. Going into the link instead would empty its
                // target, or never end where it points back up the tree.
                RemoveDirectoryW(long_form(path).c_str());  // a link goes, not what it names
                DeleteFileW(long_form(path).c_str());
            } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                remove_tree(path);
            } else {
                // DeleteFileW refuses a read-only file, so its attributes are reset first.
                SetFileAttributesW(long_form(path).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(long_form(path).c_str());
            }
        } while (FindNextFileW(find, &data));
        // An open search holds the folder, so it is closed before the folder itself is removed.
        FindClose(find);
    }
    RemoveDirectoryW(long_form(folder).c_str());
}

// Makes each parent in turn, then the folder itself; one that exists already only makes its call
// fail, which is ignored. The search starts at index 7, past the drive's own separator, so a
// folder whose name ends sooner must exist: for "C:\tmp\x\y" the first one made is "C:\tmp\x".
void make_folders(const std::wstring& path) {
    for (size_t at = path.find(L'\\', 7); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        CreateDirectoryW(long_form(path.substr(0, at)).c_str(), nullptr);
    CreateDirectoryW(long_form(path).c_str(), nullptr);
}

// The CRC that PNG chunks carry, worked out bit by bit without a table. Since the value is
// inverted on entry and on return, an earlier result can be passed as `crc` to go on with more
// data.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only when a one is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Highest byte first, as PNG and the zlib checksum need it: 0x01020304 becomes 01 02 03 04. The
// TIFF writer has its own little-endian helpers.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

// The process number keeps test programs running side by side apart. Within one process the name
// must be unique among living objects, because the constructor first clears whatever lies at the
// path.
PictureFolder::PictureFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW ends its result with a backslash, so none is added here.
    path_ = std::wstring(temp) + L"quorvane-" + name + L"-" + std::to_wstring(GetCurrentProcessId());
    remove_tree(path_);
    make_folders(path_);
}

PictureFolder::~PictureFolder() { remove_tree(path_); }

// Replaces a file of the same name. The path is returned even when the file could not be created,
// and empty `bytes` give a file of no length.
std::wstring PictureFolder::write(const std::wstring& relative, const std::vector<uint8_t>& bytes) const {
    const std::wstring path = path_ + L"\\" + relative;
    const size_t slash = path.find_last_of(L'\\');
    make_folders(path.substr(0, slash));
    HANDLE file = CreateFileW(long_form(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    return path;
}

// Each term of the shade stays below 40, so `lo` is 0 to 78 and `hi` is 215 to 254, well to either
// side of the 128 that quarters_seen tests against. At (150, 75) of 200 x 100 the shade is 30 + 30
// = 60, giving hi 245 and lo 60. With an odd size the middle column or row belongs to the right or
// bottom half.
Pixel quarters_pixel(int x, int y, int width, int height) {
    const bool right = x >= width / 2, bottom = y >= height / 2;
    const unsigned shade = static_cast<unsigned>(40LL * x / width + 40LL * y / height);
    const unsigned hi = 215 + shade / 2, lo = shade;
    return !bottom ? (right ? rgb(lo, hi, lo) : rgb(hi, lo, lo)) : (right ? rgb(hi, hi, hi) : rgb(lo, lo, hi));
}

Frame quarters_picture(int width, int height) {
    Frame f(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) f.at(x, y) = quarters_pixel(x, y, width, height);
    return f;
}

// Takes its pixels from the same function as quarters_picture, so quarters_seen reads both alike,
// and no Frame of the full size is made.
std::vector<uint8_t> large_quarters_jpeg(int width, int height) {
    return test::encode_jpeg_rows(width, height, [&](int x, int y) { return quarters_pixel(x, y, width, height); }, 85);
}

std::vector<uint8_t> cmyk_jpeg_bytes(const Frame& picture) { return test::encode_cmyk_jpeg(picture, 85); }

// An orientation of 0 or less passes an empty segment. The pixels are never turned here; a
// positive value is only recorded for the reader to act on.
std::vector<uint8_t> jpeg_bytes(const Frame& picture, int orientation) {
    return test::encode_jpeg(picture, 85,
                             orientation > 0 ? test::exif_orientation_segment(orientation, false)
                                             : std::vector<uint8_t>{});
}

// A zlib stream of stored (uncompressed) deflate blocks, so that no compressor is needed.
std::vector<uint8_t> stored_zlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> zlib = {0x78, 0x01};
    // The second condition lets empty input through once, so that it still gets one final block;
    // the break below then ends the loop.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        // A stored block's length field has 16 bits. 70000 bytes therefore become a block of 65535
        // flagged 0 and a last one of 4465 flagged 1.
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        zlib.push_back(at + n == raw.size() ? 1 : 0);
        // The length, low byte first, then its complement, which a decoder checks: 4465 (0x1171)
        // is written 71 11 8E EE.
        zlib.push_back(static_cast<uint8_t>(n));
        zlib.push_back(static_cast<uint8_t>(n >> 8));
        zlib.push_back(static_cast<uint8_t>(~n));
        zlib.push_back(static_cast<uint8_t>(~n >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (at == raw.size()) break;
    }
    // Adler-32 over the uncompressed bytes. Both sums stay below 65521, so each fits in 16 bits
    // and they pack into one word: the single byte 97 gives a = 98, b = 98 and 0x00620062.
    uint32_t a = 1, b = 0;
    for (const uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(zlib, b << 16 | a);
    return zlib;
}

std::vector<uint8_t> png_bytes(const Frame& picture, const std::vector<uint8_t>& icc_profile,
                               std::optional<uint32_t> file_gamma) {
    // Truecolour, 8 bits, no interlace.
    std::vector<uint8_t> raw;
    for (int y = 0; y < picture.height(); ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < picture.width(); ++x) {
            const Pixel p = picture.at(x, y);
            raw.push_back(static_cast<uint8_t>(red(p)));
            raw.push_back(static_cast<uint8_t>(green(p)));
            raw.push_back(static_cast<uint8_t>(blue(p)));
        }
    }
    const std::vector<uint8_t> zlib = stored_zlib(raw);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length counts the body alone, while the CRC covers the type and the body, hence the
    // joined copy.
    const auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
        put32(png, static_cast<uint32_t>(body.size()));
        std::vector<uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), body.begin(), body.end());
        png.insert(png.end(), typed.begin(), typed.end());
        put32(png, crc32(typed.data(), typed.size()));
    };
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(picture.width()));
    put32(header, static_cast<uint32_t>(picture.height()));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", header);
    // The colour chunks must stand before IDAT, so their place in this sequence matters.
    if (!icc_profile.empty()) {
        // The profile's name, its compression method (deflate), the compressed profile.
        std::vector<uint8_t> iccp = {'P', 'r', 'o', 'f', 'i', 'l', 'e', 0, 0};
        const std::vector<uint8_t> packed = stored_zlib(icc_profile);
        iccp.insert(iccp.end(), packed.begin(), packed.end());
        chunk("iCCP", iccp);
    }
    // Tests whether a gamma was given, not its value: a gamma of 0 is written too.
    if (file_gamma) {
        std::vector<uint8_t> gama;
        put32(gama, *file_gamma);
        chunk("gAMA", gama);
    }
    chunk("IDAT", zlib);
    chunk("IEND", {});
    return png;
}

std::vector<uint8_t> tiff_bytes(const Frame& picture, const std::vector<uint8_t>& icc_profile) {
    // Little-endian, one uncompressed strip of 8-bit RGB, the profile in tag 34675.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Pixel p = picture.at(x, y);
            pixels.insert(pixels.end(), {static_cast<uint8_t>(red(p)), static_cast<uint8_t>(green(p)),
                                         static_cast<uint8_t>(blue(p))});
        }
    std::vector<uint8_t> out;
    const auto u16 = [&](uint32_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
    const auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    struct Entry { uint16_t tag, type; uint32_t count, value; };
    const uint32_t entries = icc_profile.empty() ? 10 : 11;
    // The offsets are worked out before anything is written, so the writes below must keep this
    // order: header, directory, bit depths, pixels, profile. Without a profile, 8 + 2 + 12 * 10 +
    // 4 puts the bit depths at 134 and the pixels at 140; the eleventh entry moves both on by 12.
    const uint32_t ifd_end = 8 + 2 + 12 * entries + 4;
    const uint32_t bits_at = ifd_end, pixels_at = bits_at + 6;
    const uint32_t icc_at = pixels_at + static_cast<uint32_t>(pixels.size());
    // TIFF wants the entries in ascending order of tag, and their number must agree with
    // `entries`. The profile's tag is the highest, so it can be appended.
    std::vector<Entry> ifd = {
        {256, 4, 1, static_cast<uint32_t>(picture.width())}, {257, 4, 1, static_cast<uint32_t>(picture.height())},
        {258, 3, 3, bits_at}, {259, 3, 1, 1}, {262, 3, 1, 2}, {273, 4, 1, pixels_at}, {277, 3, 1, 3},
        {278, 4, 1, static_cast<uint32_t>(picture.height())}, {279, 4, 1, static_cast<uint32_t>(pixels.size())},
        {284, 3, 1, 1}};
    if (!icc_profile.empty()) ifd.push_back({34675, 7, static_cast<uint32_t>(icc_profile.size()), icc_at});
    out.insert(out.end(), {'I', 'I', 42, 0});
    u32(8);
    u16(entries);
    for (const Entry& e : ifd) {
        u16(e.tag);
        u16(e.type);
        u32(e.count);
        // A single 16-bit value sits in the first half of the four-byte field. The three bit
        // depths take six bytes and do not fit, so their entry holds an offset instead.
        if (e.type == 3 && e.count == 1) { u16(e.value); u16(0); }
        else u32(e.value);
    }
    u32(0);
    u16(8); u16(8); u16(8);
    out.insert(out.end(), pixels.begin(), pixels.end());
    out.insert(out.end(), icc_profile.begin(), icc_profile.end());
    return out;
}

Frame compose_expected_file(const std::wstring& path, int screen_w, int screen_h, int scale,
                            bool enlarge) {
    return compose_expected(path, {screen_w, screen_h, scale, enlarge, false});
}

Frame compose_expected_in_colour(const std::wstring& path, int screen_w, int screen_h) {
    win::DisplayColours displays;
    return compose_expected_for_display(path, screen_w, screen_h, displays.of_primary());
}

// Scale 100 without enlarging matches what store_own_photo_settings writes, so the frame is
// comparable with a run under those settings.
Frame compose_expected_for_display(const std::wstring& path, int screen_w, int screen_h, const ColourSpace& display) {
    ShowTarget target{screen_w, screen_h, 100, false, false};
    target.screen_colours = {display};
    target.colours = std::make_shared<ColourConversions>();
    return compose_expected(path, target);
}

// An unreadable file, an empty one and one of 16 MiB (1 << 24 bytes) or more give an empty result
// as well. A short read is cut to the bytes that came.
std::vector<uint8_t> colord_profile(const std::wstring& name) {
    // Debian's colord-data, through the drive Wine gives the machine's own files.
    const std::wstring path = L"Z:\\usr\\share\\color\\icc\\colord\\" + name;
    std::vector<uint8_t> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1 << 24)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) got = 0;
        bytes.resize(got);
    }
    CloseHandle(file);
    return bytes;
}

// Works on a copy, converted in place through its view; the default-made source space stands for
// the sRGB of the input.
Frame in_colour_space(const Frame& srgb_picture, const std::vector<uint8_t>& profile) {
    Frame converted = srgb_picture;
    ColourConversions conversions;
    conversions.convert({}, ColourSpace::from_icc(profile), converted.view());
    return converted;
}

std::vector<uint8_t> jpeg_bytes_with_profile(const Frame& picture, const std::vector<uint8_t>& profile, unsigned parts) {
    return test::with_icc_profile(test::encode_jpeg(picture, 95), profile, parts);
}

// The other compose functions only fill in a target and come here.
Frame compose_expected(const std::wstring& path, const ShowTarget& target) {
    const int screen_w = target.screen_width, screen_h = target.screen_height;
    const int scale = target.scale;
    const bool enlarge = target.enlarge;
    // The picture file may be read through a COM component. Declared first, the apartment is left
    // last, after the prepared picture is gone.
    const win::ComApartment apartment(COINIT_MULTITHREADED);
    PreparedPicture prepared;
    win::load_picture_file(win::narrow(path), target, prepared);
    Frame frame(screen_w, screen_h);
    // Placed by the full size of the picture, not by that of `pixels`, which may have been decoded
    // smaller; the stretcher makes up the difference.
    const Placement p = place_picture({prepared.full.width, prepared.full.height, screen_w,
                                       screen_h, scale, enlarge});
    AreaStretcher stretcher;
    compose_frame(frame.view(), prepared.pixels.view(), p, stretcher);
    return frame;
}

std::wstring picture_index_file() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH);
    // Zero means the variable is not set or is empty. A value too long for the buffer returns the
    // size it would need, which is at least MAX_PATH.
    if (n == 0 || n >= MAX_PATH) return {};
    return std::wstring(folder) + L"\\Quorvane\\library.db";
}

// SQLite keeps its write-ahead log, shared memory and rollback journal beside the database under
// these suffixes. They go too, so that nothing of the old index meets a new one. Files that do not
// exist are passed over.
void delete_picture_index() {
    for (const wchar_t* suffix : {L"", L"-wal", L"-shm", L"-journal"})
        DeleteFileW((picture_index_file() + suffix).c_str());
}

// Clears all settings before writing its own, so a test's further values, such as a least rating,
// must be written after this call.
void store_own_photo_settings(DWORD interval, DWORD ownphotos, const std::wstring& folder) {
    delete_picture_index();
    delete_settings();
    write_setting_dword(L"interval", interval);
    write_setting_dword(L"scale", 100);
    write_setting_dword(L"enlarge", 0);
    write_setting_dword(L"ownphotos", ownphotos);
    write_setting_string(L"folder", folder.c_str());
}

std::vector<int> pictures_in_turn(const std::vector<Frame>& frames, size_t turns, std::chrono::seconds timeout,
                                  int* boxes, std::chrono::milliseconds linger) {
    SaverProcess saver(L"/s");
    // EXPECT rather than ASSERT, because googletest's ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_NE(saver.wait_for_window(), nullptr);
    std::vector<int> seen;
    // Captures during a transition match no frame and add nothing, and a picture that stays is
    // noted once: captures of 2, 2, a blend and 5 give {2, 5}. A picture that directly follows
    // itself therefore counts as one turn.
    const auto look = [&] {
        const Frame screen = capture_screen();
        // Only ever raises the caller's number, so it must be set before the call.
        if (boxes) *boxes = std::max(*boxes, message_box_count(saver.id()));
        // A frame is known by its pixels, a few of them aside: the edge of a picture
        // stretched by an odd factor may round a pixel or two otherwise than the test's
        // own composition, and no two of the frames come that close to each other.
        for (int i = 0; i < static_cast<int>(frames.size()); ++i)
            if ((seen.empty() || seen.back() != i) && count_differences(screen, frames[i]) <= 16) seen.push_back(i);
    };
    // The outcome of the wait is not tested here. After a time-out the list is shorter than
    // `turns`, which callers find by its size; with `linger` it can be longer.
    wait_until([&] {
        look();
        return seen.size() >= turns;
    }, timeout, std::chrono::milliseconds(100));
    // What comes meanwhile is seen too.
    const auto end = std::chrono::steady_clock::now() + linger;
    while (std::chrono::steady_clock::now() < end) {
        look();
        Sleep(100);
    }
    EXPECT_TRUE(saver.running());
    return seen;
}

// Frames of different sizes, and two that are black throughout, give 255, so a blank screen never
// passes for a match. Leaving out shared black keeps wide borders from thinning the mean: a
// difference of 30 in one channel of one pixel, among 10 counted, gives 30 / (3 * 10) = 1.
double mean_difference(const Frame& a, const Frame& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 255.0;
    long long sum = 0, pixels = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        const Pixel p = a.pixels()[i], q = b.pixels()[i];
        if (p == kBlack && q == kBlack) continue;
        ++pixels;
        sum += std::abs(static_cast<int>(red(p)) - static_cast<int>(red(q))) +
               std::abs(static_cast<int>(green(p)) - static_cast<int>(green(q))) +
               std::abs(static_cast<int>(blue(p)) - static_cast<int>(blue(q)));
    }
    return pixels == 0 ? 255.0 : static_cast<double>(sum) / (3.0 * static_cast<double>(pixels));
}

// Looks at the middle of each quarter: in a 400 x 200 rectangle at the origin these are (100, 50),
// (300, 50), (100, 150) and (300, 150). The rectangle must lie within the screen.
std::string quarters_seen(const Frame& screen, RECT placed) {
    std::string out;
    const LONG w = placed.right - placed.left, h = placed.bottom - placed.top;
    for (const auto& [fx, fy] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
        const Pixel p = screen.at(placed.left + w * fx / 4, placed.top + h * fy / 4);
        const bool r = red(p) > 128, g = green(p) > 128, b = blue(p) > 128;
        // White is tested first, since it would also pass as red. A point with no channel above
        // 128, such as black, gives '?'.
        out += r && g && b ? 'W' : r ? 'R' : g ? 'G' : b ? 'B' : '?';
    }
    return out;
}

}  // namespace quorvane::e2e
