#include "platform/picture_file.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>

#include "core/jpeg_decoder.h"
#include "core/picture_facts.h"
#include "core/platform_error.h"
#include "platform/com.h"
#include "platform/long_paths.h"
#include "platform/strings.h"
#include "platform/win_handles.h"

namespace quorvane::win {
namespace {

[[noreturn]] void cannot(const std::string& what) { throw PlatformError(what); }

ComPtr<IWICImagingFactory> imaging_factory() {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.put_void())))
        cannot("the imaging component is not available");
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

void prepare_with_wic(const std::vector<uint8_t>& data, PreparedPicture& out) {
    ComPtr<IWICImagingFactory> factory = imaging_factory();
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data.data()),
                                            static_cast<DWORD>(data.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())))
        cannot("not a picture the system can decode");
    UINT width = 0, height = 0;
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
        static_cast<long long>(width) * height > kMaxJpegPixels || width > 65535 || height > 65535)
        cannot("picture too large");
    // Premultiplied: a transparent part comes out black, as on the show's black ground.
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        cannot("picture format not convertible");
    Frame stored(static_cast<int>(width), static_cast<int>(height));
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height,
                                     reinterpret_cast<BYTE*>(stored.view().pixels))))
        cannot("picture data damaged");
    const FrameView view = stored.view();
    for (int y = 0; y < view.height; ++y) {
        Pixel* row = view.row(y);
        for (int x = 0; x < view.width; ++x) row[x] |= 0xFF000000u;
    }
    set_upright(std::move(stored), wic_orientation(*frame.get()),
                {static_cast<int>(width), static_cast<int>(height)}, out);
}

class WicPictureLoader : public PictureLoader {
public:
    void thread_begins() override { apartment_ = std::make_unique<ComApartment>(COINIT_MULTITHREADED); }
    void thread_ends() override { apartment_.reset(); }
    void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) override {
        load_picture_file(path, target, out);
    }

private:
    std::unique_ptr<ComApartment> apartment_;
};

}  // namespace

std::vector<uint8_t> read_picture_file(const std::string& path) {
    // Others may read, write or delete the file meanwhile; a file locked against reading
    // fails here and is skipped.
    const ClosedFile file(opened(CreateFileW(extended_path(widen(path)).c_str(), GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                                             nullptr)));
    if (!file) cannot("cannot open the file");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        size.QuadPart > kMaxPictureFileBytes)
        cannot("file empty or too large");
    std::vector<uint8_t> data(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < data.size()) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 24));
        DWORD got = 0;
        if (!ReadFile(file.get(), data.data() + done, want, &got, nullptr) || got == 0)
            cannot("cannot read the file");
        done += got;
    }
    return data;
}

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
        // A comma-separated list: ".tiff,.tif".
        size_t start = 0;
        while (start <= list.size()) {
            size_t comma = list.find(L',', start);
            if (comma == std::wstring::npos) comma = list.size();
            std::wstring one = list.substr(start, comma - start);
            one.erase(0, one.find_first_not_of(L' '));
            if (!one.empty()) extensions.add(narrow(one));
            start = comma + 1;
        }
    }
    return extensions;
}

void load_picture_file(const std::string& path, const ShowTarget& target, PreparedPicture& out) {
    const std::vector<uint8_t> data = read_picture_file(path);
    if (looks_like_jpeg(data)) prepare_jpeg(data, target, out);
    else prepare_with_wic(data, out);
}

std::unique_ptr<PictureLoader> make_picture_loader() { return std::make_unique<WicPictureLoader>(); }

}  // namespace quorvane::win
