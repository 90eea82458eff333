/*
 * Hands each request to the first source or the built-in one and keeps in last_, a non-owning
 * pointer, which of them gave a picture, so that repeating and naming go back to that source.
 */
#include "core/frame_source.h"

namespace quorvane {

// last_ is cleared before the reset destroys the source it may point to.
void FrameChooser::drop_first() {
    if (last_ == first_.get()) last_ = nullptr;
    first_.reset();
}

void FrameChooser::next(const FrameRequest& request, const Compose& compose) {
    if (first_) {
        const Supply supply = first_->next(request, compose);
        if (supply == Supply::Given) {
            last_ = first_.get();
            return;
        }
        // After NotNow the source stays for the next request, and the built-in photograph fills in
        // for this one.
        if (supply == Supply::Never) drop_first();
    }
    // Should the built-in photograph fail, what was given last stays the last.
    if (builtin_.next(request, compose) == Supply::Given) last_ = &builtin_;
}

bool FrameChooser::again(const Compose& compose) { return last_ && last_->again(compose); }

bool FrameChooser::again(const Compose& compose, const ComposeEach& compose_each) {
    return last_ && last_->again_each(compose, compose_each);
}

std::optional<ShownFrame> FrameChooser::last_shown() const {
    if (!last_) return std::nullopt;
    const std::optional<uint64_t> id = last_->last_given();
    if (!id) return std::nullopt;
    return ShownFrame{last_, *id};
}

Supply FrameChooser::recall(const ShownFrame& frame, const FrameRequest& request, const Compose& compose) {
    // The frame's pointer is only compared, not followed, as its source may have been destroyed.
    FrameSource* source = frame.source == &builtin_ ? &builtin_
                          : first_ && frame.source == first_.get() ? first_.get()
                                                                   : nullptr;
    if (!source) return Supply::Never;
    const Supply supply = source->recall(frame.id, request, compose);
    if (supply == Supply::Given) last_ = source;
    return supply;
}

}  // namespace quorvane
