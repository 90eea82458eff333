#pragma once
// What is kept of each of the user's pictures between runs, so that a start neither waits
// on the disk nor reads a picture twice: its facts (upright size, rating, day taken), the
// size and time of the file they were read from, and where it stands in the round (shown
// in the round that is going on, and the day it was last shown). The index is only a
// cache: an index that cannot be read or written answers nothing and keeps nothing, and
// the show goes on as without it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/orientation.h"
#include "core/picture_metadata.h"

namespace quorvane {

// A file as its folder's listing gives it: facts read from it stand while these do.
struct FileStamp {
    uint64_t size = 0;
    int64_t modified = 0;  // the system's last-write time, as it gives it
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// What a picture file says of itself, read once.
struct PictureFacts {
    PictureSize upright;  // after the turn its orientation asks for
    PictureMetadata metadata;
    friend bool operator==(const PictureFacts&, const PictureFacts&) = default;
};

// A day as a number, year * 10000 + month * 100 + day (0: never).
using DayNumber = int32_t;
inline DayNumber day_number(const CalendarDate& date) { return date.year * 10000 + date.month * 100 + date.day; }

struct IndexedPicture {
    FileStamp stamp;
    std::optional<PictureFacts> facts;  // none for a picture only shown, not yet read
    bool shown_in_round = false;
    DayNumber last_shown = 0;
};

class PictureIndex {
public:
    virtual ~PictureIndex() = default;
    // What the index holds of the picture at this path, if anything. Reads what was
    // written before it, even when that write is still waiting for its batch.
    virtual std::optional<IndexedPicture> find(const std::string& path) = 0;
    // The same for several pictures at once (a batch of a folder's listing), each answer
    // at its path's place; an index may read them together, faster than one by one.
    virtual std::vector<std::optional<IndexedPicture>> find_all(const std::vector<std::string>& paths);
    // The facts of a file read now; kept with the next batch of writes.
    virtual void store(const std::string& path, FileStamp stamp, const PictureFacts& facts) = 0;
    // The picture was shown on that day, in the round going on: kept at once.
    virtual void shown(const std::string& path, DayNumber day) = 0;
    // A new round begins: no picture has been shown in it.
    virtual void begin_round() = 0;
    // Opens what it keeps ahead of its first use (a worker that would wait anyway does it
    // while the walk lists its first folder).
    virtual void open() {}
    // Writes what is waiting.
    virtual void flush() = 0;
    // Whether what it keeps outlasts the run: then the facts of every picture are worth
    // reading for the next start, even where this run needs none of them.
    virtual bool lasting() const { return false; }
};

}  // namespace quorvane
