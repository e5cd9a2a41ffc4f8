#include "shared/widgets/charts/parallel_strips.h"

#include <gtest/gtest.h>
#include <QScopeGuard>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace tavik {
namespace {

TEST(ParallelPaintTest, RunsEveryPartOnceAndHandsAFailureBackToTheCaller) {
    const auto restoreHelpers = qScopeGuard([helpers = parallelHelpers()] { setParallelHelpers(helpers); });
    for (const int helpers : {0, 3}) {
        setParallelHelpers(helpers);
        std::vector<std::atomic<int>> calls(200);
        runInParallel(200, [&calls](int index) { ++calls[index]; });
        for (int index = 0; index < 200; ++index) {
            EXPECT_EQ(calls[index], 1) << "part " << index << " with " << helpers << " helpers";
        }

        // A failing part stops the others at their next part: none hangs, and the caller gets the
        // failure.
        std::atomic<int> ran = 0;
        EXPECT_THROW(runInParallel(200,
                                   [&ran](int index) {
                                       ++ran;
                                       if (index == 17) {
                                           throw std::runtime_error("part 17");
                                       }
                                   }),
                     std::runtime_error);
        if (helpers == 0) {
            EXPECT_EQ(ran, 18);  // alone, in order: nothing after the failure
        }

        // And the next run is whole again.
        std::atomic<int> after = 0;
        runInParallel(50, [&after](int) { ++after; });
        EXPECT_EQ(after, 50);
    }
}

}  // namespace
}  // namespace tavik
