#include "ui/image.h"

namespace quorvane::ui {

void Image::set_bounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

bool Image::assign(const win::DibSurface& picture) {
    if (!picture_.assign(picture)) return false;
    if (auto_size_) {
        width_ = picture_.width();
        height_ = picture_.height();
    }
    return true;
}

void Image::paint(HDC dc) const {
    if (picture_.empty() || width_ <= 0 || height_ <= 0) return;
    if (stretch_ && (width_ != picture_.width() || height_ != picture_.height())) {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, left_, top_, width_, height_, picture_.dc(), 0, 0, picture_.width(),
                   picture_.height(), SRCCOPY);
    } else {
        BitBlt(dc, left_, top_, width_, height_, picture_.dc(), 0, 0, SRCCOPY);
    }
}

void Image::scale_by(int numerator, int denominator) {
    auto_size_ = false;  // a scaled image keeps the size it is given
    left_ = MulDiv(left_, numerator, denominator);
    top_ = MulDiv(top_, numerator, denominator);
    width_ = MulDiv(width_, numerator, denominator);
    height_ = MulDiv(height_, numerator, denominator);
}

}  // namespace quorvane::ui
