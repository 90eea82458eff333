#include "core/own_photos.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/memory_picture_index.h"
#include "core/monitor_pictures.h"
#include "core/picture_failure.h"
#include "core/picture_paths.h"
#include "core/random.h"
#include "core/scope_exit.h"

namespace quorvane {

namespace {
// The first pictures of a walk are checked against the index a few at a time, so that the
// show's first picture waits for few look-ups.
constexpr size_t kFirstPictures = 256;
constexpr size_t kFirstLookups = 16;

// Today's date, or none when the clock cannot say: then no picture is of this day.
CalendarDate today_or_never(const OwnPhotosTiming& timing) {
    try {
        return timing.today ? timing.today() : CalendarDate{};
    } catch (...) {
        return {};
    }
}
}  // namespace

// Everything the threads touch. Each thread holds a share of it, so that a thread that
// outlives the source (held up by the disk) still works on live objects.
struct OwnPhotos::Shared {
    Shared(PhotoSelection choice_, std::unique_ptr<DirectoryLister> lister_,
           ExtensionsOfPictures extensions_, std::unique_ptr<PictureLoader> loader_,
           std::unique_ptr<PictureIndex> index_, uint64_t seed, OwnPhotosTiming timing_)
        : choice(std::move(choice_)), lister(std::move(lister_)),
          extensions(std::move(extensions_)), loader(std::move(loader_)),
          index(index_ ? std::move(index_) : std::make_unique<MemoryPictureIndex>()), timing(std::move(timing_)),
          round(choice.rules, today_or_never(timing)), random(seed) {}

    // A picture made for a tick, and the file it came from.
    struct Made {
        PreparedPicture picture;
        std::string path;
        size_t round = 0;  // of the full rounds this run began (full_rounds)
    };
    // A picture the show took, and the round it came from.
    struct Turn {
        std::string path;
        size_t round = 0;
    };

    void walk();
    // On the walker: one walk of every folder into `into`, each file checked against the
    // index, the facts of new or changed ones read (before they join the round when the
    // rules need them, after the walk when only the index does).
    // `continued`: the round is the one the index keeps, its turns taken from it.
    void walk_once(const PictureExtensions& pictures, PicturePaths& into, bool continued);
    // On the walker: found files checked against the index, their facts taken from it or
    // read (when the rules need them now), or left for after the walk (`unread`).
    std::vector<FoundPicture> check_against_index(std::span<FoundFile> files, bool continued, bool rules_need_facts,
                                                  bool index_wants_facts, std::vector<FoundFile>& unread);
    // On the walker: the facts of a file read and kept in the index; none when it fails.
    std::optional<PictureFacts> read_facts(const FoundFile& file);
    void prepare();
    void run_rounds();
    // Under the lock: the pictures of one tick for the target (one for every screen, or
    // one of its own for each), or none once the source stops.
    std::vector<Made> make_set(std::unique_lock<std::mutex>& lock, const ShowTarget& target);
    // Under the lock: whether the screens changed since the ready pictures were made, so
    // that a screen may have none of its own among them.
    bool ready_set_outdated() const;
    // Under the lock: the ready pictures laid onto the screens as they are now, and a
    // picture made for each screen that has none of its own among them (a monitor that
    // came, or turned). The ready ones stay ready meanwhile; should the show take them
    // first, the new ones begin the next tick's set.
    void top_up(std::unique_lock<std::mutex>& lock);
    // Under the lock: a picture for each of the screens without one in `pictures` (one per
    // screen), from the round or, once it has none left, from the next. `in_set`: the
    // files already on a screen at this tick.
    void fill(std::unique_lock<std::mutex>& lock, const ShowTarget& for_target,
              const std::vector<PictureSize>& screens, bool per_screen,
              std::vector<std::optional<Made>>& pictures, std::vector<std::string>& in_set);
    // Under the lock: offers the round's pictures, in its order, to the match until every
    // screen of it has one of its shape, or the round has no more, or the search has
    // taken long enough. `in_set`: the pictures already on a screen at this tick.
    // `searched`: the time this tick's search has taken so far (counted while the round
    // has pictures, loading them aside), added to here.
    void offer_round(std::unique_lock<std::mutex>& lock, MonitorMatch& match,
                     const std::vector<std::string>& in_set,
                     std::chrono::steady_clock::duration& searched);
    // Runs `work` on a picture of the round without the lock; what it raises counts as the
    // picture failing (skipped, and tried again later or dropped for the run). Returns
    // whether it succeeded.
    bool without_lock(std::unique_lock<std::mutex>& lock, std::string path,
                      const std::function<void()>& work);
    // Under the lock: the pictures the show has shown are kept in the index as shown in
    // the round (written without the lock: the show never waits for the index).
    void keep_turns(std::unique_lock<std::mutex>& lock);
    // Under the lock: a new round, with a new walk of the folders asked for. `after_full`:
    // the round before it went to its end (every picture had its turn), so the index
    // begins a new one too; otherwise (the run's first, or one after a round with nothing
    // to show) the round the index keeps goes on.
    void begin_round(bool after_full);
    // Under the lock: nothing more can come from this source.
    void give_up();
    // Under the lock: tells the show there is news.
    void tell();

