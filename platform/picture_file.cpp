#include "platform/picture_file.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/cloud_files.h"
#include "core/colour_conversion.h"
#include "core/extension_list.h"
#include "core/jpeg_decoder.h"
#include "core/picture_facts.h"
#include "core/picture_failure.h"
#include "core/platform_error.h"
#include "platform/com.h"
#include "platform/long_paths.h"
#include "platform/strings.h"
#include "platform/win_handles.h"

namespace quorvane::win {
namespace {

// A file that cannot be shown, and why: what the system said, or what the HRESULT of a
// component carries (an error of the system's, or the codec's own refusal).
[[noreturn]] void cannot(PictureFailure failure, const std::string& what) {
    throw PictureUnreadable(failure, what);
}
[[noreturn]] void cannot_read(const std::string& what) {
    cannot(failure_of_system_error(GetLastError()), what);
}
[[noreturn]] void cannot_decode(const std::string& what) { cannot(PictureFailure::Undecodable, what); }
[[noreturn]] void failed(HRESULT result, const std::string& what) {
    cannot(HRESULT_FACILITY(result) == FACILITY_WIN32 ? failure_of_system_error(HRESULT_CODE(result))
                                                      : PictureFailure::Undecodable,
           what);
}

// The codec's own reduced decoding (JPEG's 1/2, 1/4, 1/8 and the like), which not every
// toolchain's headers declare.
MIDL_INTERFACE("3B16811B-6A43-4ec9-B713-3D5A0C13B940")
IWICBitmapSourceTransform : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height,
                                                 WICPixelFormatGUID* format,
                                                 WICBitmapTransformOptions transform, UINT stride,
                                                 UINT size, BYTE* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform,
                                                           BOOL* supported) = 0;
};
constexpr IID kIidSourceTransform = {0x3B16811B, 0x6A43, 0x4ec9,
                                     {0xB7, 0x13, 0x3D, 0x5A, 0x0C, 0x13, 0xB9, 0x40}};

// How much of a file is read first: enough for its kind and a JPEG's EXIF orientation,
// which come before the picture's data.
constexpr size_t kHeadBytes = 256 * 1024;

// Reads up to `size` bytes (fewer at the file's end).
std::vector<uint8_t> read_head(HANDLE file, size_t size) {
    std::vector<uint8_t> head(size);
    size_t done = 0;
    while (done < size) {
        DWORD got = 0;
        if (!ReadFile(file, head.data() + done, static_cast<DWORD>(size - done), &got, nullptr))
            cannot_read("cannot read the file");
        if (got == 0) break;
        done += got;
    }
    head.resize(done);
    return head;
}

// The file's bytes from its beginning, for the JPEG decoder: what was read for the first
// look, then the rest as the decoder asks for it. Nothing more is held.
class FileInput : public JpegInput {
public:
    FileInput(HANDLE file, const std::vector<uint8_t>& head) : file_(file), head_(head) {}
    size_t read(uint8_t* buffer, size_t capacity) override {
        if (at_ < head_.size()) {
            const size_t n = std::min(capacity, head_.size() - at_);
            std::copy_n(head_.data() + at_, n, buffer);
            at_ += n;
            return n;
        }
        DWORD got = 0;
        if (!ReadFile(file_, buffer, static_cast<DWORD>(std::min<size_t>(capacity, 1u << 24)), &got,
                      nullptr))
            cannot_read("cannot read the file");
        return got;
    }

private:
    HANDLE file_;
    const std::vector<uint8_t>& head_;
    size_t at_ = 0;
};

ComPtr<IWICImagingFactory> imaging_factory() {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.put_void())))
        cannot(PictureFailure::ReadError, "the imaging component is not available");
    return factory;
}

// The orientation the imaging component reports for a frame, by the names its metadata
// readers know: the photo property first, then the EXIF tag of TIFF and of JPEG.
int wic_orientation(IWICBitmapFrameDecode& frame) {
    ComPtr<IWICMetadataQueryReader> reader;
    if (FAILED(frame.GetMetadataQueryReader(reader.put()))) return kUpright;
    for (const wchar_t* name : {L"System.Photo.Orientation", L"/ifd/{ushort=274}",
                                L"/app1/ifd/{ushort=274}"}) {
        PROPVARIANT value;
        PropVariantInit(&value);
        int orientation = 0;
        if (SUCCEEDED(reader->GetMetadataByName(name, &value))) {
            if (value.vt == VT_UI2) orientation = value.uiVal;
            else if (value.vt == VT_UI4) orientation = static_cast<int>(value.ulVal);
        }
        PropVariantClear(&value);
        if (orientation >= 1 && orientation <= 8) return orientation;
    }
    return kUpright;
}

