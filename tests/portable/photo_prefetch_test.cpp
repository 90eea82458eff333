#include "core/photo_prefetch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>

#include "core/picture_cycle.h"

namespace quorvane {
namespace {

// A one-pixel frame whose colour names the photograph: "aa" -> rgb('a', 'a', 0).
Frame frame_named(const std::string& name) {
    return Frame(1, 1, rgb(static_cast<unsigned>(name[0]), static_cast<unsigned>(name[1]), 0));
}

TEST(PhotoPrefetch, OpeningPhotographsAreTheCreationStepsTwoInItsOrder) {
    PictureCycle cycle;
    cycle.start();
    const std::string first = cycle.resource_name();
    cycle.advance_for_second_picture();
    EXPECT_EQ(opening_photographs(), (std::vector<std::string>{first, cycle.resource_name()}));
    EXPECT_EQ(opening_photographs(), (std::vector<std::string>{"aa", "ab"}));
}

TEST(PhotoPrefetch, EachPhotographIsTakenOnceWithItsOwnPixelsInAnyOrder) {
    std::atomic<int> calls{0};
    PhotoPrefetch prefetch({"aa", "ab"}, [&calls](const std::string& name) {
        ++calls;
        return frame_named(name);
    });
    EXPECT_TRUE(prefetch.ready("ab"));
    const std::optional<Frame> ab = prefetch.take("ab");
    ASSERT_TRUE(ab.has_value());
    EXPECT_EQ(ab->at(0, 0), frame_named("ab").at(0, 0));
    const std::optional<Frame> aa = prefetch.take("aa");
    ASSERT_TRUE(aa.has_value());
    EXPECT_EQ(aa->at(0, 0), frame_named("aa").at(0, 0));
    // Taken already, or never asked for: the show decodes those itself.
    EXPECT_FALSE(prefetch.ready("ab"));
    EXPECT_FALSE(prefetch.take("aa").has_value());
    EXPECT_FALSE(prefetch.ready("ac"));
    EXPECT_FALSE(prefetch.take("ac").has_value());
    EXPECT_EQ(calls.load(), 2);
}

TEST(PhotoPrefetch, AFailedDecodingThrowsItsOwnErrorWhereThatPhotographIsTaken) {
    struct Case {
        std::string damaged;
    };
    for (const Case& c : {Case{"aa"}, Case{"ab"}}) {
        SCOPED_TRACE(c.damaged);
        PhotoPrefetch prefetch({"aa", "ab"}, [&c](const std::string& name) {
            if (name == c.damaged) throw std::runtime_error("Resource " + name + " not found");
            return frame_named(name);
        });
        for (const std::string name : {"aa", "ab"}) {
            // Asking whether it is ready neither throws nor takes it.
            EXPECT_EQ(prefetch.ready(name), name != c.damaged);
            if (name == c.damaged) {
                try {
                    prefetch.take(name);
                    ADD_FAILURE() << "no error for " << name;
                } catch (const std::runtime_error& error) {
                    EXPECT_EQ(std::string(error.what()), "Resource " + name + " not found");
                }
            } else {
                const std::optional<Frame> frame = prefetch.take(name);
                ASSERT_TRUE(frame.has_value());
                EXPECT_EQ(frame->at(0, 0), frame_named(name).at(0, 0));
            }
        }
    }
}

TEST(PhotoPrefetch, DiscardGivesNothingMoreAndStopsTheDecodingsNotBegun) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> began;
    std::atomic<int> calls{0};
    {
        PhotoPrefetch prefetch({"aa", "ab", "ac"}, [&](const std::string& name) {
            if (++calls == 1) {
                began.set_value();
                released.wait();  // the first decoding is still in hand at the discard
            }
            return frame_named(name);
        });
        began.get_future().wait();
        prefetch.discard();
        release.set_value();
        EXPECT_FALSE(prefetch.ready("aa"));
        EXPECT_FALSE(prefetch.take("aa").has_value());
        EXPECT_FALSE(prefetch.take("ab").has_value());
    }  // waits for the decoding in hand
    EXPECT_EQ(calls.load(), 1);
}

TEST(PhotoPrefetch, TheJobRunsBetweenTheFirstPhotographAndTheSecond) {
    std::mutex mutex;
    std::vector<std::string> order;
    auto note = [&](const std::string& what) {
        const std::lock_guard lock(mutex);
        order.push_back(what);
    };
    // Whether the first decoding fails or not, the job runs once, after it.
    for (const bool first_fails : {false, true}) {
        SCOPED_TRACE(first_fails);
        order.clear();
        PhotoPrefetch prefetch(
            {"aa", "ab", "ac"},
            [&](const std::string& name) {
                note(name);
                if (first_fails && name == "aa") throw std::runtime_error("damaged");
                return frame_named(name);
            },
            [&] { note("job"); });
        prefetch.wait_for_job();
        EXPECT_TRUE(prefetch.ready("ac"));
        EXPECT_EQ(order, (std::vector<std::string>{"aa", "job", "ab", "ac"}));
        EXPECT_EQ(prefetch.ready("aa"), !first_fails);
    }
    // Without a job there is nothing to wait for.
    PhotoPrefetch without({"aa"}, frame_named);
    without.wait_for_job();
    EXPECT_TRUE(without.ready("aa"));
}

TEST(PhotoPrefetch, ADiscardSkipsAJobNotBegunAndWaitsForOneInHand) {
    // Discarded while the first photograph decodes: the job never runs.
    std::atomic<bool> job_ran{false};
    {
        std::promise<void> began, release;
        std::shared_future<void> released = release.get_future().share();
        PhotoPrefetch prefetch(
            {"aa", "ab"},
            [&](const std::string& name) {
                if (name == "aa") {
                    began.set_value();
                    released.wait();
                }
                return frame_named(name);
            },
            [&] { job_ran = true; });
        began.get_future().wait();
        prefetch.discard();
        prefetch.wait_for_job();  // returns although the decoding is still in hand
        release.set_value();
    }  // waits for the decoding in hand
    EXPECT_FALSE(job_ran.load());
    // Discarded while the job runs: waiting for it still waits for its end, since
    // its work must not be touched before then.
    {
        std::promise<void> began, release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> job_ended{false};
        PhotoPrefetch prefetch({"aa", "ab"}, frame_named, [&] {
            began.set_value();
            released.wait();
            job_ended = true;
        });
        began.get_future().wait();
        prefetch.discard();
        auto waiting = std::async(std::launch::async, [&] { prefetch.wait_for_job(); });
        EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        release.set_value();
        waiting.get();
        EXPECT_TRUE(job_ended.load());
    }
}

TEST(PhotoPrefetch, ACheckTellsWhetherALaterPhotographIsSoundBeforeItsPixelsAreThere) {
    struct Case {
        bool check_fails;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.check_fails);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::vector<std::string> checked;
        PhotoPrefetch prefetch(
            {"aa", "ab"},
            [&](const std::string& name) {
                if (name == "ab") released.wait();  // still decoding when asked
                return frame_named(name);
            },
            {},
            [&](const std::string& name) {
                checked.push_back(name);
                if (c.check_fails) throw std::runtime_error("damaged");
            });
        EXPECT_EQ(prefetch.known_sound("ab"), !c.check_fails);
        release.set_value();
        // The decoding's own result is what ready() and take() give.
        EXPECT_TRUE(prefetch.ready("ab"));
        EXPECT_TRUE(prefetch.known_sound("ab"));
        EXPECT_EQ(checked, std::vector<std::string>{"ab"});  // the first is never checked
        ASSERT_TRUE(prefetch.take("ab").has_value());
        EXPECT_FALSE(prefetch.known_sound("ab"));  // taken
    }
    // Without a checker, knowing takes the decoding itself.
    PhotoPrefetch plain({"aa", "ab"}, [](const std::string& name) -> Frame {
        if (name == "ab") throw std::runtime_error("damaged");
        return frame_named(name);
    });
    EXPECT_TRUE(plain.known_sound("aa"));
    EXPECT_FALSE(plain.known_sound("ab"));
}

}  // namespace
}  // namespace quorvane
