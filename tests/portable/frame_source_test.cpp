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

}  // namespace
}  // namespace quorvane
