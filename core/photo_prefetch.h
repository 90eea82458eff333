#pragma once
// The photographs the show opens with, decoded on a worker thread from the program's
// first moment. Under Wine the first windows take far longer to make than a decoding,
// and on a machine with two cores the two overlap: the creation step finds its
// photographs ready and the first frame shows sooner.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/frame.h"

namespace quorvane {

class PhotoPrefetch {
public:
    // Decodes one photograph by name; throws when it cannot.
    using Decoder = std::function<Frame(const std::string& name)>;
    // Other work the first frame needs. The worker does it right after the first
    // photograph, before the second, which the show needs only later.
    using Job = std::function<void()>;
    // The least work that finds whether a photograph decodes (a reduced decoding reads
    // all of its data, and so meets the same errors); throws when it does not.
    using Checker = std::function<void(const std::string& name)>;

    // Starts decoding the named photographs on a worker, in this order, with the job
    // after the first. With a checker, each later photograph is checked before it is
    // decoded, so whether it is sound is known well before its pixels are there.
    PhotoPrefetch(std::vector<std::string> names, Decoder decode, Job after_first = {},
                  Checker check = {});
    // Waits for the decoding in hand.
    ~PhotoPrefetch();
    PhotoPrefetch(const PhotoPrefetch&) = delete;
    PhotoPrefetch& operator=(const PhotoPrefetch&) = delete;

    // The pixels of the named photograph, waiting for its decoding; nothing for a name
    // that was not prefetched, was taken already or was discarded. A decoding that
    // failed throws its error here, where the show would have decoded the photograph
    // itself, so an error box comes at the same moment as without the prefetch.
    std::optional<Frame> take(const std::string& name);
    // Waits for the named photograph's decoding: true when it was decoded and is there
    // to be taken, false when it failed, was not prefetched, was taken or discarded.
    bool ready(const std::string& name);
    // Waits until the named photograph is known to decode, by its check or by its
    // decoding, whichever ends first: true when it does, false as for ready().
    bool known_sound(const std::string& name);
    // Whatever was not taken goes (the user's own photographs were shown instead), and
    // so does what the worker has still to decode: nothing is held for the whole run.
    void discard();
    // Waits for the job given with the first photograph; at once when there was none,
    // and once discarded (a job not begun then never runs).
    void wait_for_job();

private:
    struct Decoding {
        std::string name;
        bool done = false, taken = false;
        bool checked = false, check_failed = false;
        Frame frame;
        std::exception_ptr error;
    };
    void decode_all();
    // One piece of the worker's work, done outside the lock, its outcome (the error it
    // threw, if any) recorded under it. False when the prefetch was discarded before or
    // meanwhile: the worker stops.
    template <typename Work, typename Record>
    bool step(Work work, Record record);
    bool decode_one(Decoding& decoding);
    bool check_one(Decoding& decoding);
    void run_job();
    // In short slices, each checking again: should a wake-up ever go missing, the
    // window comes a slice later instead of never.
    template <typename Done>
    void wait_until(std::unique_lock<std::mutex>& lock, Done done) {
        while (!done()) done_.wait_for(lock, std::chrono::milliseconds(20));
    }

    Decoder decode_;
    Job after_first_;
    Checker check_;
    enum class JobState { NotBegun, Running, Done } job_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Decoding> decodings_;
    bool discarded_ = false;
    std::thread worker_;  // last: it starts once everything above is made
};

// The built-in photographs the creation step shows first, in its order.
std::vector<std::string> opening_photographs();

}  // namespace quorvane
