// The order in which the show takes its frames: the user's own photographs while they can
// be shown, the built-in photograph of the cycle's place otherwise, and the last frame
// once more only from the source that gave it.
#include "core/frame_source.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// A source that answers as it is told, one answer per request, and gives a picture whose
// width names it.
class ScriptedSource : public FrameSource {
public:
    ScriptedSource(int32_t id, std::deque<Supply> answers, bool gives_again)
        : id_(id), answers_(std::move(answers)), gives_again_(gives_again) {}

    Supply next(const FrameRequest&, const Compose& compose) override {
        ++asked;
        const Supply answer = answers_.empty() ? Supply::Given : answers_.front();
        if (!answers_.empty()) answers_.pop_front();
        if (answer == Supply::Given) compose({}, id_, 1);
        return answer;
    }
    bool again(const Compose& compose) override {
        if (gives_again_) compose({}, id_, 1);
        return gives_again_;
    }
    int asked = 0;

private:
    int32_t id_;
    std::deque<Supply> answers_;
    bool gives_again_;
};

// A built-in photograph that cannot be decoded.
class FailingSource : public FrameSource {
public:
    Supply next(const FrameRequest&, const Compose&) override { throw std::runtime_error("bad"); }
    bool again(const Compose&) override { return false; }
};

struct Composed {
    std::vector<int32_t> ids;
    Compose compose() {
        return [this](const FrameView&, int32_t width, int32_t) { ids.push_back(width); };
    }
};

constexpr int32_t kOwn = 1, kBuiltIn = 2;

TEST(FrameChooser, WithoutOwnPhotographsEveryFrameIsBuiltIn) {
    ScriptedSource builtin(kBuiltIn, {}, true);
    FrameChooser chooser(builtin);
    Composed composed;
    chooser.next({}, composed.compose());
    chooser.next({}, composed.compose());
    EXPECT_TRUE(chooser.again(composed.compose()));
    EXPECT_EQ(composed.ids, (std::vector<int32_t>{kBuiltIn, kBuiltIn, kBuiltIn}));
}

TEST(FrameChooser, OwnPhotographFirstBuiltInWhenNoneIsReady) {
    ScriptedSource builtin(kBuiltIn, {}, true);
    FrameChooser chooser(builtin);
    auto own = std::make_unique<ScriptedSource>(
        kOwn, std::deque<Supply>{Supply::Given, Supply::NotNow, Supply::Given}, false);
    ScriptedSource& own_source = *own;
    chooser.put_first(std::move(own));
    Composed composed;
    for (int frame = 0; frame < 3; ++frame) chooser.next({}, composed.compose());
    EXPECT_EQ(composed.ids, (std::vector<int32_t>{kOwn, kBuiltIn, kOwn}));
    EXPECT_EQ(own_source.asked, 3) << "a source not ready is asked again the next time";
    EXPECT_TRUE(chooser.has_first());
}

TEST(FrameChooser, ASourceThatWillNeverGiveOneIsDroppedForGood) {
    ScriptedSource builtin(kBuiltIn, {}, true);
    FrameChooser chooser(builtin);
    chooser.put_first(std::make_unique<ScriptedSource>(kOwn, std::deque<Supply>{Supply::Never}, false));
    Composed composed;
    chooser.next({}, composed.compose());
    EXPECT_FALSE(chooser.has_first());
    chooser.next({}, composed.compose());
    EXPECT_EQ(composed.ids, (std::vector<int32_t>{kBuiltIn, kBuiltIn}));
    EXPECT_EQ(builtin.asked, 2);
}

TEST(FrameChooser, TheLastFrameAgainOnlyFromTheSourceThatGaveIt) {
    ScriptedSource builtin(kBuiltIn, {}, true);
    FrameChooser chooser(builtin);
    Composed composed;
    EXPECT_FALSE(chooser.again(composed.compose())) << "nothing was given yet";

    // An own photograph cannot be given again: the built-in one is not given instead.
    chooser.put_first(std::make_unique<ScriptedSource>(kOwn, std::deque<Supply>{}, false));
    chooser.next({}, composed.compose());
    EXPECT_FALSE(chooser.again(composed.compose()));
    // Nor once its source has gone.
    chooser.drop_first();
    EXPECT_FALSE(chooser.again(composed.compose()));
    EXPECT_EQ(composed.ids, (std::vector<int32_t>{kOwn}));
}

