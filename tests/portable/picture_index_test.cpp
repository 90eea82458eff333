// The index of pictures: what each kind keeps (the in-memory one of a run, the SQLite file
// that outlasts it), and how the file copes with damage, a lock held by another program,
// a folder it cannot be made in, and two processes using it at once.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/memory_picture_index.h"
#include "core/sqlite_picture_index.h"
#include "temp_tree.h"

namespace quorvane {
namespace {

using test::TempTree;

// Three sets of facts that differ in what is absent: nothing, the day, or both rating and day. An
// index that stored a missing rating as 0 or as kRejected would fail the comparisons with
// kUnrated.
const PictureFacts kFacts{{4000, 3000}, {4, CalendarDate{2019, 7, 14}}};
const PictureFacts kRejectedUndated{{300, 400}, {kRejected, std::nullopt}};
const PictureFacts kUnrated{{10, 10}, {std::nullopt, std::nullopt}};

// The first column of the first row the file answers to `sql` with, as text; empty when
// it gives none.
std::string first_answer(const std::string& file, const char* sql) {
    // This is a connection of its own, so it sees what has reached the file and not what an index
    // still holds in memory.
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // The text belongs to the statement, so it is copied into the answer before
        // sqlite3_finalize frees it.
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            if (const unsigned char* text = sqlite3_column_text(s, 0)) answer = reinterpret_cast<const char*>(text);
        sqlite3_finalize(s);
    }
    // Closed outside the condition because sqlite3_open usually hands back a handle even when it
    // fails.
    sqlite3_close(db);
    return answer;
}

// One implementation to run the shared tests on. The name becomes the end of each test's name, so
// it must be unique and made of letters, digits or underscores.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<PictureIndex>(const std::string& folder)> make;
};

// The order of the members matters: tree is built first because its root is passed to make, and it
// is destroyed last, so the folder's owner outlives the index whose file lies there.
class EveryIndex : public testing::TestWithParam<Kind> {
protected:
    TempTree tree;
    std::unique_ptr<PictureIndex> index = GetParam().make(tree.root());
};

TEST_P(EveryIndex, KeepsFactsStampsAndTurns) {
    EXPECT_FALSE(index->find("C:\\a.jpg").has_value());
    index->store("C:\\a.jpg", {1234, 99}, kFacts);
    index->store("C:\\b.jpg", {5, 6}, kRejectedUndated);
    index->store("C:\\c.jpg", {7, 8}, kUnrated);
    // Read back before and after the batch is written.
    for (int written = 0; written < 2; ++written) {
        // The first pass reads before any flush of this test, and the flush at the end of the loop
        // body makes the second pass read what was written. Both must give the same answers.
        SCOPED_TRACE(written ? "written" : "waiting for its batch");
        const std::optional<IndexedPicture> a = index->find("C:\\a.jpg");
        ASSERT_TRUE(a && a->facts);
        EXPECT_EQ(a->stamp, (FileStamp{1234, 99}));
        EXPECT_EQ(*a->facts, kFacts);
        // Storing facts alone does not count as a turn.
        EXPECT_FALSE(a->shown_in_round);
        EXPECT_EQ(index->find("C:\\b.jpg")->facts, kRejectedUndated);
        EXPECT_EQ(index->find("C:\\c.jpg")->facts, kUnrated);
        index->flush();
    }
    // New facts of a changed file replace the old ones.
    index->store("C:\\a.jpg", {1235, 100}, kUnrated);
    index->flush();
    EXPECT_EQ(index->find("C:\\a.jpg")->stamp, (FileStamp{1235, 100}));
    EXPECT_EQ(index->find("C:\\a.jpg")->facts, kUnrated);
}

TEST_P(EveryIndex, TheRoundsTurnsAndTheDayLastShown) {
    index->store("C:\\a.jpg", {1, 1}, kFacts);
    index->shown("C:\\a.jpg", 20270228);
    index->shown("C:\\new.jpg", 20270228);  // shown before its facts were kept
    const std::optional<IndexedPicture> a = index->find("C:\\a.jpg");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->shown_in_round);
    EXPECT_EQ(a->last_shown, 20270228);
    EXPECT_EQ(a->facts, kFacts) << "a turn keeps the facts";
    // A turn for an unknown path makes an entry without facts, so a caller has to check facts
    // separately from the entry itself.
    const std::optional<IndexedPicture> fresh = index->find("C:\\new.jpg");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->shown_in_round);
    EXPECT_FALSE(fresh->facts.has_value());
    // A new round clears the mark of having been shown and leaves last_shown alone.
    index->begin_round();
    EXPECT_FALSE(index->find("C:\\a.jpg")->shown_in_round);
    EXPECT_EQ(index->find("C:\\a.jpg")->last_shown, 20270228) << "the day stays: this day's pictures come once a day";
    // The facts arrive after the turn here and must be merged into the entry. Replacing the whole
    // entry would lose the day.
    index->store("C:\\new.jpg", {2, 2}, kUnrated);
    index->flush();
    EXPECT_EQ(index->find("C:\\new.jpg")->last_shown, 20270228) << "facts keep the turn";
}

