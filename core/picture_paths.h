#pragma once
// The paths of the pictures found so far, shared between the thread that walks the
// folder (which appends) and the show (which reads). The paths are packed end to end in one
// block of text: a hundred thousand pictures cost a few megabytes. Beside each path, what
// the index knew of it, if anything.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/picture_index.h"

namespace quorvane {

// What is known of a picture as it is found: its facts when the index had them for the
// file as it is (or they were read from it), and where it stood in the round.
struct PictureNote {
    std::optional<PictureFacts> facts;
    bool shown_in_round = false;
    DayNumber last_shown = 0;
};

struct FoundPicture {
    std::string path;
    PictureNote note;
};

class PicturePaths {
public:
    void append(const std::vector<std::string>& paths);
    void append(const std::vector<FoundPicture>& pictures);
    // The walk has ended: no more paths will come.
    void finish();

    size_t size() const;
    bool finished() const;
    std::string at(size_t index) const;
    PictureNote note(size_t index) const;
    // Waits until at least `count` paths are known or the walk has ended, at most until
    // the deadline. Returns how many are known then.
    size_t wait_for(size_t count, std::chrono::steady_clock::time_point deadline) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string text_;            // every path, each followed by a NUL
    std::vector<size_t> starts_;  // where each path begins in text_
    std::vector<PictureNote> notes_;  // one per path
    bool finished_ = false;
};

}  // namespace quorvane
