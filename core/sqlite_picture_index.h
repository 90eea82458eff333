#pragma once
// The index of the user's pictures in an SQLite database file (the saver keeps it in the
// user's local application data), in write-ahead-log mode, so that a full-screen run and
// the settings page's preview share it at once. Only a cache: it is opened on first use
// (never by the show's thread); a file that is not a sound index (damaged, or not a
// database) is deleted and made anew; while it cannot be had (locked by another program,
// a full disk, a folder that cannot be made) it answers nothing and keeps nothing, and
// never raises. The facts of pictures are written in batches; what a picture's turn in
// the round is, at once.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/picture_index.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quorvane {

class SqlitePictureIndex final : public PictureIndex {
public:
    // `batch`: how many pictures' facts wait before they are written together.
    explicit SqlitePictureIndex(std::string file, size_t batch = 512);
    ~SqlitePictureIndex() override;
    SqlitePictureIndex(const SqlitePictureIndex&) = delete;
    SqlitePictureIndex& operator=(const SqlitePictureIndex&) = delete;

    std::optional<IndexedPicture> find(const std::string& path) override;
    // In one read of the file: a listing's batch costs one look at the log, not one each.
    std::vector<std::optional<IndexedPicture>> find_all(const std::vector<std::string>& paths) override;
    void store(const std::string& path, FileStamp stamp, const PictureFacts& facts) override;
    void shown(const std::string& path, DayNumber day) override;
    void begin_round() override;
    void flush() override;
    void open() override;
    bool lasting() const override { return true; }

    // For tests and diagnostics: whether the database could be opened and used so far,
    // and how many times a damaged file was made anew.
    bool usable();
    size_t rebuilt() const;

private:
    struct Statements;
    struct Pending {
        FileStamp stamp;
        PictureFacts facts;
    };
    // Under the lock: the database open, made anew if damaged; false while it cannot be.
    bool open_locked();
    void close_locked();
    // Under the lock: the damaged file and its log deleted, to be made anew.
    void remove_files_locked();
    // Under the lock: what an SQLite result means: true for success; damage makes the file
    // anew at the next use, anything else leaves the database as it is for now.
    bool check(int result);
    bool flush_locked();
    // Under the lock, the database open: what it and the batch waiting hold of the path.
    std::optional<IndexedPicture> find_locked(const std::string& path);

    const std::string file_;
    const size_t batch_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    bool damaged_ = false;
    bool locked_out_ = false;
    int busy_in_a_row_ = 0;
    bool tried_ = false;
    size_t rebuilt_ = 0;
    std::unordered_map<std::string, Pending> pending_;
};

}  // namespace quorvane
