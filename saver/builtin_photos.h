#pragma once
// The fifteen photographs inside the program as a source of frames: the cycle's
// photograph decoded from its resource into the cycle's picture slot, or taken already
// decoded from the opening work while the show starts. On a display that does not show
// sRGB they are decoded and converted for it on a worker instead, one ahead of the show.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/converted_ahead.h"
#include "core/frame_source.h"
#include "core/photo_preparation.h"
#include "core/picture_cycle.h"
#include "platform/dib_surface.h"

namespace quorvane {

class BuiltInPhotos final : public FrameSource {
public:
    // Where a photograph may come from already decoded (the opening work, while the show
    // starts); nothing when it has not got that one.
    std::function<std::optional<Frame>(const std::string& name)> prefetched;

    Supply next(const FrameRequest& request, const Compose& compose) override;
    // The photograph given last, decoded once more.
    bool again(const Compose& compose) override;
    bool again_each(const Compose& compose, const ComposeEach& compose_each) override;
    // A photograph is named by its resource name; given again, it is decoded again.
    std::optional<uint64_t> last_given() const override;
    Supply recall(uint64_t id, const FrameRequest& request, const Compose& compose) override;

    // The photograph resource of that name decoded into its picture slot (1 to 3).
    void loadJPEG(const std::string& name, int32_t slot);
    win::DibSurface& PictureSlot(int32_t slot) { return slots_[static_cast<size_t>(slot - 1)]; }
    // Every slot's pixels go.
    void release();

    // The monitors' colour spaces (and the run's conversions) from now on: where one of
    // them does not show sRGB, the photographs are converted for them; otherwise they are
    // decoded at the tick, as always.
    void show_on(const ShowTarget& screens);

private:
    // A photograph converted for the monitors, to the composition: one monitor or one
    // colour space for all, as any picture; monitors of different colour spaces each get
    // their own pixels, where the show takes a picture for each.
    void give_converted(PreparedPicture picture, const ComposeEach& compose_each, const Compose& compose);

    // The slot's picture to the composition; its pixels go right after, rather than stay
    // for the whole run, however the composition ends.
    void compose_slot(int32_t slot, const Compose& compose);

    std::array<win::DibSurface, kSlotCount> slots_;
    std::string last_name_;  // the photograph given last, and its slot
    int32_t last_slot_ = 1;
    std::unique_ptr<ConvertedAhead> converted_;  // for displays that do not show sRGB
};

}  // namespace quorvane