    const PhotoSelection choice;
    const std::unique_ptr<DirectoryLister> lister;
    const ExtensionsOfPictures extensions;
    const std::unique_ptr<PictureLoader> loader;
    const std::unique_ptr<PictureIndex> index;
    const OwnPhotosTiming timing;
    std::function<void()> news;  // set before the threads start

    std::mutex mutex;
    std::condition_variable wanted;       // to the preparer: a picture is wanted, or stop
    std::condition_variable walk_wanted;  // to the walker: a round wants a walk, or stop
    std::condition_variable ready;        // to the show: a picture is ready, or nothing can be
    ShowTarget target;
    // The round: its walk's pictures, its order, its rules; what failed for the run.
    PictureRound round;
    bool walk_asked = false;
    RandomGenerator random;
    std::vector<Made> ready_set;  // the next tick's pictures, once made
    // The screens the ready pictures were made for (none when one picture serves every
    // screen), and how many sets the show has taken: a top-up finds by it whether the set
    // it worked for is still there.
    std::vector<PictureSize> ready_for;
    size_t sets_taken = 0;
    // Pictures made for a set that the show took before they were ready, and ready ones
    // that no screen had as its own once the screens changed: the next set begins with
    // them, so that they are not lost to the round.
    std::vector<Made> carried;
    std::vector<Turn> taken_not_shown;  // the set the show took last
    std::vector<Turn> taken_paths;      // shown, not yet kept as shown
    size_t full_rounds = 0;  // rounds begun after one went to its end
    size_t kept_round = 0;   // the round the index keeps (written without the lock)
    bool taken_in_use = false;  // the show still holds pictures it took last
    bool exhausted = false;
    bool given_up = false;
    size_t skipped = 0;
    size_t rounds = 0;
    std::atomic<bool> stop{false};
};

PictureSize PictureLoader::measure(const std::string& path) {
    PreparedPicture picture;
    load(path, ShowTarget{1, 1, 100, false, false}, picture);
    return picture.full;
}

PictureFacts PictureLoader::facts(const std::string& path) { return PictureFacts{measure(path), {}}; }

void OwnPhotos::Shared::begin_round(bool after_full) {
    // The index begins its new round when the first picture of it has been shown, so that
    // a run that ends before then leaves the last pictures of this one to come first.
    if (after_full) ++full_rounds;
    round.begin(std::make_shared<PicturePaths>());
    round.set_today(today_or_never(timing));
    ++rounds;
    walk_asked = true;
    walk_wanted.notify_all();
}

void OwnPhotos::Shared::give_up() {
    exhausted = true;
    given_up = true;
    stop = true;
    walk_wanted.notify_all();
    ready.notify_all();
    tell();
}

void OwnPhotos::Shared::tell() {
    // Under the lock; what the show does with it (a message to its window) may not throw
    // into the worker.
    try {
        if (news) news();
    } catch (...) {
    }
}

void OwnPhotos::Shared::walk() {
    // Without the system's list of decoders, JPEGs at least.
    PictureExtensions pictures = jpeg_extensions();
    try {
        pictures = extensions();
    } catch (...) {
    }
    for (;;) {
        std::shared_ptr<PicturePaths> into;
        bool continued = false;
        {
            std::unique_lock lock(mutex);
            walk_wanted.wait(lock, [&] { return stop || walk_asked; });
            if (stop) return;
            walk_asked = false;
            into = round.paths();
            // The turns the index keeps are those of the round this run goes on with; once
            // this run has begun a round of its own, it knows the turns itself.
            continued = full_rounds == 0;
        }
        walk_once(pictures, *into, continued);
    }
}

void OwnPhotos::Shared::walk_once(const PictureExtensions& pictures, PicturePaths& into, bool continued) {
    // The rules need a picture's facts before it can join the round; without rules it
    // joins at once, and only a lasting index wants the facts of those it lacks.
    const bool rules_need_facts = choice.rules.least_rating > 0 || choice.rules.this_day_first;
    const bool index_wants_facts = !rules_need_facts && index->lasting();
    std::vector<FoundFile> unread;
    try {
        walk_folders(
            choice.folders, *lister, pictures,
            [&](std::vector<FoundFile>&& batch) {
                // The first pictures of a walk join after a few look-ups, the rest a
                // listing's batch at a time.
                for (size_t from = 0; from < batch.size() && !stop;) {
                    const size_t n = into.size() < kFirstPictures ? kFirstLookups : batch.size();
                    const size_t to = std::min(batch.size(), from + n);
                    into.append(check_against_index(std::span(batch).subspan(from, to - from), continued,
                                                    rules_need_facts, index_wants_facts, unread));
                    from = to;
                }
            },
            stop);
    } catch (...) {
        // Out of memory while collecting paths, a lister that failed: what was found
        // stands, and the round goes on with it.
    }
    into.finish();
    for (const FoundFile& file : unread) {
        if (stop) break;
        read_facts(file);
    }
    try {
        index->flush();
    } catch (...) {
    }
}

std::vector<FoundPicture> OwnPhotos::Shared::check_against_index(std::span<FoundFile> files, bool continued,
                                                                 bool rules_need_facts,
                                                                 bool index_wants_facts,
                                                                 std::vector<FoundFile>& unread) {
    std::vector<FoundPicture> found;
    found.reserve(files.size());
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const FoundFile& file : files) paths.push_back(file.path);
    std::vector<std::optional<IndexedPicture>> indexed;
    try {
        indexed = index->find_all(paths);
    } catch (...) {
    }
    indexed.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (stop) break;
        FoundFile& file = files[i];
        FoundPicture picture{std::move(paths[i]), {}};
        if (const std::optional<IndexedPicture>& known = indexed[i]) {
            picture.note.shown_in_round = continued && known->shown_in_round;
            picture.note.last_shown = known->last_shown;
            if (known->stamp == FileStamp{file.size, file.modified}) picture.note.facts = known->facts;
        }
        if (!picture.note.facts) {
            if (rules_need_facts) {
                picture.note.facts = read_facts(file);
                if (!picture.note.facts) continue;  // tried again next round
            } else if (index_wants_facts) {
                unread.push_back(std::move(file));
            }
        }
        found.push_back(std::move(picture));
    }
    return found;
}

