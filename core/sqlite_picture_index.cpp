#include "core/sqlite_picture_index.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

namespace quorvane {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS pictures("
    " path TEXT PRIMARY KEY NOT NULL,"
    " size INTEGER NOT NULL DEFAULT 0, modified INTEGER NOT NULL DEFAULT 0,"
    " has_facts INTEGER NOT NULL DEFAULT 0, width INTEGER, height INTEGER,"
    " rating INTEGER, taken INTEGER,"
    " shown INTEGER NOT NULL DEFAULT 0, last_shown INTEGER NOT NULL DEFAULT 0"
    ") WITHOUT ROWID";

// How long a statement waits for another process's write (the preview beside a full-screen
// run) before it gives up for this time.
constexpr int kBusyMilliseconds = 300;
// How many of those waits in a row mean the file is held for good.
constexpr int kBusyTimesAtMost = 3;

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
    // Ready to bind again.
    sqlite3_stmt* fresh() const {
        sqlite3_reset(handle);
        sqlite3_clear_bindings(handle);
        return handle;
    }
};

// A path of UTF-8 text as the file system takes it, on Windows too.
std::filesystem::path utf8_path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

int32_t taken_number(const std::optional<CalendarDate>& taken) { return taken ? day_number(*taken) : 0; }

}  // namespace

struct SqlitePictureIndex::Statements {
    Statement find, store, shown, begin_round, begin, commit, rollback;
};

SqlitePictureIndex::SqlitePictureIndex(std::string file, size_t batch) : file_(std::move(file)), batch_(batch) {}

SqlitePictureIndex::~SqlitePictureIndex() {
    const std::lock_guard lock(mutex_);
    flush_locked();
    close_locked();
}

void SqlitePictureIndex::close_locked() {
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePictureIndex::check(int result) {
    const int primary = result & 0xff;
    const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    // Held by another program for longer than a few writes of ours take (the other saver
    // beside this one writes in short batches): without it for the rest of the run,
    // rather than waiting at every picture.
    busy_in_a_row_ = busy ? busy_in_a_row_ + 1 : 0;
    if (busy_in_a_row_ >= kBusyTimesAtMost) locked_out_ = true;
    if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW) return true;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) damaged_ = true;
    return false;
}

void SqlitePictureIndex::remove_files_locked() {
    close_locked();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        std::filesystem::remove(utf8_path(file_ + suffix), ignored);
    }
    damaged_ = false;
    ++rebuilt_;
}

bool SqlitePictureIndex::open_locked() {
    if (locked_out_) {
        close_locked();
        return false;
    }
    if (damaged_) {
        // Made anew: the file and its log go, and what they held is read again.
        remove_files_locked();
        tried_ = false;
    }
    if (db_) return true;
    if (tried_) return false;  // it could not be had this run
    tried_ = true;
    {
        // Its folder is made the first time (in the user's local application data).
        std::error_code ignored;
        std::filesystem::create_directories(utf8_path(file_).parent_path(), ignored);
    }
    for (int attempt = 0; attempt < 2 + kBusyTimesAtMost; ++attempt) {
        const int opened = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        bool ok = opened == SQLITE_OK;
        if (ok) {
            sqlite3_busy_timeout(db_, kBusyMilliseconds);
            // The log lets a reader in while another process writes; a file damaged at its
            // head says so already here.
            ok = check(sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                                    nullptr)) &&
                 check(sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr));
        } else {
            check(opened);
        }
        if (ok) {
            auto statements = std::make_unique<Statements>();
            // A statement that does not fit the file's tables: a file of another kind, or
            // of another version, is made anew as a damaged one is.
            const auto prepare = [&](Statement& s, const char* sql) {
                const int result = sqlite3_prepare_v2(db_, sql, -1, &s.handle, nullptr);
                if (result == SQLITE_ERROR) damaged_ = true;
                return check(result);
            };
            ok = prepare(statements->find,
                         "SELECT size, modified, has_facts, width, height, rating, taken, shown, last_shown"
                         " FROM pictures WHERE path = ?1") &&
                 prepare(statements->store,
                         "INSERT INTO pictures(path, size, modified, has_facts, width, height, rating, taken)"
                         " VALUES(?1, ?2, ?3, 1, ?4, ?5, ?6, ?7) ON CONFLICT(path) DO UPDATE SET"
                         " size = excluded.size, modified = excluded.modified, has_facts = 1,"
                         " width = excluded.width, height = excluded.height, rating = excluded.rating,"
                         " taken = excluded.taken") &&
                 prepare(statements->shown,
                         "INSERT INTO pictures(path, shown, last_shown) VALUES(?1, 1, ?2)"
                         " ON CONFLICT(path) DO UPDATE SET shown = 1, last_shown = excluded.last_shown") &&
                 prepare(statements->begin_round, "UPDATE pictures SET shown = 0 WHERE shown <> 0") &&
                 prepare(statements->begin, "BEGIN IMMEDIATE") && prepare(statements->commit, "COMMIT") &&
                 prepare(statements->rollback, "ROLLBACK");
            if (ok) {
                statements_ = std::move(statements);
                return true;
            }
        }
        close_locked();
        if (busy_in_a_row_ > 0 && !locked_out_) {
            // The other saver was making it (a change of journal waits for nobody).
            std::this_thread::sleep_for(std::chrono::milliseconds(kBusyMilliseconds));
            continue;
        }
        if (!damaged_) return false;  // locked, or no room: without it this run
        remove_files_locked();
    }
    return false;
}

