#pragma once
// The index of pictures held in memory for one run: what the show uses when the index on
// disk cannot be had (facts read once a run, the round begun afresh), and the tests' stand-
// in for it.
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/picture_index.h"

namespace quorvane {

class MemoryPictureIndex final : public PictureIndex {
public:
    std::optional<IndexedPicture> find(const std::string& path) override;
    void store(const std::string& path, FileStamp stamp, const PictureFacts& facts) override;
    void shown(const std::string& path, DayNumber day) override;
    void begin_round() override;
    void flush() override {}

private:
    std::mutex mutex_;  // the walker reads while the preparer writes
    std::unordered_map<std::string, IndexedPicture> pictures_;
};

}  // namespace quorvane
