#include "platform/dib_surface.h"

#include <cstring>

namespace quorvane::win {

DibSurface::~DibSurface() {
    if (dc_ && original_) SelectObject(dc_.get(), original_);
}

bool DibSurface::resize(int width, int height) {
    if (width == view_.width && height == view_.height && !empty()) return true;
    if (dc_ && original_) SelectObject(dc_.get(), original_);
    bitmap_.reset();
    view_ = {};
    if (!dc_) {
        dc_.reset(CreateCompatibleDC(nullptr));
        if (!dc_) return false;
        original_ = GetCurrentObject(dc_.get(), OBJ_BITMAP);
    }
    if (width <= 0 || height <= 0) return true;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits) {
        bitmap_.reset();
        return false;
    }
    SelectObject(dc_.get(), bitmap_.get());
    view_ = {static_cast<Pixel*>(bits), width, height, width};
    fill(view_, kBlack);
    return true;
}

bool DibSurface::assign(const DibSurface& other) {
    if (!resize(other.width(), other.height())) return false;
    if (!other.empty())
        std::memcpy(view_.pixels, other.view_.pixels,
                    static_cast<size_t>(view_.width) * static_cast<size_t>(view_.height) *
                        sizeof(Pixel));
    return true;
}

}  // namespace quorvane::win