// The last argument names each instance by its Kind, so a failure reads as EveryIndex with /Memory
// or /Sqlite at its end.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryIndex,
    testing::Values(Kind{"Memory", [](const std::string&) { return std::make_unique<MemoryPictureIndex>(); }},
                    Kind{"Sqlite",
                         [](const std::string& folder) {
                             return std::make_unique<SqlitePictureIndex>(folder + "/library.db", 2);
                         }}),
    [](const testing::TestParamInfo<Kind>& kind) { return std::string(kind.param.name); });

TEST(SqlitePictureIndex, WhatItKeepsOutlastsTheRunInWriteAheadLogMode) {
    TempTree tree;
    const std::string file = tree.path("library.db");
    {
        // No flush is called in this block, so the read below succeeds only if the destructor
        // writes what is waiting.
        SqlitePictureIndex index(file);
        index.store("C:\\a.jpg", {1, 2}, kFacts);
        index.shown("C:\\a.jpg", 20270101);
    }  // the batch waiting is written at the end
    SqlitePictureIndex again(file);
    const std::optional<IndexedPicture> a = again.find("C:\\a.jpg");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->facts, kFacts);
    EXPECT_TRUE(a->shown_in_round);
    // Write-ahead logging is recorded in the database file itself, which is why an unrelated
    // connection can confirm it.
    EXPECT_EQ(first_answer(file, "PRAGMA journal_mode"), "wal");
}

TEST(SqlitePictureIndex, ADamagedFileIsMadeAnew) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> damage;
    };
    // Each function receives a path in a fresh folder where no file exists yet, and leaves behind
    // the file that the index under test then opens.
    const Case cases[] = {
        {"not a database", [](const std::string& f) { std::ofstream(f, std::ios::binary) << std::string(8192, 'x'); }},
        {"an empty file", [](const std::string& f) { std::ofstream(f, std::ios::binary); }},
        {"its pages overwritten",
         [](const std::string& f) {
             {
                 // The block closes this index before the file is overwritten, so nothing of it is
                 // written over the damage afterwards.
                 SqlitePictureIndex index(f);
                 for (int i = 0; i < 2000; ++i) index.store("C:\\p" + std::to_string(i) + ".jpg", {1, 1}, kFacts);
             }
             // Checkpointed into the file at its close: overwrite everything after the head.
             std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
             // The header of an SQLite file is 100 bytes long. Keeping it leaves a file that still
             // begins like a database, so the damage is met in the pages and not at the first
             // bytes.
             out.seekp(100);
             out << std::string(60000, '\x5a');
         }},
        {"another program's database",
         [](const std::string& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // The table has the index's own table name but other columns, so the file is a sound
             // database that cannot answer the index's queries.
             sqlite3_exec(db, "CREATE TABLE pictures(name TEXT); INSERT INTO pictures VALUES('x');", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        const std::string file = tree.path("library.db");
        c.damage(file);
        SqlitePictureIndex index(file);
        // Whatever it held is gone or unreadable; no exception, and it works again.
        for (int i = 0; i < 2000; i += 250) (void)index.find("C:\\p" + std::to_string(i) + ".jpg");
        index.store("C:\\a.jpg", {3, 4}, kFacts);
        index.flush();
        const std::optional<IndexedPicture> a = index.find("C:\\a.jpg");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->facts, kFacts);
        EXPECT_TRUE(index.usable());
        // Opened while the first index is still alive, so the facts must have been committed to
        // the file by the flush and not merely be held by that object.
        SqlitePictureIndex later(file);
        // value_or turns a missing entry into a failed comparison instead of a read of an empty
        // optional.
        EXPECT_EQ(later.find("C:\\a.jpg").value_or(IndexedPicture{}).facts, kFacts) << "kept in the file made anew";
    }
}

TEST(SqlitePictureIndex, LockedByAnotherProgramItAnswersNothingAndNeverWaitsLong) {
    TempTree tree;
    const std::string file = tree.path("library.db");
    {
        SqlitePictureIndex index(file);
        index.store("C:\\a.jpg", {1, 1}, kFacts);
    }
    // Another program takes the file for itself and keeps it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In write-ahead mode a writer does not keep readers out, so the file is first put back to a
    // rollback journal. That change needs the file to have no other connection, hence the block
    // above that closes the index.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    SqlitePictureIndex index(file);
    // The clock starts once the index is made, so the limit covers the 200 rounds, begin_round and
    // flush.
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) {
        // An answer is tolerated at i = 0 only. From i = 1 on there must be none, although shown
        // was already called for this very path: a turn that cannot be written must not make an
        // entry appear.
        EXPECT_FALSE(index.find("C:\\a.jpg").has_value() && i > 0);
        index.store("C:\\b" + std::to_string(i) + ".jpg", {1, 1}, kFacts);
        index.shown("C:\\a.jpg", 20270101);
    }
    index.begin_round();
    index.flush();
    EXPECT_FALSE(index.usable());
    // One wait for the lock, not one per picture (the pictures are read from their files).
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
    // The lock has to be released before the last index opens the file to look for the facts
    // stored at the start.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(SqlitePictureIndex(file).find("C:\\a.jpg").value_or(IndexedPicture{}).facts, kFacts)
        << "what it held is still there";
}