std::optional<PictureFacts> OwnPhotos::Shared::read_facts(const FoundFile& file) {
    try {
        PictureFacts facts = loader->facts(file.path);
        try {
            index->store(file.path, FileStamp{file.size, file.modified}, facts);
        } catch (...) {
            // Only a cache: read again next time.
        }
        return facts;
    } catch (...) {
        return std::nullopt;
    }
}

void OwnPhotos::Shared::prepare() {
    try {
        loader->thread_begins();
        try {
            index->open();  // while the walk lists its first folder
        } catch (...) {
        }
        run_rounds();
    } catch (...) {
        // Whatever failed outside a picture's loading ends the source, never the program:
        // the show falls back to the built-in photographs.
        const std::lock_guard lock(mutex);
        give_up();
    }
    try {
        loader->thread_ends();
    } catch (...) {
    }
}

void OwnPhotos::Shared::run_rounds() {
    std::unique_lock lock(mutex);
    begin_round(false);
    for (;;) {
        // Wait until pictures are wanted (none are ready, and the show has let go of those
        // it took: their memory goes before the next ones' is made), or until the screens
        // changed under the ready ones; then make them.
        // The turns of pictures the show has shown are kept first, at once: a run may end
        // any moment after.
        wanted.wait(lock, [&] {
            return stop || !taken_paths.empty() || (ready_set.empty() && !taken_in_use) || ready_set_outdated();
        });
        if (stop) return;
        if (!taken_paths.empty()) {
            keep_turns(lock);
            continue;
        }
        if (!ready_set.empty()) {
            top_up(lock);
            if (stop) return;
            continue;
        }
        const ShowTarget for_target = target;  // the show may change it meanwhile
        std::vector<Made> set = make_set(lock, for_target);
        if (stop || set.empty()) return;
        ready_set = std::move(set);
        ready_for = picture_per_screen(for_target) ? screens_of(for_target) : std::vector<PictureSize>{};
        exhausted = false;
        ready.notify_all();
        tell();
    }
}

