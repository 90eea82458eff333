#pragma once
// A graphic control: a picture painted by its form at its own position. It has no window
// of its own, so copies onto the form are never clipped by it; its mouse events come
// from the form.
#include <windows.h>

#include "platform/dib_surface.h"
#include "ui/component.h"
#include "ui/layout.h"

namespace quorvane::ui {

class Image : public Component {
public:
    explicit Image(std::string name) : Component(std::move(name)) {}

    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    bool visible() const { return visible_; }
    void set_bounds(int left, int top, int width, int height);
    void set_visible(bool visible) { visible_ = visible; }
    void set_auto_size(bool on) { auto_size_ = on; }
    void set_stretch(bool on) { stretch_ = on; }
    bool contains(int x, int y) const {
        return x >= bounds_.left && y >= bounds_.top && x < bounds_.left + bounds_.width &&
               y < bounds_.top + bounds_.height;
    }

    // Takes its own copy of the picture; with auto-size the control takes its size. A
    // copy the system refuses leaves the image empty: it then paints nothing.
    void assign(const win::DibSurface& picture);
    // Takes the picture itself, without a copy; otherwise as assign.
    void take(win::DibSurface&& picture);
    const win::DibSurface& picture() const { return picture_; }
    void paint(HDC dc) const;
    // Whether paint covers every pixel of the control's bounds.
    bool paints_whole_bounds() const {
        return visible_ && !picture_.empty() && bounds_.width > 0 && bounds_.height > 0;
    }
    void scale_by(int numerator, int denominator);

private:
    void fit_to_picture();

    win::DibSurface picture_;
    Layout bounds_;  // in pixels of the form
    bool visible_ = true;
    bool auto_size_ = false;
    bool stretch_ = false;
};

}  // namespace quorvane::ui