TEST(FrameChooser, ABuiltInPhotographThatFailsLeavesTheLastFrameAsItWas) {
    FailingSource builtin;
    FrameChooser chooser(builtin);
    chooser.put_first(std::make_unique<ScriptedSource>(
        kOwn, std::deque<Supply>{Supply::Given, Supply::NotNow}, true));
    Composed composed;
    chooser.next({}, composed.compose());
    EXPECT_THROW(chooser.next({}, composed.compose()), std::runtime_error);
    EXPECT_TRUE(chooser.again(composed.compose()));
    EXPECT_EQ(composed.ids, (std::vector<int32_t>{kOwn, kOwn}));
}

// A source that names each frame it gives by a counter and gives any of them again (its
// width then says which: the name times ten).
class NamingSource : public FrameSource {
public:
    explicit NamingSource(Supply recalled = Supply::Given) : recalled_(recalled) {}
    Supply next(const FrameRequest&, const Compose& compose) override {
        last_ = ++given_;
        compose({}, static_cast<int32_t>(last_), 1);
        return Supply::Given;
    }
    bool again(const Compose&) override { return false; }
    std::optional<uint64_t> last_given() const override { return last_; }
    Supply recall(uint64_t id, const FrameRequest&, const Compose& compose) override {
        if (recalled_ == Supply::Given) {
            last_ = id;
            compose({}, static_cast<int32_t>(id * 10), 1);
        }
        return recalled_;
    }

private:
    Supply recalled_;
    uint64_t given_ = 0;
    uint64_t last_ = 0;
};

TEST(FrameChooser, AFrameShownIsGivenAgainByTheSourceThatGaveIt) {
    NamingSource builtin;
    FrameChooser chooser(builtin);
    Composed composed;
    EXPECT_FALSE(chooser.last_shown());
    auto own = std::make_unique<NamingSource>();
    const FrameSource* own_source = own.get();
    chooser.put_first(std::move(own));
    chooser.next({}, composed.compose());
    chooser.next({}, composed.compose());
    const std::optional<ShownFrame> second = chooser.last_shown();
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, (ShownFrame{own_source, 2}));
    EXPECT_EQ(chooser.recall({own_source, 1}, {}, composed.compose()), Supply::Given);
    EXPECT_EQ(chooser.last_shown(), (ShownFrame{own_source, 1}));
    // The built-in photographs stay for the whole run; a source that has gone gives nothing.
    chooser.drop_first();
    chooser.next({}, composed.compose());
    const std::optional<ShownFrame> builtin_frame = chooser.last_shown();
    ASSERT_TRUE(builtin_frame);
    EXPECT_EQ(builtin_frame->source, &builtin);
    EXPECT_EQ(chooser.recall(*second, {}, composed.compose()), Supply::Never);
    EXPECT_EQ(chooser.recall(*builtin_frame, {}, composed.compose()), Supply::Given);
    EXPECT_EQ(composed.ids, (std::vector<int32_t>{1, 2, 10, 1, 10}));
}

TEST(FrameChooser, AFrameNotReadyYetLeavesTheLastOneAsItWas) {
    NamingSource builtin;
    FrameChooser chooser(builtin);
    chooser.put_first(std::make_unique<NamingSource>(Supply::NotNow));
    Composed composed;
    chooser.next({}, composed.compose());
    chooser.next({}, composed.compose());
    const std::optional<ShownFrame> last = chooser.last_shown();
    ASSERT_TRUE(last);
    EXPECT_EQ(chooser.recall({last->source, 1}, {}, composed.compose()), Supply::NotNow);
    EXPECT_EQ(chooser.last_shown(), last);
    EXPECT_EQ(composed.ids, (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace quorvane