void OwnPhotos::Shared::keep_turns(std::unique_lock<std::mutex>& lock) {
    if (taken_paths.empty()) return;
    const std::vector<Turn> shown = std::exchange(taken_paths, {});
    const DayNumber day = day_number(round.today());
    lock.unlock();
    // Only the preparer writes turns, so kept_round needs no lock.
    for (const Turn& turn : shown) {
        try {
            if (turn.round > kept_round) index->begin_round();
            kept_round = std::max(kept_round, turn.round);
            index->shown(turn.path, day);
        } catch (...) {
            // Only a cache: the round is kept as far as it can be.
        }
    }
    lock.lock();
}

bool OwnPhotos::Shared::ready_set_outdated() const {
    if (ready_set.empty() || !picture_per_screen(target)) return false;
    const std::vector<PictureSize> screens = screens_of(target);
    return screens != ready_for;
}

void OwnPhotos::Shared::top_up(std::unique_lock<std::mutex>& lock) {
    const ShowTarget for_target = target;
    const std::vector<PictureSize> screens = screens_of(for_target);
    ready_for = screens;  // looked at once for these screens, whatever comes of it
    // The ready pictures as the show would lay them. A picture that served every screen
    // was chosen for no shape: it goes by its shape alone.
    std::vector<PreparedFor> prepared;
    std::vector<std::string> in_set;
    for (const Made& waiting : ready_set) {
        prepared.push_back({waiting.picture.screen, waiting.picture.full});
        in_set.push_back(waiting.path);
    }
    const std::vector<size_t> laid = pictures_for_monitors(prepared, screens);
    // A screen has a picture of its own when no screen before it has that one, and it was
    // made for a screen of this size or is of this screen's shape.
    std::vector<std::optional<Made>> pictures(screens.size());
    std::vector<std::optional<size_t>> owner(prepared.size());  // per ready picture: its screen
    for (size_t k = 0; k < screens.size(); ++k) {
        const size_t i = laid[k];
        if (owner[i] || !(prepared[i].monitor == screens[k] ||
                          suits(picture_shape(prepared[i].picture), monitor_shape(screens[k]))))
            continue;
        owner[i] = k;
        pictures[k] = Made{};  // stands for the ready one, which stays where it is
    }
    std::vector<bool> kept;
    for (const auto& picture : pictures) kept.push_back(picture.has_value());
    if (std::all_of(kept.begin(), kept.end(), [](bool k) { return k; })) return;

    const size_t set_number = sets_taken;
    fill(lock, for_target, screens, true, pictures, in_set);
    if (stop) return;
    std::vector<Made> made;
    for (size_t k = 0; k < screens.size(); ++k)
        if (!kept[k] && pictures[k]) made.push_back(std::move(*pictures[k]));
    if (made.empty()) return;
    if (sets_taken != set_number) {
        // The show took the set meanwhile: these begin the next one.
        for (Made& m : made) carried.push_back(std::move(m));
        return;
    }
    // The ready pictures stay, each on its screen; one no screen has as its own now waits
    // for the next tick.
    std::vector<Made> set;
    for (size_t i = 0; i < ready_set.size(); ++i) {
        if (!owner[i]) {
            carried.push_back(std::move(ready_set[i]));
            continue;
        }
        PictureSize& screen = ready_set[i].picture.screen;
        if (screen.width <= 0) screen = screens[*owner[i]];
        set.push_back(std::move(ready_set[i]));
    }
    for (Made& m : made) set.push_back(std::move(m));
    ready_set = std::move(set);
}

