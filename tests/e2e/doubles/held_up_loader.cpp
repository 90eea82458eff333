// The loader of the user's own photographs held up for good, as a network share that
// hangs holds it: linked into a variant of the saver in place of the real one
// (platform/picture_loader.cpp), for the tests that neither the window at the start nor
// the end of the run waits for it.
#include <windows.h>

#include <memory>

#include "platform/picture_file.h"

namespace quorvane::win {
namespace {

class HeldUpLoader : public PictureLoader {
public:
    void load(const std::string&, const ShowTarget&, PreparedPicture&) override {
        // Never comes back: the process ends around it.
        for (;;) Sleep(INFINITE);
    }
};

}  // namespace

std::unique_ptr<PictureLoader> make_picture_loader() { return std::make_unique<HeldUpLoader>(); }

}  // namespace quorvane::win
