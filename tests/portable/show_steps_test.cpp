// The steps back and forth through what the show has shown: which frame each brings,
// whether the back buffer holds it already, the show's next new frame at the end, and no
// more than 50 steps back.
#include "core/show_steps.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Names of frames from one source; which source does not matter to the steps.
ShownFrame frame(uint64_t id) { return {nullptr, id}; }

// The show's own ticks: each new frame made ready, then shown.
void show_new(ShowSteps& steps, uint64_t first, uint64_t last) {
    for (uint64_t id = first; id <= last; ++id) {
        steps.made_ready(frame(id));
        steps.ready_shown();
    }
}

// A step as the show takes it: the frame given again when the back buffer lacks it.
Step take(ShowSteps& steps, StepDirection direction) {
    const std::optional<Step> step = steps.plan(direction);
    EXPECT_TRUE(step);
    if (!step) return {};
    if (!step->composed) steps.composed(step->frame);
    steps.stepped(*step);
    return *step;
}

TEST(ShowSteps, WithoutStepsEveryTickIsPlain) {
    ShowSteps steps;
    EXPECT_TRUE(steps.ticks_plainly());
    EXPECT_FALSE(steps.plan(StepDirection::Back));
    EXPECT_FALSE(steps.plan(StepDirection::Forward));  // nothing made yet
    show_new(steps, 1, 3);
    steps.made_ready(frame(4));
    EXPECT_TRUE(steps.ticks_plainly());
    // Forward now is a tick: the new frame, already in the back buffer.
    const std::optional<Step> forward = steps.plan(StepDirection::Forward);
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->frame, frame(4));
    EXPECT_TRUE(forward->composed);
    EXPECT_TRUE(forward->brings_ready);
}

TEST(ShowSteps, BackAndForwardAgainToTheNextNewFrame) {
    ShowSteps steps;
    show_new(steps, 1, 3);
    steps.made_ready(frame(4));
    const struct {
        StepDirection direction;
        uint64_t brings;
        bool composed, brings_ready;
    } walk[] = {
        {StepDirection::Back, 2, false, false},
        {StepDirection::Back, 1, false, false},
        {StepDirection::Forward, 2, false, false},
        {StepDirection::Back, 1, false, false},
        {StepDirection::Forward, 2, false, false},
        {StepDirection::Forward, 3, false, false},
        // The new frame was in the back buffer before the steps: it is given again.
        {StepDirection::Forward, 4, false, true},
    };
    for (const auto& w : walk) {
        SCOPED_TRACE(w.brings);
        const Step step = take(steps, w.direction);
        // Away from the latest frame, a tick is a step forward.
        EXPECT_EQ(steps.ticks_plainly(), w.brings_ready);
        EXPECT_EQ(step.frame, frame(w.brings));
        EXPECT_EQ(step.composed, w.composed);
        EXPECT_EQ(step.brings_ready, w.brings_ready);
        EXPECT_EQ(steps.history()[steps.on_screen()], frame(w.brings));
    }
    // Back where the show was, the history goes on.
    EXPECT_EQ(steps.history().size(), 4u);
    steps.made_ready(frame(5));
    steps.ready_shown();
    EXPECT_EQ(steps.history().back(), frame(5));
    EXPECT_EQ(take(steps, StepDirection::Back).frame, frame(4));
}

TEST(ShowSteps, AFrameTheBackBufferHoldsNeedsNoGivingAgain) {
    ShowSteps steps;
    show_new(steps, 1, 2);
    steps.made_ready(frame(3));
    take(steps, StepDirection::Back);  // 1; the back buffer holds 1
    // 2 is given again into the back buffer, shown; a step back to 1 needs 1 again.
    take(steps, StepDirection::Forward);
    const std::optional<Step> back = steps.plan(StepDirection::Back);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->composed);
    // A step that was planned but not taken (its frame not ready yet) leaves all as it was.
    steps.composed(frame(1));
    EXPECT_TRUE(steps.plan(StepDirection::Back)->composed);
    EXPECT_EQ(steps.history()[steps.on_screen()], frame(2));
}

TEST(ShowSteps, NoMoreThanFiftyStepsBack) {
    ShowSteps steps;
    show_new(steps, 1, 70);
    steps.made_ready(frame(71));
    for (uint64_t expected = 69; expected >= 20; --expected)
        ASSERT_EQ(take(steps, StepDirection::Back).frame, frame(expected));
    EXPECT_FALSE(steps.plan(StepDirection::Back));
    EXPECT_EQ(steps.history().size(), ShowSteps::kEarlier + 1);
    // And all the way forward again.
    for (uint64_t expected = 21; expected <= 71; ++expected)
        ASSERT_EQ(take(steps, StepDirection::Forward).frame, frame(expected));
    EXPECT_TRUE(steps.ticks_plainly());
    EXPECT_EQ(steps.history().front(), frame(21));
}

TEST(ShowSteps, AFrameThatCannotBeGivenAgainIsSteppedOver) {
    ShowSteps steps;
    show_new(steps, 1, 2);
    steps.made_ready(std::nullopt);
    steps.ready_shown();
    steps.made_ready(frame(3));
    // From the unnamed frame, back is the last named one; forward is the new frame.
    EXPECT_EQ(steps.plan(StepDirection::Back)->frame, frame(2));
    EXPECT_EQ(steps.plan(StepDirection::Forward)->frame, frame(3));
    take(steps, StepDirection::Back);
    EXPECT_EQ(take(steps, StepDirection::Forward).frame, frame(3));
    EXPECT_EQ(steps.history().size(), 3u);
}

TEST(ShowSteps, AFrameThatCannotBeGivenAnyMoreIsPassedOver) {
    ShowSteps steps;
    show_new(steps, 1, 4);
    steps.made_ready(frame(5));
    // 3 cannot be given again: the step back goes on to 2.
    std::optional<Step> back = steps.plan(StepDirection::Back);
    ASSERT_EQ(back->frame, frame(3));
    steps.forget(*back);
    EXPECT_EQ(steps.plan(StepDirection::Back)->frame, frame(2));
    EXPECT_EQ(steps.history()[steps.on_screen()], frame(4));
    take(steps, StepDirection::Back);  // 2
    // Nor 4 any more, going forward: on to the new frame.
    std::optional<Step> forward = steps.plan(StepDirection::Forward);
    ASSERT_EQ(forward->frame, frame(4));
    steps.forget(*forward);
    EXPECT_EQ(steps.history()[steps.on_screen()], frame(2));
    forward = steps.plan(StepDirection::Forward);
    EXPECT_EQ(forward->frame, frame(5));
    EXPECT_TRUE(forward->brings_ready);
    // Nor the new one: no step forward, and the next tick is a plain one again.
    steps.forget(*forward);
    EXPECT_FALSE(steps.plan(StepDirection::Forward));
    EXPECT_EQ(steps.history(), (std::deque<ShownFrame>{frame(1), frame(2)}));
}

}  // namespace
}  // namespace quorvane