std::vector<OwnPhotos::Shared::Made> OwnPhotos::Shared::make_set(std::unique_lock<std::mutex>& lock,
                                                                  const ShowTarget& for_target) {
    // One picture for every screen (a "screen" of no size: it takes any shape), or one of
    // its own for each screen, chosen by its shape.
    const bool per_screen = picture_per_screen(for_target);
    const std::vector<PictureSize> screens =
        per_screen ? screens_of(for_target) : std::vector<PictureSize>{PictureSize{}};
    std::vector<std::optional<Made>> pictures(screens.size());
    std::vector<std::string> in_set;  // the paths already on a screen at this tick
    // Pictures made for the last set after the show had taken it, or that had no screen of
    // their own once the screens changed: each goes to a screen of the size it was made
    // for, else to one of its shape; one that fits none is let go.
    const auto free_screen = [&](auto fits) {
        for (size_t k = 0; k < screens.size(); ++k)
            if (!pictures[k] && fits(screens[k])) return k;
        return screens.size();
    };
    for (Made& made : std::exchange(carried, {})) {
        size_t k = free_screen([&](PictureSize s) { return !per_screen || s == made.picture.screen; });
        if (k == screens.size())
            k = free_screen([&](PictureSize s) { return suits(picture_shape(made.picture.full), monitor_shape(s)); });
        if (k == screens.size()) continue;
        made.picture.screen = screens[k];  // of no size when it serves every screen
        in_set.push_back(made.path);
        pictures[k] = std::move(made);
    }
    fill(lock, for_target, screens, per_screen, pictures, in_set);
    if (stop) return {};
    std::vector<Made> set;
    for (std::optional<Made>& picture : pictures)
        if (picture) set.push_back(std::move(*picture));
    return set;
}

void OwnPhotos::Shared::fill(std::unique_lock<std::mutex>& lock, const ShowTarget& for_target,
                             const std::vector<PictureSize>& screens, bool per_screen,
                             std::vector<std::optional<Made>>& pictures, std::vector<std::string>& in_set) {
    bool went_on = false;  // the set has gone on into a new round
    std::chrono::steady_clock::duration searched{};
    for (;;) {
        std::vector<size_t> lacking;
        std::vector<Shape> wanted_shapes;
        for (size_t k = 0; k < screens.size(); ++k) {
            if (pictures[k]) continue;
            lacking.push_back(k);
            wanted_shapes.push_back(per_screen ? monitor_shape(screens[k]) : Shape::Square);
        }
        if (lacking.empty()) return;
        MonitorMatch match(std::move(wanted_shapes));
        offer_round(lock, match, in_set, searched);
        if (stop) return;
        match.fill_unsuited();
        std::vector<std::pair<size_t, uint32_t>> chosen;  // screen, picture of the round
        for (size_t i = 0; i < lacking.size(); ++i)
            if (const std::optional<uint32_t> picture = match.picture_for(i)) chosen.emplace_back(lacking[i], *picture);

        if (chosen.empty()) {
            // The round has nothing more for these screens. Pictures already on screens at
            // this tick (here, or ready beside a top-up) mean there is something to show.
            const bool some = !in_set.empty() ||
                              std::any_of(pictures.begin(), pictures.end(), [](const auto& p) { return p.has_value(); });
            if (!some && round.shown_count() == 0 && !round.carried_over()) {
                // A round with nothing to show (nothing found, or everything found failed)
                // lets the show fall back, and the folder is looked for again later.
                exhausted = true;
                ready.notify_all();
                tell();
                wanted.wait_for(lock, timing.look_again, [&] { return stop.load(); });
                if (stop) return;
                begin_round(false);
                continue;
            }
            // Fewer pictures than screens: the screens without one of their own show one
            // of these once more.
            if (some && went_on) return;
            // The round is over, perhaps in the middle of a tick: the next one goes on.
            went_on = went_on || some;
            // The last turns of this round are kept before the index begins the next.
            keep_turns(lock);
            if (stop) return;
            begin_round(true);
            continue;
        }
        for (const auto& [screen, picture] : chosen) round.take(picture);
        const std::shared_ptr<PicturePaths> round_paths = round.paths();
        for (const auto& [screen, picture] : chosen) {
            std::string path = round_paths->at(picture);
            const ShowTarget prepared_for = per_screen ? on_screen(for_target, screen) : for_target;
            PreparedPicture prepared;
            const bool loaded = without_lock(lock, path, [&] {
                loader->load(path, prepared_for, prepared);
                if (!prepared.decoded())
                    throw PictureUnreadable(PictureFailure::Undecodable, "nothing decoded");
            });
            if (stop) return;
            if (!loaded) continue;  // its screen is given another picture
            prepared.screen = per_screen ? screens[screen] : PictureSize{};
            prepared.path = path;
            in_set.push_back(path);
            round.shown(picture);
            pictures[screen] = Made{std::move(prepared), std::move(path), full_rounds};
        }
    }
}

