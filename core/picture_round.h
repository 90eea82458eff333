#pragma once
// The round of the user's pictures: which of those found are shown, in what order, and
// what became of those that failed. A plain object, used under its owner's lock; the
// threads that walk the folders and prepare the pictures only feed it and ask it.
//
// Each picture comes once a round, in a random order. A picture the rules leave out (rated
// below the least rating asked for) never comes; one shown in this round by an earlier run
// of the saver has had its turn (the round goes on across runs), and when every picture of
// the round has had its turn the next round begins. With "this day" first, the pictures
// taken on today's month and day in an earlier year that were not shown today come before
// the others, in a random order of their own. A picture that fails for a reason that may
// pass is tried again in a later round; one that cannot be decoded is dropped for the run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/monitor_pictures.h"
#include "core/picture_failure.h"
#include "core/picture_metadata.h"
#include "core/picture_order.h"
#include "core/picture_paths.h"
#include "core/random.h"

namespace quorvane {

struct RoundRules {
    int least_rating = 0;      // 0: every picture
    bool this_day_first = false;
};

class PictureRound {
public:
    PictureRound(RoundRules rules, CalendarDate today);

    // A new round, over the pictures its walk will find: nothing of it known yet, nothing
    // of it shown. What was dropped, and what was shown today, stay known for the run.
    void begin(std::shared_ptr<PicturePaths> paths);
    const std::shared_ptr<PicturePaths>& paths() const { return paths_; }
    // The pictures the walk has found since the last call join the round.
    void catch_up(RandomGenerator& random);
    // How many pictures of the walk the round has looked at.
    size_t known() const { return known_; }

    // The pictures still to come, in the order they come: this day's first.
    std::vector<uint32_t> to_come() const;
    // The picture is handed out for a tick (perhaps before its turn, for its shape).
    void take(uint32_t picture);
    // A picture handed out was prepared for the show: shown in the round, and today.
    void shown(uint32_t picture);
    // Pictures of this round shown in this run, and whether any was shown by an earlier
    // run: then the round has pictures, even when none of them comes again in it.
    size_t shown_count() const { return shown_; }
    bool carried_over() const { return carried_ > 0; }

    std::string path(uint32_t picture) const { return paths_->at(picture); }
    // The shape of the picture, from its facts or from measuring it; none until known.
    std::optional<Shape> shape(uint32_t picture) const;
    void measured(uint32_t picture, Shape shape);

    // The picture failed for that reason: tried again in a later round, or dropped for
    // the run.
    void failed(const std::string& path, PictureFailure failure);
    bool dropped(const std::string& path) const { return dropped_.count(path) != 0; }

    // The day the show runs on (the clock passed midnight): this day's pictures are those
    // of the new day.
    void set_today(CalendarDate today) { today_ = today; }
    CalendarDate today() const { return today_; }

private:
    enum Flags : uint8_t { Handed = 1, ThisDay = 2 };

    RoundRules rules_;
    CalendarDate today_;
    std::shared_ptr<PicturePaths> paths_;
    size_t known_ = 0;
    PictureOrder order_;     // every picture of the round the rules let in
    PictureOrder this_day_;  // those of them taken on this day, first
    std::vector<uint8_t> flags_;  // per picture of the walk
    std::vector<std::optional<Shape>> shapes_;
    size_t shown_ = 0;
    size_t carried_ = 0;
    std::unordered_set<std::string> dropped_;
    std::unordered_set<std::string> shown_today_;  // in this run, on today_
    DayNumber shown_today_on_ = 0;
};

}  // namespace quorvane
