/*
 * Holds a picture and the rectangle it is drawn in, and copies one into the other when the form
 * paints. With auto-size on, each new picture resets the rectangle's width and height but leaves
 * its corner.
 */
#include "ui/image.h"

namespace quorvane::ui {

void Image::set_bounds(int left, int top, int width, int height) {
    bounds_ = {left, top, width, height};
}

void Image::assign(const win::DibSurface& picture) {
    // A refused copy returns before the fit, so the bounds keep their former size.
    if (!picture_.assign(picture)) return;
    fit_to_picture();
}

void Image::take(win::DibSurface&& picture) {
    picture_ = std::move(picture);
    fit_to_picture();
}

void Image::fit_to_picture() {
    if (auto_size_) {
        bounds_.width = picture_.width();
        bounds_.height = picture_.height();
    }
}

void Image::paint(HDC dc) const {
    const Layout& b = bounds_;
    if (!paints_whole_bounds()) return;
    if (stretch_ && (b.width != picture_.width() || b.height != picture_.height())) {
        // Halftone blends source pixels, which keeps a shrunk photograph smooth.
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, b.left, b.top, b.width, b.height, picture_.dc(), 0, 0, picture_.width(),
                   picture_.height(), SRCCOPY);
    } else {
        BitBlt(dc, b.left, b.top, b.width, b.height, picture_.dc(), 0, 0, SRCCOPY);
    }
}

void Image::scale_by(int numerator, int denominator) {
    auto_size_ = false;  // a scaled image keeps the size it is given
    bounds_ = bounds_.scaled_by(numerator, denominator);
}

}  // namespace quorvane::ui
