/*
 * Keeps a GDI bitmap and a view of its pixels in step, so drawing through the DC and writing
 * through the view reach the same memory. Sizing, clearing, move assignment and destruction all go
 * through one deletion step first. The DC is made on the first resize and reused after that.
 */
#include "platform/dib_surface.h"

#include <cstring>
#include <utility>

namespace quorvane::win {

DibSurface::DibSurface(DibSurface&& other) noexcept
    : dc_(std::move(other.dc_)),
      bitmap_(std::move(other.bitmap_)),
      original_(std::exchange(other.original_, nullptr)),
      view_(std::exchange(other.view_, FrameView{})) {}

DibSurface& DibSurface::operator=(DibSurface&& other) noexcept {
    if (this != &other) {
        // Must come before the DC is replaced, since the old bitmap is still selected into the old
        // DC.
        delete_bitmap();
        dc_ = std::move(other.dc_);
        bitmap_ = std::move(other.bitmap_);
        original_ = std::exchange(other.original_, nullptr);
        view_ = std::exchange(other.view_, FrameView{});
    }
    return *this;
}

DibSurface::~DibSurface() { delete_bitmap(); }

void DibSurface::delete_bitmap() {
    // GDI won't delete a bitmap while it is selected into a DC.
    if (dc_ && original_) SelectObject(dc_.get(), original_);
    bitmap_.reset();
    view_ = {};
}

void DibSurface::clear() { delete_bitmap(); }

bool DibSurface::resize(int width, int height) {
    if (width == view_.width && height == view_.height && !empty()) return true;
    delete_bitmap();
    if (!dc_) {
        dc_.reset(CreateCompatibleDC(nullptr));
        if (!dc_) return false;
        original_ = GetCurrentObject(dc_.get(), OBJ_BITMAP);
    }
    // A zero or negative size succeeds with an empty surface.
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
    // One block copy suffices because resize sets the stride equal to the width.
    if (!other.empty())
        std::memcpy(view_.pixels, other.view_.pixels,
                    static_cast<size_t>(view_.width) * static_cast<size_t>(view_.height) *
                        sizeof(Pixel));
    return true;
}

}  // namespace quorvane::win
