#include "core/pending_upload.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

struct UploadCase {
    const char* name;
    std::vector<CopyRect> drawn;  // already pending
    CopyRect next;
    bool send_first;
};

// A rectangle drawn in place (the source does not matter to the upload).
CopyRect at(int x, int y, int w, int h) { return {x, y, w, h, 0, 0}; }

constexpr int kHalfLimit = static_cast<int>(PendingUpload::kWorthARoundTrip / 2);

TEST(PendingUpload, SendsFirstOnlyWhenOneUploadWouldCarryMuchThatNobodyDrew) {
    const std::vector<UploadCase> cases = {
        {"nothing pending", {}, at(0, 0, 3840, 2160), false},
        {"an empty rectangle next", {at(0, 0, 10, 10)}, at(3000, 2000, 0, 5), false},
        {"the next row of a band", {at(0, 0, 3840, 100)}, at(0, 100, 3840, 1), false},
        {"overlapping the pending one", {at(0, 0, 2000, 1200)}, at(100, 100, 2000, 1200), false},
        // Two small squares in opposite corners of a small screen: the gap is cheaper
        // to upload than another round trip.
        {"small screen, far corners", {at(0, 0, 10, 10)}, at(1014, 758, 10, 10), false},
        // Two blocks of a 3840x2160 screen sliding in from opposite corners.
        {"large screen, opposite corners", {at(0, 0, 960, 600)}, at(2880, 1560, 960, 600), true},
        // The third block, below a band of the first two, with many rows between.
        {"large screen, below a band",
         {at(0, 0, 960, 600), at(2880, 0, 960, 600)},
         at(0, 1560, 960, 600),
         true},
        // Two pixels on a diagonal: 2 x (k + 1) pixels uploaded together, 2k of them
        // needless; at the limit they still go together, one row further they do not.
        {"at the limit", {at(0, 0, 1, 1)}, at(1, kHalfLimit, 1, 1), false},
        {"just past the limit", {at(0, 0, 1, 1)}, at(1, kHalfLimit + 1, 1, 1), true},
    };
    for (const UploadCase& c : cases) {
        PendingUpload pending;
        for (const CopyRect& r : c.drawn) pending.add(r);
        EXPECT_EQ(pending.send_first(c.next), c.send_first) << c.name;
    }
}

TEST(PendingUpload, NothingIsPendingAfterItWasSent) {
    PendingUpload pending;
    pending.add(at(0, 0, 960, 600));
    ASSERT_TRUE(pending.send_first(at(2880, 1560, 960, 600)));
    pending.clear();
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(pending.send_first(at(2880, 1560, 960, 600)));
    // What is drawn next is measured against itself alone.
    pending.add(at(2880, 1560, 960, 600));
    EXPECT_FALSE(pending.send_first(at(2880, 1000, 960, 560)));
    EXPECT_TRUE(pending.send_first(at(0, 0, 960, 600)));
}

}  // namespace
}  // namespace quorvane
