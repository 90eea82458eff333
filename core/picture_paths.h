#pragma once
// The paths of the pictures found so far, shared between the thread that walks the
// folder (which appends) and the show (which reads). Paths only, packed end to end in one
// block of text: a hundred thousand pictures cost a few megabytes.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace quorvane {

class PicturePaths {
public:
    void append(const std::vector<std::string>& paths);
    // The walk has ended: no more paths will come.
    void finish();

    size_t size() const;
    bool finished() const;
    std::string at(size_t index) const;
    // Waits until at least `count` paths are known or the walk has ended, at most until
    // the deadline. Returns how many are known then.
    size_t wait_for(size_t count, std::chrono::steady_clock::time_point deadline) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string text_;            // every path, each followed by a NUL
    std::vector<size_t> starts_;  // where each path begins in text_
    bool finished_ = false;
};

}  // namespace quorvane