// A number the frame's metadata holds under this name, or none.
std::optional<uint32_t> metadata_number(IWICMetadataQueryReader& reader, const wchar_t* name) {
    PROPVARIANT value;
    PropVariantInit(&value);
    std::optional<uint32_t> number;
    if (SUCCEEDED(reader.GetMetadataByName(name, &value))) {
        if (value.vt == VT_UI1) number = value.bVal;
        else if (value.vt == VT_UI2) number = value.uiVal;
        else if (value.vt == VT_UI4) number = value.ulVal;
    }
    PropVariantClear(&value);
    return number;
}

// What the imaging component reports of a frame's colours: its colour contexts (an
// embedded profile, or an EXIF colour space), and for PNG its sRGB, gAMA and cHRM chunks,
// which the metadata reader gives in hundred-thousandths.
ReportedColour wic_colour(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame) {
    ReportedColour reported;
    UINT count = 0;
    if (SUCCEEDED(frame.GetColorContexts(0, nullptr, &count)) && count > 0 && count <= 16) {
        std::vector<ComPtr<IWICColorContext>> contexts(count);
        std::vector<IWICColorContext*> raw;
        for (ComPtr<IWICColorContext>& context : contexts) {
            if (FAILED(factory.CreateColorContext(context.put()))) return reported;
            raw.push_back(context.get());
        }
        UINT actual = 0;
        if (SUCCEEDED(frame.GetColorContexts(count, raw.data(), &actual))) {
            for (UINT i = 0; i < std::min(actual, count); ++i) {
                WICColorContextType type{};
                if (FAILED(raw[i]->GetType(&type))) continue;
                if (type == WICColorContextProfile && reported.profile.empty()) {
                    UINT size = 0;
                    if (FAILED(raw[i]->GetProfileBytes(0, nullptr, &size)) || size == 0 || size > (64u << 20)) continue;
                    std::vector<uint8_t> bytes(size);
                    if (SUCCEEDED(raw[i]->GetProfileBytes(size, bytes.data(), &size))) {
                        bytes.resize(size);
                        reported.profile = std::move(bytes);
                    }
                } else if (type == WICColorContextExifColorSpace) {
                    UINT space = 0;
                    if (FAILED(raw[i]->GetExifColorSpace(&space))) continue;
                    // 1 sRGB, 2 Adobe RGB; 0xFFFF says nothing.
                    reported.srgb = reported.srgb || space == 1;
                    reported.adobe_rgb = reported.adobe_rgb || space == 2;
                }
            }
        }
    }
    ComPtr<IWICMetadataQueryReader> reader;
    if (FAILED(frame.GetMetadataQueryReader(reader.put()))) return reported;
    if (metadata_number(*reader.get(), L"/sRGB/RenderingIntent")) reported.srgb = true;
    if (const auto gamma = metadata_number(*reader.get(), L"/gAMA/ImageGamma"))
        reported.file_gamma = *gamma / 100000.0;
    const wchar_t* const chrm[8] = {L"/cHRM/WhitePointX", L"/cHRM/WhitePointY", L"/cHRM/RedX", L"/cHRM/RedY",
                                    L"/cHRM/GreenX", L"/cHRM/GreenY", L"/cHRM/BlueX", L"/cHRM/BlueY"};
    double values[8];
    bool all = true;
    for (int i = 0; i < 8 && all; ++i) {
        const auto v = metadata_number(*reader.get(), chrm[i]);
        all = v.has_value();
        values[i] = all ? *v / 100000.0 : 0.0;
    }
    if (all)
        reported.chromaticities =
            Chromaticities{values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]};
    return reported;
}

