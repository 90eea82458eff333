#include "saver/own_photo_source.h"

#include <algorithm>
#include <climits>

#include "core/show_steps.h"
#include "core/monitor_pictures.h"
#include "core/photo_selection.h"
#include "core/sqlite_picture_index.h"

#include "platform/directory_lister.h"
#include "platform/local_data.h"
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

// The index on disk, opened by the workers on first use; where the system names no folder
// for it, the facts are kept for this run only.
std::unique_ptr<PictureIndex> picture_index() {
    const std::optional<std::string> file = win::picture_index_file();
    if (!file) return nullptr;
    return std::make_unique<SqlitePictureIndex>(*file);
}
}  // namespace

UINT own_photo_news_message() {
    static const UINT message = RegisterWindowMessageW(L"QuorvaneOwnPhotoNews");
    return message;
}

OwnPhotoSource::OwnPhotoSource(const Settings& settings, RandomGenerator& generator,
                               std::function<ShowTarget()> target, HWND told)
    : target_(std::move(target)), told_(told),
      photos_(photo_selection(settings), std::make_unique<win::Win32DirectoryLister>(),
              ExtensionsOfPictures([] { return win::picture_extensions(); }),
              win::make_picture_loader(), picture_index(), order_seed(generator)),
      recall_(win::make_picture_loader(), [told, message = own_photo_news_message()] {
          PostMessageW(told, message, 0, 0);
      }) {}

void OwnPhotoSource::start() {
    // Only a message: the worker never touches the window, and once it is gone the
    // message goes nowhere.
    photos_.start(target_(), [told = told_, message = own_photo_news_message()] {
        PostMessageW(told, message, 0, 0);
    });
}

Supply OwnPhotoSource::next(const FrameRequest& request, const Compose& compose) {
    const ShowTarget target = target_();
    photos_.set_target(target);
    std::vector<PreparedPicture> set = photos_.take_set(request.deadline);
    // Nothing ready, or nothing of the folder to show for now: the built-in photograph of
    // this place, while the source goes on looking. Only a source that cannot go on ends.
    if (set.empty()) return photos_.ended() ? Supply::Never : Supply::NotNow;
    give(std::move(set), target, request, compose, std::nullopt);
    return Supply::Given;
}

Supply OwnPhotoSource::recall(uint64_t id, const FrameRequest& request, const Compose& compose) {
    const auto frame = std::find_if(given_.begin(), given_.end(), [id](const GivenFrame& f) { return f.id == id; });
    if (frame == given_.end()) return Supply::Never;  // forgotten
    const ShowTarget target = target_();
    if (std::optional<std::vector<PreparedPicture>> set = recall_.take(id)) {
        give(std::move(*set), target, request, compose, id);
        return Supply::Given;
    }
    if (recall_.failed(id)) return Supply::Never;  // its files gone meanwhile
    if (!recall_.making(id)) recall_.ask(id, recall_wish(frame->files, target));
    return Supply::NotNow;
}

void OwnPhotoSource::give(std::vector<PreparedPicture> set, const ShowTarget& target, const FrameRequest& request,
                          const Compose& compose, std::optional<uint64_t> id) {
    GivenFrame given{id.value_or(next_id_), {}};
    if (set.front().screen.width <= 0 && !set.front().other_colours.empty() && request.compose_each) {
        // One picture for monitors of different colour spaces: each monitor gets its
        // pixels as converted for its own.
        given.files.emplace_back(set.front().path, PictureSize{});
        request.compose_each(pictures_for_screens(std::make_shared<PreparedPicture>(std::move(set.front())),
                                                  screens_of(target).size()));
    } else if (set.front().screen.width <= 0 || !request.compose_each) {
        // One picture for every monitor. It goes here, and the source makes the next one.
        given.files.emplace_back(set.front().path, PictureSize{});
        compose(set.front().pixels.view(), set.front().full.width, set.front().full.height);
    } else {
        // A picture of its own for each monitor, laid on the monitors as they are now (one
        // may have come or gone since the pictures were prepared). Each goes once composed.
        std::vector<PreparedFor> prepared;
        std::vector<std::shared_ptr<PreparedPicture>> held;
        for (PreparedPicture& picture : set) {
            prepared.push_back({picture.screen, picture.full});
            held.push_back(std::make_shared<PreparedPicture>(std::move(picture)));
        }
        std::vector<MonitorPicture> pictures;
        const std::vector<size_t> chosen = pictures_for_monitors(prepared, screens_of(target));
        for (size_t monitor = 0; monitor < chosen.size(); ++monitor) {
            PreparedPicture& picture = *held[chosen[monitor]];
            given.files.emplace_back(picture.path, picture.screen);
            // A picture made for a monitor of other colours is shown here in this one's.
            std::optional<Frame> recoloured;
            if (target.colours)
                recoloured = pixels_for_other_space(picture, screen_colour(target, monitor), *target.colours);
            if (recoloured) {
                const auto copy = std::make_shared<Frame>(std::move(*recoloured));
                pictures.push_back({copy->view(), picture.full.width, picture.full.height, copy});
            } else {
                pictures.push_back({picture.pixels.view(), picture.full.width, picture.full.height, held[chosen[monitor]]});
            }
        }
        held.clear();
        request.compose_each(std::move(pictures));
    }
    last_given_ = given.id;
    // A frame given again keeps its name and its place; a new one is kept for as many
    // steps back as the show takes, and the one it has ready.
    if (id || given.files.empty()) return;
    ++next_id_;
    given_.push_back(std::move(given));
    while (given_.size() > ShowSteps::kEarlier + 2) given_.pop_front();
}

}  // namespace quorvane