TEST(SqlitePictureIndex, AFolderItCannotBeMadeInCostsNothing) {
    TempTree tree;
    // An ordinary file stands where the path needs a folder, so the database below it can be
    // neither opened nor created.
    tree.file("not-a-folder", "x");
    SqlitePictureIndex index(tree.path("not-a-folder/library.db"));
    index.store("C:\\a.jpg", {1, 1}, kFacts);
    index.shown("C:\\a.jpg", 1);
    index.begin_round();
    index.flush();
    EXPECT_FALSE(index.usable());
    // The path asked for is one that was not stored, so this says nothing about whether a.jpg is
    // remembered.
    EXPECT_FALSE(index.find("C:\\b.jpg").has_value());
}

TEST(SqlitePictureIndex, TwoProcessesShareItSafely) {
    TempTree tree;
    const std::string file = tree.path("library.db");
    constexpr int kEach = 3000;
    // Two processes (a full-screen run and the preview) write facts and turns at once and
    // read each other's.
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        // The fork comes before this process opens the database, because an SQLite connection must
        // not be carried across a fork. Each child opens its own.
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            bool ok = true;
            {
                // The index lives in a block of its own so that it is closed before _exit, which
                // runs no destructors.
                SqlitePictureIndex index(file, 100);
                // Each child writes under its own folder, 0 or 1, and looks up the same number in
                // the other's. That answer is not checked, since the other child may not have got
                // so far.
                for (int i = 0; i < kEach; ++i) {
                    const std::string path = "C:\\" + std::to_string(c) + "\\" + std::to_string(i) + ".jpg";
                    index.store(path, {static_cast<uint64_t>(i), c}, kFacts);
                    if (i % 100 == 0) index.shown(path, 20270101);
                    (void)index.find("C:\\" + std::to_string(1 - c) + "\\" + std::to_string(i) + ".jpg");
                }
                index.flush();
                ok = index.usable();
            }
            // _exit ends the child here, so it neither runs on into the rest of the test nor
            // flushes output buffers copied from the parent.
            _exit(ok ? 0 : 1);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        // Both children must have ended before the file is read, or the count below would not be
        // final.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process lost the index";
    }
    SqlitePictureIndex index(file);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kEach; i += 97) {
            const std::string path = "C:\\" + std::to_string(c) + "\\" + std::to_string(i) + ".jpg";
            const std::optional<IndexedPicture> p = index.find(path);
            ASSERT_TRUE(p) << path;
            EXPECT_EQ(p->stamp, (FileStamp{static_cast<uint64_t>(i), c}));
            // Steps of 97 sample 31 pictures of each child, from 0 to 2910. Among them only number
            // 0 was given a turn, so the others check that turns did not spread to their
            // neighbours.
            EXPECT_EQ(p->shown_in_round, i % 100 == 0);
        }
    EXPECT_EQ(first_answer(file, "PRAGMA integrity_check"), "ok");
    // The folders keep the paths apart, so 2 x 3000 gives 6000 rows. A turn for a picture already
    // stored must not add another.
    EXPECT_EQ(first_answer(file, "SELECT count(*) FROM pictures"), std::to_string(2 * kEach));
}

}  // namespace
}  // namespace quorvane