std::optional<IndexedPicture> SqlitePictureIndex::find(const std::string& path) {
    const std::lock_guard lock(mutex_);
    open_locked();
    return find_locked(path);
}

std::vector<std::optional<IndexedPicture>> SqlitePictureIndex::find_all(const std::vector<std::string>& paths) {
    const std::lock_guard lock(mutex_);
    const bool reading = open_locked() && check(sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr));
    std::vector<std::optional<IndexedPicture>> found;
    found.reserve(paths.size());
    for (const std::string& path : paths) found.push_back(find_locked(path));
    if (reading && db_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return found;
}

std::optional<IndexedPicture> SqlitePictureIndex::find_locked(const std::string& path) {
    IndexedPicture found;
    bool known = false;
    if (db_ && statements_) {
        sqlite3_stmt* s = statements_->find.fresh();
        sqlite3_bind_text(s, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
        const int result = sqlite3_step(s);
        if (result == SQLITE_ROW) {
            known = true;
            found.stamp = {static_cast<uint64_t>(sqlite3_column_int64(s, 0)), sqlite3_column_int64(s, 1)};
            if (sqlite3_column_int(s, 2) != 0) {
                PictureFacts facts;
                facts.upright = {sqlite3_column_int(s, 3), sqlite3_column_int(s, 4)};
                if (sqlite3_column_type(s, 5) != SQLITE_NULL) facts.metadata.rating = sqlite3_column_int(s, 5);
                if (const int taken = sqlite3_column_int(s, 6); taken > 0)
                    facts.metadata.taken = CalendarDate{taken / 10000, taken / 100 % 100, taken % 100};
                found.facts = facts;
            }
            found.shown_in_round = sqlite3_column_int(s, 7) != 0;
            found.last_shown = sqlite3_column_int(s, 8);
        } else {
            check(result);
        }
        sqlite3_reset(s);
    }
    // What waits for its batch is newer than what the file holds.
    if (const auto it = pending_.find(path); it != pending_.end()) {
        known = true;
        found.stamp = it->second.stamp;
        found.facts = it->second.facts;
    }
    if (!known) return std::nullopt;
    return found;
}

void SqlitePictureIndex::store(const std::string& path, FileStamp stamp, const PictureFacts& facts) {
    const std::lock_guard lock(mutex_);
    pending_[path] = Pending{stamp, facts};
    if (pending_.size() >= batch_) flush_locked();
}

bool SqlitePictureIndex::flush_locked() {
    if (pending_.empty()) return true;
    if (!open_locked()) {
        // Kept while it may come back, within one batch; the rest is read again next run.
        if (pending_.size() > batch_) pending_.clear();
        return false;
    }
    if (!check(sqlite3_step(statements_->begin.fresh()))) {
        if (pending_.size() > 2 * batch_) pending_.clear();
        return false;
    }
    bool ok = true;
    for (const auto& [path, p] : pending_) {
        sqlite3_stmt* s = statements_->store.fresh();
        sqlite3_bind_text(s, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
        sqlite3_bind_int64(s, 2, static_cast<sqlite3_int64>(p.stamp.size));
        sqlite3_bind_int64(s, 3, p.stamp.modified);
        sqlite3_bind_int(s, 4, p.facts.upright.width);
        sqlite3_bind_int(s, 5, p.facts.upright.height);
        if (p.facts.metadata.rating) sqlite3_bind_int(s, 6, *p.facts.metadata.rating);
        sqlite3_bind_int(s, 7, taken_number(p.facts.metadata.taken));
        ok = check(sqlite3_step(s));
        sqlite3_reset(s);
        if (!ok) break;
    }
    if (ok) ok = check(sqlite3_step(statements_->commit.fresh()));
    if (!ok) {
        sqlite3_step(statements_->rollback.fresh());
        sqlite3_reset(statements_->rollback.handle);
    }
    sqlite3_reset(statements_->begin.handle);
    sqlite3_reset(statements_->commit.handle);
    // Written, or not to be written this time (a full disk, damage): the facts are read
    // again next time rather than piling up.
    pending_.clear();
    return ok;
}

void SqlitePictureIndex::shown(const std::string& path, DayNumber day) {
    const std::lock_guard lock(mutex_);
    if (!open_locked()) return;
    sqlite3_stmt* s = statements_->shown.fresh();
    sqlite3_bind_text(s, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, day);
    check(sqlite3_step(s));
    sqlite3_reset(s);
}

void SqlitePictureIndex::begin_round() {
    const std::lock_guard lock(mutex_);
    if (!open_locked()) return;
    check(sqlite3_step(statements_->begin_round.fresh()));
    sqlite3_reset(statements_->begin_round.handle);
}

void SqlitePictureIndex::flush() {
    const std::lock_guard lock(mutex_);
    flush_locked();
}

void SqlitePictureIndex::open() {
    const std::lock_guard lock(mutex_);
    open_locked();
}

bool SqlitePictureIndex::usable() {
    const std::lock_guard lock(mutex_);
    return open_locked();
}

size_t SqlitePictureIndex::rebuilt() const {
    const std::lock_guard lock(mutex_);
    return rebuilt_;
}

}  // namespace quorvane
