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
    void paint(HDC dc) const;
    void scale_by(int numerator, int denominator);

private:
    win::DibSurface picture_;
    Layout bounds_;  // in pixels of the form
    bool visible_ = true;
    bool auto_size_ = false;
    bool stretch_ = false;
};

}  // namespace quorvane::ui
