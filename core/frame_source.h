#pragma once
// Where the show's next frame comes from. A source hands the picture it has to the
// composition, which places it on the screen's frames; the show asks its sources in a
// fixed order: the user's own photographs while any of them can be shown, and otherwise
// the built-in photograph of this place in the cycle, which is always there.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/frame.h"

namespace quorvane {

// A picture for the composition: its pixels (perhaps a reduced decoding) and its true
// size, which its placement follows.
using Compose = std::function<void(const FrameView& pixels, int32_t width, int32_t height)>;

// A picture of one monitor's own: its pixels (perhaps a reduced decoding), its true size,
// and what keeps the pixels until they have been composed.
struct MonitorPicture {
    FrameView pixels;
    int32_t width = 0;
    int32_t height = 0;
    std::shared_ptr<const void> keep;
};
// Composes a picture of its own on each monitor: the primary's first, then the others'
// in their order.
using ComposeEach = std::function<void(std::vector<MonitorPicture> pictures)>;

// What the show asks for: the next frame, at this place of the built-in cycle, by then.
struct FrameRequest {
    std::string builtin_name;  // the cycle's photograph, "aa" to "ao"
    int32_t slot = 1;          // the cycle's picture slot for it
    std::chrono::steady_clock::time_point deadline;
    // Where a source that has a picture for each monitor hands them; a source that has
    // one picture for every monitor hands it to the composition as always.
    ComposeEach compose_each{};
    // The cycle's photograph after this one, which may be made ready meanwhile; none when
    // the show does not know it (a step back).
    std::string builtin_after{};
};

enum class Supply {
    Given,   // the picture went to the composition
    NotNow,  // none by the deadline; perhaps the next time
    Never,   // none now, and none will ever come: the source is done for this run
};

class FrameSource;

// A frame the show took from a source, by the name that source gave it: enough for the
// source to give it once more when the user goes back to it.
struct ShownFrame {
    const FrameSource* source = nullptr;
    uint64_t id = 0;
    friend bool operator==(const ShownFrame&, const ShownFrame&) = default;
};

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The next picture, handed to `compose` when there is one. An error the source meets
    // (a photograph that cannot be decoded) leaves it as an exception.
    virtual Supply next(const FrameRequest& request, const Compose& compose) = 0;
    // The picture it gave last, once more (for a screen of another size, a monitor that
    // came); false when it cannot give it again.
    virtual bool again(const Compose& compose) = 0;
    // The same, where the source has pixels of each monitor's own for it (monitors of
    // different colour spaces), handed to `compose_each` instead; a source that has one
    // picture for every monitor hands it to `compose` as again() does.
    virtual bool again_each(const Compose& compose, const ComposeEach& /*compose_each*/) { return again(compose); }
    // The monitors changed (one came or went, or another size): what the source prepares
    // ahead is for them from now on.
    virtual void screens_changed() {}
    // The name of the picture it gave last, for recall(); none when it cannot give it again.
    virtual std::optional<uint64_t> last_given() const { return std::nullopt; }
    // The picture of that name once more, as next() gives one: Given when it went to the
    // composition now, NotNow while it is being made ready (the source tells the show
    // when it is, as for next()), Never when the source cannot give it any more.
    virtual Supply recall(uint64_t /*id*/, const FrameRequest& /*request*/, const Compose& /*compose*/) {
        return Supply::Never;
    }
};

// The order in which the show asks its sources: the first source, while there is one,
// then the built-in photographs.
class FrameChooser {
public:
    explicit FrameChooser(FrameSource& builtin) : builtin_(builtin) {}

    // The user's own photographs, asked before the built-in ones from now on.
    void put_first(std::unique_ptr<FrameSource> source) { first_ = std::move(source); }
    bool has_first() const { return static_cast<bool>(first_); }
    // The first source goes (and with it what it holds).
    void drop_first();

    // The next frame from the first source, when it has one by the deadline; a source
    // that will never have one is dropped for good. Otherwise the built-in photograph.
    void next(const FrameRequest& request, const Compose& compose);
    // The last frame once more, from the source that gave it; false when that source
    // cannot, or has gone since.
    bool again(const Compose& compose);
    bool again(const Compose& compose, const ComposeEach& compose_each);
    // The frame given last, by its source's name for it; none when it cannot be given again.
    std::optional<ShownFrame> last_shown() const;
    // That frame once more from its source (core/frame_source.h's recall), which must still
    // be here: Never for a source that has gone since.
    Supply recall(const ShownFrame& frame, const FrameRequest& request, const Compose& compose);
    // The monitors changed: the first source, while there is one, prepares for them.
    void screens_changed() {
        if (first_) first_->screens_changed();
    }

private:
    FrameSource& builtin_;
    std::unique_ptr<FrameSource> first_;
    FrameSource* last_ = nullptr;  // the source that gave the last frame
};

}  // namespace quorvane
