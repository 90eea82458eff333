/*
 * Hands the show its built-in photographs by one of two routes: through the converter while one
 * exists, otherwise from frames decoded beforehand or from a picture slot filled on the spot. Each
 * route records the name and slot of the photograph, and a repeat or a recall decodes from that
 * name, since a slot is emptied as soon as its picture is composed. show_on picks the route and
 * may switch it between photographs.
 */
#include "saver/builtin_photos.h"

#include <system_error>

#include "core/jpeg_decoder.h"
#include "core/scope_exit.h"
#include "platform/resources.h"
#include "platform/system.h"

namespace quorvane {

Supply BuiltInPhotos::next(const FrameRequest& request, const Compose& compose) {
    const std::string& name = request.builtin_name;
    if (converted_) {
        // What the opening work decoded is only converted; an error it met is thrown here.
        std::optional<Frame> decoded;
        // The decoded frame is fetched only when the converter does not have this name yet.
        if (prefetched && !converted_->has(name)) decoded = prefetched(name);
        PreparedPicture picture = converted_->take(name, std::move(decoded));
        // Recorded only after take has returned, so an error thrown there leaves the previous
        // photograph as the one to repeat.
        last_name_ = name;
        last_slot_ = request.slot;
        give_converted(std::move(picture), request.compose_each, compose);
        if (!request.builtin_after.empty()) converted_->ask(request.builtin_after);
        return Supply::Given;
    }
    // A photograph that could not be decoded throws here, as the decoding itself would.
    if (std::optional<Frame> picture = prefetched ? prefetched(name) : std::nullopt) {
        // No slot was filled here; the number is kept so that a later repeat has one to decode
        // into.
        last_name_ = name;
        last_slot_ = request.slot;
        compose(picture->view(), picture->width(), picture->height());
        return Supply::Given;
    }
    loadJPEG(name, request.slot);
    compose_slot(request.slot, compose);
    return Supply::Given;
}

// The empty ComposeEach makes give_converted hand over a single picture.
bool BuiltInPhotos::again(const Compose& compose) { return again_each(compose, {}); }

bool BuiltInPhotos::again_each(const Compose& compose, const ComposeEach& compose_each) {
    if (last_name_.empty()) return false;
    if (converted_) {
        give_converted(converted_->take(last_name_), compose_each, compose);
        return true;
    }
    loadJPEG(last_name_, last_slot_);
    compose_slot(last_slot_, compose);
    return true;
}

std::optional<uint64_t> BuiltInPhotos::last_given() const {
    if (last_name_.empty()) return std::nullopt;
    uint64_t id = 0;
    // Each letter takes eight bits, the first ending up highest: "AB" gives 0x4142. Eight letters
    // fill the id; a ninth would push the first out. The unsigned cast keeps a negative char from
    // setting the higher bits.
    for (const char letter : last_name_) id = id << 8 | static_cast<unsigned char>(letter);
    return id;
}

Supply BuiltInPhotos::recall(uint64_t id, const FrameRequest& request, const Compose& compose) {
    std::string name;
    // Undoes last_given from the lowest byte up, hence the insertion at the front: 0x4142 yields
    // "B", then "AB". An id of 0 leaves the name empty.
    for (; id != 0; id >>= 8) name.insert(name.begin(), static_cast<char>(id & 0xFF));
    if (name.empty()) return Supply::Never;
    if (converted_) {
        PreparedPicture picture = converted_->take(name);
        last_name_ = name;
        last_slot_ = request.slot;
        give_converted(std::move(picture), request.compose_each, compose);
        return Supply::Given;
    }
    loadJPEG(name, request.slot);
    compose_slot(request.slot, compose);
    return Supply::Given;
}

void BuiltInPhotos::loadJPEG(const std::string& name, int32_t slot) {
    win::DibSurface& picture = PictureSlot(slot);
    // A display of 256 colours gets the photograph through the library's quantizer.
    JpegDecodeOptions options;
    options.quantize = win::display_bits_per_pixel() <= 8;
    bool decoded = false;
    const ScopeExit clear_unless_decoded([&] {
        if (!decoded) picture.clear();
    });
    decode_jpeg(win::rcdata_resource(name), [&picture](int width, int height) {
        return picture.resize(width, height) ? picture.view() : FrameView{};
    }, options);
    decoded = true;
    // On a repeat, name refers to last_name_ itself, and this assignment changes nothing.
    last_name_ = name;
    last_slot_ = slot;
}

void BuiltInPhotos::compose_slot(int32_t slot, const Compose& compose) {
    win::DibSurface& picture = PictureSlot(slot);
    const ScopeExit pixels_go([&picture] { picture.clear(); });
    compose(picture.view(), picture.width(), picture.height());
}

void BuiltInPhotos::release() {
    for (win::DibSurface& slot : slots_) slot.clear();
}

void BuiltInPhotos::show_on(const ShowTarget& screens) {
    if (!ConvertedAhead::needed(screens)) {
        converted_.reset();
        return;
    }
    if (converted_) return converted_->retarget(screens);
    try {
        converted_ = std::make_unique<ConvertedAhead>(
            [](const std::string& name) { return decode_jpeg_frame(win::rcdata_resource(name)); }, screens);
    } catch (const std::system_error&) {
        // No thread from the system: the photographs keep their numbers, decoded at the tick.
    }
}

void BuiltInPhotos::give_converted(PreparedPicture picture, const ComposeEach& compose_each,
                                   const Compose& compose) {
    if (picture.colours_of_screens.empty() || !compose_each) {
        // The size passed is the photograph's full one, which may exceed that of the pixels.
        compose(picture.pixels.view(), picture.full.width, picture.full.height);
        return;
    }
    // Counted before the move below, which may empty the vector.
    const size_t screens = picture.colours_of_screens.size();
    compose_each(pictures_for_screens(std::make_shared<PreparedPicture>(std::move(picture)), screens));
}

}  // namespace quorvane
