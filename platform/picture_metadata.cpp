#include "platform/picture_metadata.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/cloud_files.h"
#include "core/exif_metadata.h"
#include "core/metadata_values.h"
#include "core/picture_facts.h"
#include "core/png_metadata.h"
#include "core/xmp_metadata.h"
#include "platform/com.h"
#include "platform/long_paths.h"
#include "platform/strings.h"
#include "platform/win_handles.h"

namespace quorvane::win {
namespace {

// A JPEG's metadata stands before its picture data: mostly within the first 64 KB (EXIF
// with its thumbnail, then XMP); a photo manager's long XMP history or colour profiles
// may push it further, up to a few hundred.
constexpr size_t kFirstHead = 64 * 1024;
constexpr size_t kLongestHead = 1024 * 1024;
// A sidecar larger than this is no photo manager's.
constexpr long long kLongestSidecar = 4 * 1024 * 1024;

// The file opened for reading, unless it is missing or only online (opening would fetch
// it); nothing then.
ClosedFile open_local(const std::wstring& wide) {
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || only_online(attributes) ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ClosedFile{};
    return ClosedFile(opened(CreateFileW(wide.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_NO_RECALL,
                                         nullptr)));
}

// Appends up to `size` more bytes of the file to `bytes` (fewer at its end).
void read_more(HANDLE file, std::vector<uint8_t>& bytes, size_t size) {
    const size_t start = bytes.size();
    bytes.resize(start + size);
    size_t done = 0;
    while (done < size) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<size_t>(size - done, 1 << 20));
        if (!ReadFile(file, bytes.data() + start + done, want, &got, nullptr) || got == 0) break;
        done += got;
    }
    bytes.resize(start + done);
}

// What a PROPVARIANT from the query reader holds, as a whole number or as text.
std::optional<long long> number_of(const PROPVARIANT& value) {
    switch (value.vt) {
        case VT_UI1: return value.bVal;
        case VT_I2: return value.iVal;
        case VT_UI2: return value.uiVal;
        case VT_I4: return value.lVal;
        case VT_UI4: return value.ulVal;
        case VT_INT: return value.intVal;
        case VT_UINT: return value.uintVal;
        default: break;
    }
    std::string text;
    if (value.vt == VT_LPSTR && value.pszVal) text = value.pszVal;
    else if (value.vt == VT_LPWSTR && value.pwszVal) text = narrow(value.pwszVal);
    else return std::nullopt;
    long long number = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || stop == text.data()) return std::nullopt;
    return number;
}

std::optional<CalendarDate> date_of(const PROPVARIANT& value) {
    if (value.vt == VT_LPSTR && value.pszVal) return date_from_timestamp(value.pszVal);
    if (value.vt == VT_LPWSTR && value.pwszVal) return date_from_timestamp(narrow(value.pwszVal));
    if (value.vt == VT_FILETIME) {
        // The system keeps the time taken in UTC, made from the camera's local clock by
        // the local time zone: turned back, it gives the camera's day.
        FILETIME local{};
        SYSTEMTIME day{};
        if (FileTimeToLocalFileTime(&value.filetime, &local) && FileTimeToSystemTime(&local, &day) &&
            day.wYear > 1601)
            return CalendarDate{day.wYear, day.wMonth, day.wDay};
    }
    return std::nullopt;
}

// The first of the named values the reader has that `convert` makes something of.
template <typename Convert>
auto first_of(IWICMetadataQueryReader& reader, std::initializer_list<const wchar_t*> names, Convert convert)
    -> decltype(convert(PROPVARIANT{})) {
    for (const wchar_t* name : names) {
        PROPVARIANT value;
        PropVariantInit(&value);
        decltype(convert(PROPVARIANT{})) found;
        if (SUCCEEDED(reader.GetMetadataByName(name, &value))) found = convert(value);
        PropVariantClear(&value);
        if (found) return found;
    }
    return {};
}