// The frame decoded by its codec at a reduced size that still covers `shown`, where the
// codec can: a bitmap of the imaging component's that holds it; nothing where it cannot.
ComPtr<IWICBitmapSource> reduced_by_codec(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame,
                                          UINT width, UINT height, PictureSize shown) {
    ComPtr<IWICBitmapSourceTransform> transform;
    if (shown.width <= 0 || shown.height <= 0 ||
        (static_cast<UINT>(shown.width) >= width && static_cast<UINT>(shown.height) >= height) ||
        FAILED(frame.QueryInterface(kIidSourceTransform, transform.put_void())))
        return {};
    UINT w = static_cast<UINT>(shown.width), h = static_cast<UINT>(shown.height);
    if (FAILED(transform->GetClosestSize(&w, &h)) || w < static_cast<UINT>(shown.width) ||
        h < static_cast<UINT>(shown.height) || w >= width || h >= height ||
        static_cast<long long>(w) * h > kMaxJpegPixels)
        return {};
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    ComPtr<IWICBitmap> bitmap;
    if (FAILED(transform->GetClosestPixelFormat(&format)) ||
        FAILED(factory.CreateBitmap(w, h, format, WICBitmapCacheOnLoad, bitmap.put())))
        return {};
    {
        ComPtr<IWICBitmapLock> lock;
        const WICRect all{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
        UINT stride = 0, size = 0;
        BYTE* pixels = nullptr;
        if (FAILED(bitmap->Lock(&all, WICBitmapLockWrite, lock.put())) ||
            FAILED(lock->GetStride(&stride)) || FAILED(lock->GetDataPointer(&size, &pixels)) ||
            FAILED(transform->CopyPixels(nullptr, w, h, &format, WICBitmapTransformRotate0, stride,
                                         size, pixels)))
            return {};
    }
    ComPtr<IWICBitmapSource> source;
    if (FAILED(bitmap->QueryInterface(IID_IWICBitmapSource, source.put_void()))) return {};
    return source;
}

// The first frame of a file the imaging component decodes, its stored size and its
// orientation.
struct WicFrame {
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0, height = 0;
    int orientation = kUpright;
};

WicFrame open_with_wic(IWICImagingFactory& factory, const std::wstring& path) {
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    WicFrame opened;
    HRESULT result = factory.CreateStream(stream.put());
    if (SUCCEEDED(result)) result = stream->InitializeFromFilename(path.c_str(), GENERIC_READ);
    if (FAILED(result)) failed(result, "cannot open the file");
    result = factory.CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                             decoder.put());
    if (SUCCEEDED(result)) result = decoder->GetFrame(0, opened.frame.put());
    if (FAILED(result)) failed(result, "not a picture the system can decode");
    if (FAILED(opened.frame->GetSize(&opened.width, &opened.height)) || opened.width == 0 ||
        opened.height == 0 || opened.width > 65535 || opened.height > 65535)
        cannot_decode("picture too large");
    opened.orientation = wic_orientation(*opened.frame.get());
    return opened;
}

// A picture in any format the imaging component decodes: at the codec's own reduction
// where it has one, then converted to our pixels a band of rows at a time, each band
// shrunk into the shown size as it comes, so that the picture is never whole in our memory.
void prepare_with_wic(const std::wstring& path, const ShowTarget& target, PreparedPicture& out) {
    ComPtr<IWICImagingFactory> factory = imaging_factory();
    const WicFrame opened = open_with_wic(*factory.get(), path);
    const ComPtr<IWICBitmapFrameDecode>& frame = opened.frame;
    const UINT width = opened.width, height = opened.height;
    const int orientation = opened.orientation;
    HRESULT result = S_OK;
    const PictureSize stored{static_cast<int>(width), static_cast<int>(height)};
    const PictureSize shown =
        upright_size(shown_size(upright_size(stored, orientation), target), orientation);

    ComPtr<IWICBitmapSource> source = reduced_by_codec(*factory.get(), *frame.get(), width, height, shown);
    UINT source_width = width, source_height = height;
    if (source) {
        if (FAILED(source->GetSize(&source_width, &source_height))) cannot_decode("picture data damaged");
    } else if (FAILED(frame->QueryInterface(IID_IWICBitmapSource, source.put_void()))) {
        cannot_decode("not a picture the system can decode");
    }
    // Premultiplied: a transparent part comes out black, as on the show's black ground.
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(source.get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        cannot_decode("picture format not convertible");

    ShownSizeSink sink(static_cast<int>(source_width), static_cast<int>(source_height), shown);
    const FrameView rows = sink.destination();
    if (static_cast<long long>(rows.width) * rows.height > kMaxJpegPixels) cannot_decode("picture too large");
    const auto stride = static_cast<UINT>(rows.stride * sizeof(Pixel));
    const auto band = static_cast<UINT>(rows.height);
    for (UINT first = 0; first < source_height;) {
        const UINT at = first % band;
        const UINT count = std::min(source_height - first, band - at);
        const WICRect rect{0, static_cast<INT>(first), static_cast<INT>(source_width),
                           static_cast<INT>(count)};
        result = converter->CopyPixels(&rect, stride, stride * count,
                                       reinterpret_cast<BYTE*>(rows.row(static_cast<int>(at))));
        if (FAILED(result)) failed(result, "picture data damaged");
        for (UINT y = at; y < at + count; ++y) {
            Pixel* row = rows.row(static_cast<int>(y));
            for (int x = 0; x < rows.width; ++x) row[x] |= 0xFF000000u;
        }
        sink.rows_done(static_cast<int>(first), static_cast<int>(count));
        first += count;
    }
    set_upright(sink.take(), orientation, stored, out);
    convert_for_screens(reported_colour_space(wic_colour(*factory.get(), *frame.get())), target, out);
}

// Opens a picture file for reading, never one that is only online; raises when it cannot.
ClosedFile open_picture(const std::wstring& wide) {
    // A file that has become a placeholder since the walk saw it (its space freed by the
    // sync client) is not opened: that would download it. Nor would the open fetch it.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && only_online(attributes))
        cannot(PictureFailure::OnlyOnline, "the file is only online");
    // Others may read, write or delete the file meanwhile; a file locked against reading
    // fails here.
    ClosedFile file(opened(CreateFileW(wide.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_NO_RECALL,
                                       nullptr)));
    if (!file) cannot_read("cannot open the file");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxPictureFileBytes)
        cannot_decode("file empty or too large");
    return file;
}

}  // namespace

