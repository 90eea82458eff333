#include "saver/own_photo_source.h"

#include <climits>

#include "platform/directory_lister.h"
#include "platform/picture_file.h"

namespace quorvane {

namespace {
// Each run has its own order: the seed comes from the run's generator, reseeded from the
// clock when the cell order was made.
uint64_t order_seed(RandomGenerator& generator) {
    const auto high = static_cast<uint64_t>(generator.random(INT32_MAX));
    const auto low = static_cast<uint64_t>(generator.random(INT32_MAX));
    return high << 31 ^ low;
}
}  // namespace

UINT own_photo_news_message() {
    static const UINT message = RegisterWindowMessageW(L"QuorvaneOwnPhotoNews");
    return message;
}

OwnPhotoSource::OwnPhotoSource(const std::string& folder, RandomGenerator& generator,
                               std::function<ShowTarget()> target, HWND told)
    : target_(std::move(target)), told_(told),
      photos_(folder, std::make_unique<win::Win32DirectoryLister>(),
              ExtensionsOfPictures([] { return win::picture_extensions(); }),
              win::make_picture_loader(), order_seed(generator)) {}

void OwnPhotoSource::start() {
    // Only a message: the worker never touches the window, and once it is gone the
    // message goes nowhere.
    photos_.start(target_(), [told = told_, message = own_photo_news_message()] {
        PostMessageW(told, message, 0, 0);
    });
}

Supply OwnPhotoSource::next(const FrameRequest& request, const Compose& compose) {
    photos_.set_target(target_());
    std::optional<PreparedPicture> picture = photos_.take(request.deadline);
    // Nothing ready, or nothing of the folder to show for now: the built-in photograph of
    // this place, while the source goes on looking. Only a source that cannot go on ends.
    if (!picture) return photos_.ended() ? Supply::Never : Supply::NotNow;
    compose(picture->pixels.view(), picture->full.width, picture->full.height);
    // The picture goes here, and the source makes the next one.
    return Supply::Given;
}

}  // namespace quorvane
