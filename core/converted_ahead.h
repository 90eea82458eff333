#pragma once
// The built-in photographs for displays that do not show sRGB: each decoded and
// converted for the screens' colour spaces on a worker, the next one while the show still
// shows the last, so that the show's thread only takes what is ready (and waits, rather
// than works, when it is not). On sRGB displays the show decodes them itself as ever:
// there is nothing to convert. The worker holds at most the picture it makes and the one
// made for the show.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/frame.h"
#include "core/photo_preparation.h"

namespace quorvane {

class ConvertedAhead {
public:
    // Decodes one photograph by name; throws when it cannot.
    using Decoder = std::function<Frame(const std::string& name)>;

    // Pictures of sRGB are converted for the target's screens (its colour spaces and the
    // run's conversions): one picture serves every screen.
    ConvertedAhead(Decoder decode, ShowTarget target);
    // Waits for the picture in hand.
    ~ConvertedAhead();
    ConvertedAhead(const ConvertedAhead&) = delete;
    ConvertedAhead& operator=(const ConvertedAhead&) = delete;

    // Whether an sRGB picture needs converting for any screen of the target.
    static bool needed(const ShowTarget& target);

    // The screens from now on: what was made for the old ones is made again when asked for.
    void retarget(ShowTarget target);
    // Begins making the named photograph, unless it is made or being made already.
    void ask(const std::string& name);
    // Whether the named photograph is made or being made for the screens as they are.
    bool has(const std::string& name) const;
    // The named photograph for the screens, waiting for it; asked now when it was not (an
    // already decoded one is only converted). A decoding's error is thrown here.
    PreparedPicture take(const std::string& name, std::optional<Frame> decoded = std::nullopt);

private:
    struct Job {
        std::string name;
        uint64_t generation = 0;
        std::optional<Frame> decoded;
    };
    struct Made {
        std::string name;
        uint64_t generation = 0;
        PreparedPicture picture;
        std::exception_ptr error;
    };
    bool matches(const std::optional<Job>& job, const std::string& name) const;
    bool made(const std::string& name) const;  // made for the screens as they are
    bool known(const std::string& name) const;  // asked, in hand or made
    void run();
    PreparedPicture make(Job& job, const ShowTarget& target) const;

    const Decoder decode_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    ShowTarget target_;
    uint64_t generation_ = 0;  // moves on with each new target
    std::optional<Job> asked_;     // not begun yet; a later ask takes its place
    std::optional<Job> in_hand_;   // being made (its pixels are the worker's)
    std::optional<Made> made_;     // ready for the show
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once everything above is made
};

}  // namespace quorvane
