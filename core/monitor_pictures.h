#pragma once
// A photograph of its own on each monitor: which picture of the round goes to which
// monitor at a tick, by the shapes of both.
//
// A picture's shape is taken from its upright size (after the turn its EXIF orientation
// asks for). It is close to square when its longer side is at most 10 % longer than its
// shorter side (longer / shorter <= 1.10); such a picture suits every monitor. Otherwise a
// picture wider than tall suits a monitor wider than tall, and one taller than wide a
// monitor taller than wide. A monitor exactly square takes any picture.
//
// The round's pictures are offered in the round's (random) order, and each monitor gets
// the earliest one that suits it, as many monitors as possible being suited: a picture
// that suits only a monitor already given an earlier close-to-square picture takes that
// monitor, and the close-to-square one moves to another monitor it suits. Once the round
// has no picture of a monitor's shape left, that monitor takes the earliest picture left
// of any shape.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/orientation.h"

namespace quorvane {

enum class Shape {
    Wide,    // wider than tall
    Tall,    // taller than wide
    Square,  // a picture close to square (within 10 %), a monitor exactly square
};

// The shape of a picture of this upright size.
Shape picture_shape(PictureSize upright);
// The shape of a monitor of this size.
Shape monitor_shape(PictureSize monitor);
// Whether a picture of that shape suits a monitor of that shape.
bool suits(Shape picture, Shape monitor);

// The pictures of one tick given to the monitors that still need one, as the round offers
// them. Pictures are known by their numbers in the round.
class MonitorMatch {
public:
    explicit MonitorMatch(std::vector<Shape> monitors);

    // Whether the shape of an offered picture matters (some monitor is not square): when
    // it does not, pictures may be offered as Square without reading what they are.
    bool needs_shapes() const;
    // Offers the round's next picture. Returns whether a monitor took it (perhaps by
    // handing its earlier picture on to another monitor).
    bool offer(uint32_t picture, Shape shape);
    // Offers the round's next picture without its shape (it was looked for long enough):
    // a monitor takes it only in fill_unsuited().
    void offer_unmeasured(uint32_t picture);
    // Every monitor has a picture that suits it.
    bool complete() const;
    // The round has nothing more that suits the monitors still without a picture: each
    // takes the earliest offered picture that no monitor took, whatever its shape, while
    // there are any.
    void fill_unsuited();

    size_t monitors() const { return shapes_.size(); }
    // The picture given to the monitor, if any.
    std::optional<uint32_t> picture_for(size_t monitor) const;

private:
    // Tries to give offered picture `offered` (an index into offered_) a monitor, moving
    // pictures already given along a chain of monitors they also suit.
    bool place(size_t offered, std::vector<bool>& tried);

    std::vector<Shape> shapes_;
    struct Offered {
        uint32_t picture;
        Shape shape;
    };
    std::vector<Offered> offered_;
    std::vector<std::optional<size_t>> given_;  // per monitor: an index into offered_
    std::vector<bool> placed_;                  // per offered picture
};

// A picture prepared for a tick: the monitor size it was chosen and prepared for, and
// its upright size.
struct PreparedFor {
    PictureSize monitor;
    PictureSize picture;
};

// Which of the tick's prepared pictures each monitor (listed as they are now) shows: the
// one prepared for a monitor of its size, else one whose shape suits it, else any; each
// picture on one monitor only while there are enough, and when there are not (fewer
// pictures than monitors, or a monitor that came since they were prepared), the one that
// suits it best once more. Indices into `prepared`, which must not be empty.
std::vector<size_t> pictures_for_monitors(std::span<const PreparedFor> prepared,
                                          std::span<const PictureSize> monitors);

}  // namespace quorvane
