// The loader of the user's own photographs: picture files read on the source's workers,
// each of which has COM set up for the imaging component while it runs (the preparer from
// its beginning to its end, the walkers, which read the facts of new pictures, from their
// first picture on).
#include <memory>

#include "platform/com.h"
#include "platform/picture_file.h"
#include "platform/picture_metadata.h"

namespace quorvane::win {
namespace {

// COM for this thread until it ends.
void com_on_this_thread() { thread_local const ComApartment apartment(COINIT_MULTITHREADED); }

class WicPictureLoader : public PictureLoader {
public:
    void thread_begins() override { com_on_this_thread(); }
    void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) override {
        com_on_this_thread();
        load_picture_file(path, target, out);
    }
    PictureSize measure(const std::string& path) override {
        com_on_this_thread();
        return measure_picture_file(path);
    }
    PictureFacts facts(const std::string& path) override {
        com_on_this_thread();
        return PictureFacts{measure_picture_file(path), read_picture_metadata(path)};
    }
};

}  // namespace

std::unique_ptr<PictureLoader> make_picture_loader() { return std::make_unique<WicPictureLoader>(); }

}  // namespace quorvane::win
