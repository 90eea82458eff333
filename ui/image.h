#pragma once
// A graphic control: a picture painted by its form at its own position. It has no window
// of its own, so copies onto the form are never clipped by it; its mouse events come
// from the form.
#include <windows.h>

#include "platform/dib_surface.h"
#include "ui/component.h"

namespace quorvane::ui {

class Image : public Component {
public:
    explicit Image(std::string name) : Component(std::move(name)) {}

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool visible() const { return visible_; }
    void set_bounds(int left, int top, int width, int height);
    void set_visible(bool visible) { visible_ = visible; }
    void set_auto_size(bool on) { auto_size_ = on; }
    void set_stretch(bool on) { stretch_ = on; }
    bool contains(int x, int y) const {
        return x >= left_ && y >= top_ && x < left_ + width_ && y < top_ + height_;
    }

    // Takes its own copy of the picture; with auto-size the control takes its size.
    bool assign(const win::DibSurface& picture);
    void paint(HDC dc) const;
    void scale_by(int numerator, int denominator);

private:
    win::DibSurface picture_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool auto_size_ = false;
    bool stretch_ = false;
};

}  // namespace quorvane::ui