// Any format the imaging component decodes: the XMP rating first, then EXIF's, then the
// system's own property (a percentage); the day from EXIF, then XMP, then the system's.
PictureMetadata read_with_wic(const std::wstring& wide) {
    const ComApartment apartment(COINIT_MULTITHREADED);
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICMetadataQueryReader> reader;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.put_void())) ||
        FAILED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetMetadataQueryReader(reader.put())))
        return {};
    const auto stars = [](const PROPVARIANT& v) {
        const auto n = number_of(v);
        return n ? stars_from_count(*n) : std::nullopt;
    };
    const auto percent = [](const PROPVARIANT& v) {
        const auto n = number_of(v);
        return n ? stars_from_percent(*n) : std::nullopt;
    };
    PictureMetadata found;
    found.rating = first_of(*reader.get(), {L"/xmp/xmp:Rating", L"/ifd/xmp/xmp:Rating"}, stars);
    if (!found.rating)
        found.rating = first_of(*reader.get(), {L"/xmp/MicrosoftPhoto:Rating", L"/ifd/xmp/MicrosoftPhoto:Rating"},
                                percent);
    if (!found.rating) found.rating = first_of(*reader.get(), {L"/ifd/{ushort=18246}"}, stars);
    if (!found.rating)
        found.rating = first_of(*reader.get(), {L"/ifd/{ushort=18249}", L"System.Rating"}, percent);
    found.taken = first_of(*reader.get(),
                           {L"/ifd/exif/{ushort=36867}", L"/ifd/exif/{ushort=36868}", L"/xmp/exif:DateTimeOriginal",
                            L"/xmp/photoshop:DateCreated", L"/ifd/xmp/exif:DateTimeOriginal",
                            L"/ifd/xmp/photoshop:DateCreated", L"System.Photo.DateTaken"},
                           date_of);
    return found;
}

// The file's own metadata: a JPEG's, a TIFF's and a PNG's by our readers from the head of
// the file; any other format, and a TIFF or PNG whose records lie beyond the head, through
// the imaging component.
PictureMetadata read_own(const std::wstring& wide) {
    std::vector<uint8_t> head;
    {
        const ClosedFile file = open_local(wide);
        if (!file) return {};
        read_more(file.get(), head, kFirstHead);
        const bool jpeg = looks_like_jpeg(head);
        if (!jpeg && !looks_like_tiff(head) && !looks_like_png(head)) return read_with_wic(wide);
        if (jpeg) {
            JpegFacts facts = read_jpeg_facts(head);
            if (!facts.headers_complete && head.size() == kFirstHead) {
                read_more(file.get(), head, kLongestHead - kFirstHead);
                facts = read_jpeg_facts(head);
            }
            return facts.metadata;
        }
        if (head.size() == kFirstHead) read_more(file.get(), head, kLongestHead - kFirstHead);
    }
    const PictureMetadata ours = looks_like_png(head) ? read_png_metadata(head) : read_tiff_file_metadata(head);
    if (ours.rating && ours.taken) return ours;
    // What our readers did not find, perhaps beyond the head, the imaging component may.
    const PictureMetadata wic = read_with_wic(wide);
    return {ours.rating ? ours.rating : wic.rating, ours.taken ? ours.taken : wic.taken};
}

// The first sidecar there is, read as an XMP packet.
PictureMetadata read_sidecar(const std::string& path) {
    for (const std::string& sidecar : xmp_sidecar_paths(path)) {
        const ClosedFile file = open_local(extended_path(widen(sidecar)));
        if (!file) continue;
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kLongestSidecar) return {};
        std::vector<uint8_t> text;
        read_more(file.get(), text, static_cast<size_t>(size.QuadPart));
        return read_xmp_metadata({reinterpret_cast<const char*>(text.data()), text.size()});
    }
    return {};
}

}  // namespace

PictureMetadata read_picture_metadata(const std::string& path) {
    try {
        const PictureMetadata own = read_own(extended_path(widen(path)));
        return combine_metadata(own, {}, read_sidecar(path));
    } catch (const std::exception&) {
        return {};  // out of memory for a head or a sidecar: as if none were there
    }
}

}  // namespace quorvane::win