void OwnPhotos::Shared::offer_round(std::unique_lock<std::mutex>& lock, MonitorMatch& match,
                                    const std::vector<std::string>& in_set,
                                    std::chrono::steady_clock::duration& searched) {
    using Clock = std::chrono::steady_clock;
    // The search counts from the moment the round has pictures (a walk just begun has
    // none yet): looked for long enough, pictures are taken as they come.
    std::optional<Clock::time_point> counting;
    const auto spent = [&] { return searched + (counting ? Clock::now() - *counting : Clock::duration{}); };
    const ScopeExit add_up([&] { searched = spent(); });
    const auto long_enough = [&] { return spent() >= timing.shape_search; };
    std::unordered_set<uint32_t> offered;
    size_t unplaced = 0;  // offered pictures no screen has taken: what a screen may fall back on
    const auto lacking = [&] {
        size_t n = 0;
        for (size_t m = 0; m < match.monitors(); ++m) n += !match.picture_for(m).has_value();
        return n;
    };
    for (;;) {
        const std::shared_ptr<PicturePaths> round_paths = round.paths();
        // Whether the walk had ended is read first: the paths counted after it are all.
        const bool walk_done = round_paths->finished();
        round.catch_up(random);
        const size_t known = round.known();
        if (known > 0 && !counting) counting = Clock::now();
        const std::vector<uint32_t> remaining = round.to_come();
        for (const uint32_t picture : remaining) {
            if (match.complete()) return;
            if (!offered.insert(picture).second) continue;
            std::string path = round_paths->at(picture);
            if (round.dropped(path)) {
                round.take(picture);
                continue;
            }
            // None on two screens at the same tick while the round has others.
            if (std::find(in_set.begin(), in_set.end(), path) != in_set.end()) continue;
            if (!match.needs_shapes()) {
                if (!match.offer(picture, Shape::Square)) ++unplaced;
                continue;
            }
            if (long_enough()) {
                // Searched long enough: what was offered, or the next pictures as they
                // come, go to the screens still without one, whatever their shapes.
                if (unplaced >= lacking()) return;
                match.offer_unmeasured(picture);
                ++unplaced;
                continue;
            }
            std::optional<Shape> shape = round.shape(picture);
            if (!shape) {
                PictureSize size;
                if (!without_lock(lock, path, [&] { size = loader->measure(path); })) {
                    round.take(picture);
                    if (stop) return;
                    continue;
                }
                if (stop) return;
                shape = picture_shape(size);
                round.measured(picture, *shape);
            }
            if (!match.offer(picture, *shape)) ++unplaced;
        }
        if (match.complete() || stop) return;
        // Every picture found so far has been offered. The round has no more once its walk
        // has ended; while it goes on, more may come, unless the search has gone on long
        // enough and there is something to fall back on.
        if (walk_done) return;
        if (long_enough() && unplaced >= lacking()) return;
        lock.unlock();
        round_paths->wait_for(known + 1, std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
        lock.lock();
        if (stop) return;
    }
}

bool OwnPhotos::Shared::without_lock(std::unique_lock<std::mutex>& lock, std::string path,
                                     const std::function<void()>& work) {
    lock.unlock();
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    if (!failure) return true;
    // Skipped without a word: tried again next round, or dropped for the run.
    ++skipped;
    round.failed(path, failure_of(failure));
    return false;
}

OwnPhotos::OwnPhotos(PhotoSelection choice, std::unique_ptr<DirectoryLister> lister,
                     ExtensionsOfPictures extensions, std::unique_ptr<PictureLoader> loader,
                     std::unique_ptr<PictureIndex> index, uint64_t seed, OwnPhotosTiming timing)
    : shared_(std::make_shared<Shared>(std::move(choice), std::move(lister), std::move(extensions),
                                       std::move(loader), std::move(index), seed, std::move(timing))) {}

OwnPhotos::OwnPhotos(std::string folder, std::unique_ptr<DirectoryLister> lister,
                     ExtensionsOfPictures extensions, std::unique_ptr<PictureLoader> loader,
                     uint64_t seed, OwnPhotosTiming timing)
    : OwnPhotos(PhotoSelection{{std::move(folder)}, {}}, std::move(lister), std::move(extensions),
                std::move(loader), nullptr, seed, std::move(timing)) {}

OwnPhotos::OwnPhotos(std::string folder, std::unique_ptr<DirectoryLister> lister,
                     PictureExtensions extensions, std::unique_ptr<PictureLoader> loader,
                     uint64_t seed, OwnPhotosTiming timing)
    : OwnPhotos(std::move(folder), std::move(lister),
                [extensions = std::move(extensions)] { return extensions; }, std::move(loader),
                seed, timing) {}

OwnPhotos::~OwnPhotos() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.stop = true;
    s.news = nullptr;  // the show is going: nothing more is told to it
    s.wanted.notify_all();
    s.walk_wanted.notify_all();
    const std::shared_ptr<PicturePaths> paths = s.round.paths();
    lock.unlock();
    if (paths) paths->finish();  // wakes a preparer waiting for the walk
}