PictureExtensions picture_extensions() {
    PictureExtensions extensions = jpeg_extensions();
    const ComApartment apartment(COINIT_APARTMENTTHREADED);
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IEnumUnknown> components;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.put_void())) ||
        FAILED(factory->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault,
                                                  components.put())))
        return extensions;
    for (;;) {
        ComPtr<IUnknown> component;
        ULONG fetched = 0;
        if (components->Next(1, component.put(), &fetched) != S_OK || fetched == 0) break;
        ComPtr<IWICBitmapDecoderInfo> info;
        if (FAILED(component->QueryInterface(IID_IWICBitmapDecoderInfo, info.put_void()))) continue;
        UINT length = 0;
        if (FAILED(info->GetFileExtensions(0, nullptr, &length)) || length == 0) continue;
        std::wstring list(length, L'\0');
        if (FAILED(info->GetFileExtensions(length, list.data(), &length))) continue;
        list.resize(wcsnlen(list.c_str(), list.size()));
        for (const std::string& one : split_extension_list(narrow(list))) extensions.add(one);
    }
    return extensions;
}

PictureSize measure_picture_file(const std::string& path) {
    const std::wstring wide = extended_path(widen(path));
    {
        const ClosedFile file = open_picture(wide);
        // A JPEG's size and orientation stand before its picture data, mostly within the
        // first few kilobytes (after an EXIF thumbnail, within the first 64).
        std::vector<uint8_t> head = read_head(file.get(), 64 * 1024);
        if (looks_like_jpeg(head)) {
            JpegFacts facts = read_jpeg_facts(head);
            if (facts.width <= 0 && head.size() == 64 * 1024) {
                const std::vector<uint8_t> more = read_head(file.get(), kHeadBytes - head.size());
                head.insert(head.end(), more.begin(), more.end());
                facts = read_jpeg_facts(head);
            }
            if (facts.width > 0 && facts.height > 0)
                return upright_size({facts.width, facts.height}, facts.orientation);
        }
    }
    ComPtr<IWICImagingFactory> factory = imaging_factory();
    const WicFrame opened = open_with_wic(*factory.get(), wide);
    return upright_size({static_cast<int>(opened.width), static_cast<int>(opened.height)}, opened.orientation);
}

void load_picture_file(const std::string& path, const ShowTarget& target, PreparedPicture& out) {
    const std::wstring wide = extended_path(widen(path));
    {
        const ClosedFile file = open_picture(wide);
        const std::vector<uint8_t> head = read_head(file.get(), kHeadBytes);
        if (looks_like_jpeg(head)) {
            // Our own decoder; a JPEG it refuses for its kind (CMYK, 12 bits, lossless)
            // gets the imaging component's, which may read it.
            FileInput input(file.get(), head);
            try {
                const JpegFacts facts = read_jpeg_facts(head);
                prepare_jpeg(input, facts.orientation, target, out, facts.exif_colour);
                return;
            } catch (const JpegError& error) {
                if (!error.unsupported_kind()) throw;
            }
        }
    }
    prepare_with_wic(wide, target, out);
}

}  // namespace quorvane::win
