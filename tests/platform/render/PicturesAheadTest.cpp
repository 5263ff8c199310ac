/*
 * Checks that a picture painted ahead on a worker goes to its asker once, and that each picture is
 * painted by either the worker or the asker, not both. Jobs made by PicturesAhead::Job run on a
 * WorkAhead worker or are called by hand, and Take then asks for the same name, while a counting
 * painter shows how often painting happened. The store belongs to the whole process, so most
 * checks of Pending compare with the value at the start, and the fixture clears the store
 * afterwards. The last test exercises WorkAhead alone: job order, empty jobs and stopping.
 */
#include "platform/core/WorkAhead.h"
#include "platform/render/PicturesAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Pellix::Engine;

namespace {

// A small picture whose bytes depend on `shade`, and a count of how often it was painted.
struct CountedPainter {
    // Copies of a painter share this counter, so a paint by a copy captured in a lambda shows in
    // the test's own object. The pointer also lets the const call operator count.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    float shade = 0.5f;
    Picture operator()() const {
        ++*calls;
        Picture p(24, 16);
        p.FillCircle(12, 8, 7, Color{shade, 0.2f, 0.9f, 0.8f});
        return p;
    }
};

// Leaves the process-wide store as a fresh process has it, whatever a test left there.
struct AheadTest : ::testing::Test {
    void TearDown() override { PicturesAhead::Clear(); }
};

} // namespace

TEST_F(AheadTest, APictureDrawnAheadIsHandedOverOnceAndIsTheSameAsOneDrawnOnTheSpot) {
    const CountedPainter paint;
    // This reference paint counts too, so the totals below start from 1: the worker makes it 2,
    // and the two later askers 3 and 4.
    const std::vector<uint8_t> onTheSpot = paint().Pixels();
    const size_t pending = PicturesAhead::Pending(); // a game started earlier in the process may hold some
    {
        WorkAhead work({PicturesAhead::Job("Test/Disc", paint)});
        // Makes sure the worker has painted before the counts are read.
        work.Wait();
    }
    EXPECT_EQ(*paint.calls, 2) << "drawn once ahead";
    EXPECT_EQ(PicturesAhead::Pending(), pending + 1);
    const Picture taken = PicturesAhead::Take("Test/Disc", paint);
    EXPECT_EQ(*paint.calls, 2) << "taking a drawn picture paints nothing";
    EXPECT_EQ(taken.Pixels(), onTheSpot);
    EXPECT_EQ(PicturesAhead::Pending(), pending);

    // Handed over once: a second asker draws its own, and so does one for a name nobody drew.
    EXPECT_EQ(PicturesAhead::Take("Test/Disc", paint).Pixels(), onTheSpot);
    EXPECT_EQ(*paint.calls, 3);
    EXPECT_EQ(PicturesAhead::Take("Test/Unknown", paint).Pixels(), onTheSpot);
    EXPECT_EQ(*paint.calls, 4);
}

TEST_F(AheadTest, AnAskerComingBeforeTheWorkerDrawsItselfAndTheJobThenDrawsNothing) {
    const CountedPainter paint;
    const size_t pending = PicturesAhead::Pending();
    std::function<void()> job = PicturesAhead::Job("Test/Early", paint);
    // The job exists but has not run, so there is no picture to hand over and Take paints on this
    // thread.
    const Picture taken = PicturesAhead::Take("Test/Early", paint);
    EXPECT_EQ(*paint.calls, 1);
    job();
    EXPECT_EQ(*paint.calls, 1) << "the job of a picture already taken draws nothing";
    EXPECT_EQ(PicturesAhead::Pending(), pending);

    // Cleared before its job runs: the job draws nothing and the asker paints.
    std::function<void()> dropped = PicturesAhead::Job("Test/Dropped", paint);
    PicturesAhead::Clear();
    dropped();
    EXPECT_EQ(*paint.calls, 1);
    // Zero rather than `pending`, because Clear also drops whatever the store held before this
    // test.
    EXPECT_EQ(PicturesAhead::Pending(), 0u);

    // A second job under a name replaces the first, whose run then draws nothing.
    CountedPainter other;
    // Another shade gives other bytes, so the last comparison can tell whose picture was stored.
    other.shade = 0.9f;
    std::function<void()> first = PicturesAhead::Job("Test/Twice", paint);
    std::function<void()> second = PicturesAhead::Job("Test/Twice", other);
    first();
    second();
    EXPECT_EQ(*paint.calls, 1);
    EXPECT_EQ(*other.calls, 1);
    // Take is given `paint` but must return what `other` drew: a stored picture wins over the
    // asker's own painter.
    EXPECT_EQ(PicturesAhead::Take("Test/Twice", paint).Pixels(), other().Pixels());
}

TEST_F(AheadTest, AnAskerWaitsForThePictureTheWorkerIsDrawingInsteadOfDrawingItAgain) {
    std::mutex mutex;
    std::condition_variable changed;
    bool begun = false, release = false;
    const CountedPainter counted;
    auto slow = [&, counted] {
        {
            std::unique_lock<std::mutex> lock(mutex);
            begun = true;
            changed.notify_all();
            // Waiting gives up the mutex, so the test can see `begun` and the releaser can set
            // `release` while this job is held here.
            changed.wait(lock, [&] { return release; });
        }
        return counted();
    };
    // Declared after the mutex, the condition and the flags that the job refers to, so it is
    // destroyed before them.
    WorkAhead work({PicturesAhead::Job("Test/Slow", slow)});
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Without this wait Take could come before the worker and paint for itself. The count
        // would still be 1, but the waiting path would not be exercised.
        changed.wait(lock, [&] { return begun; });
    }
    // Another thread has to release the job, since this one is about to block in Take.
    std::thread releaser([&] {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
        changed.notify_all();
    });
    const Picture taken = PicturesAhead::Take("Test/Slow", counted);
    releaser.join();
    EXPECT_EQ(*counted.calls, 1) << "the asker took the worker's picture";
    EXPECT_EQ(taken.Pixels(), counted().Pixels());
}

TEST(WorkAheadTest, JobsRunInOrderAndStoppingSkipsTheJobsNotBegun) {
    std::vector<int> order;
    {
        WorkAhead work({[&] { order.push_back(1); }, {}, [&] { order.push_back(2); }});
        work.Wait();
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "an empty job is skipped";

    std::mutex mutex;
    std::condition_variable changed;
    bool begun = false, release = false;
    std::atomic<int> later{0};
    auto stopper = std::make_unique<WorkAhead>(std::vector<std::function<void()>>{
        [&] {
            std::unique_lock<std::mutex> lock(mutex);
            begun = true;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        },
        [&] { ++later; }});
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The first job must have begun before Stop, or it could be skipped as well and `release`
        // would play no part.
        changed.wait(lock, [&] { return begun; });
    }
    // Stop has to return while the first job is still blocked, because this same thread releases
    // that job only afterwards.
    stopper->Stop();
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
        changed.notify_all();
    }
    stopper.reset();
    EXPECT_EQ(later, 0) << "the job after the one running when the worker stopped never ran";
}