void OwnPhotos::start(const ShowTarget& target, std::function<void()> news) {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->target = target;
        shared_->news = std::move(news);
    }
    // Each thread keeps the shared state alive until it ends. A thread the system will not
    // make leaves the show with the built-in photographs.
    for (void (Shared::*work)() : {&Shared::walk, &Shared::prepare}) {
        try {
            std::thread([s = shared_, work] {
                // Nothing a worker meets may end the program: what escapes its work ends
                // the thread, quietly.
                try {
                    (s.get()->*work)();
                } catch (...) {
                }
            }).detach();
        } catch (...) {
            const std::lock_guard lock(shared_->mutex);
            shared_->give_up();
        }
    }
}

void OwnPhotos::set_target(const ShowTarget& target) {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->target = target;
    }
    // The ready pictures may lack one for a monitor that came.
    shared_->wanted.notify_all();
}

std::optional<PreparedPicture> OwnPhotos::take(std::chrono::steady_clock::time_point deadline) {
    std::vector<PreparedPicture> set = take_set(deadline);
    if (set.empty()) return std::nullopt;
    return std::move(set.front());
}

std::vector<PreparedPicture> OwnPhotos::take_set(std::chrono::steady_clock::time_point deadline) {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.ready.wait_until(lock, deadline, [&] { return !s.ready_set.empty() || s.exhausted; });
    if (s.ready_set.empty()) return {};
    std::vector<PreparedPicture> set;
    // The show puts what it takes on the screen at its next tick, and takes the next set
    // right after: the set taken before this one has been shown now. What it takes last is
    // never shown, and takes its turn in the next run.
    for (Shared::Turn& turn : s.taken_not_shown) s.taken_paths.push_back(std::move(turn));
    s.taken_not_shown.clear();
    for (Shared::Made& made : s.ready_set) {
        set.push_back(std::move(made.picture));
        s.taken_not_shown.push_back({std::move(made.path), made.round});
    }
    s.ready_set.clear();
    ++s.sets_taken;
    s.taken_in_use = true;
    if (!s.taken_paths.empty()) s.wanted.notify_all();  // their turns are kept now
    // The next tick's pictures are made once all of these are let go.
    const std::shared_ptr<void> release(nullptr, [weak = std::weak_ptr<Shared>(shared_)](void*) noexcept {
        try {
            if (const std::shared_ptr<Shared> source = weak.lock()) {
                {
                    const std::lock_guard released(source->mutex);
                    source->taken_in_use = false;
                }
                source->wanted.notify_all();
            }
        } catch (...) {
        }
    });
    for (PreparedPicture& picture : set) picture.on_release = release;
    return set;
}

bool OwnPhotos::exhausted() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->exhausted;
}

bool OwnPhotos::has_news() const {
    const std::lock_guard lock(shared_->mutex);
    return !shared_->ready_set.empty() || shared_->exhausted || shared_->given_up;
}

bool OwnPhotos::ended() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->given_up;
}

size_t OwnPhotos::found() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->round.paths()->size();
}

bool OwnPhotos::walk_finished() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->round.paths()->finished();
}

size_t OwnPhotos::rounds() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->rounds;
}

size_t OwnPhotos::skipped() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->skipped;
}

}  // namespace quorvane
