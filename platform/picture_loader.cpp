// The loader of the user's own photographs: picture files read on the source's worker
// thread, which has COM set up for the imaging component while it runs.
#include <memory>

#include "platform/com.h"
#include "platform/picture_file.h"

namespace quorvane::win {
namespace {

class WicPictureLoader : public PictureLoader {
public:
    void thread_begins() override { apartment_ = std::make_unique<ComApartment>(COINIT_MULTITHREADED); }
    void thread_ends() override { apartment_.reset(); }
    void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) override {
        load_picture_file(path, target, out);
    }
    PictureSize measure(const std::string& path) override { return measure_picture_file(path); }

private:
    std::unique_ptr<ComApartment> apartment_;
};

}  // namespace

std::unique_ptr<PictureLoader> make_picture_loader() { return std::make_unique<WicPictureLoader>(); }

}  // namespace quorvane::win
