/*
 * Tests ThreadPool's ring of posted tasks. A full ring blocks the poster, and a single worker runs
 * tasks in post order over many laps of the ring. Concurrent posters lose or repeat nothing.
 * Destruction wakes idle workers but drops tasks still queued. HoldTask pins the worker so the
 * ring can be filled on purpose; DoneTask, posted last to a one-worker pool, marks that every
 * earlier task has run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <latch>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

#include "PoolTasks.h"
#include "core/ThreadPool.h"

using CoreWisp::ThreadPool;
using CoreWisp::ThreadTask;

namespace {

// The ring's size as an int for loop bounds and counts.
constexpr int kRing = static_cast<int>(ThreadPool::kRingSize);

// 0, 1, …, count - 1: the log a one-worker pool must produce.
std::vector<int> numbersBelow(int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// Tasks numbered 0 to count - 1 that log their runs into `log`.
std::vector<RecordTask> recordTasks(int count, std::vector<int>& log) {
    // Sized once and moved out, so each task keeps the address later posted to the pool.
    std::vector<RecordTask> tasks(count);
    for (int i = 0; i < count; ++i) {
        tasks[i].number = i;
        tasks[i].log = &log;
    }
    return tasks;
}

}  // namespace

// The held task's entry is taken, so the ring has all 32 entries free: the
// 33rd post of the run reuses entry 0 and the 34th must wait.
TEST(ThreadPool, FullRingBlocksThePosterUntilTheWorkerTakesAnEntry) {
    // One worker, so holding it keeps every later task waiting in the ring.
    ThreadPool pool("Ring test", 1, 0);
    HoldTask hold;
    pool.post(&hold);
    hold.entered.wait();

    std::vector<int> log;
    std::vector<RecordTask> tasks = recordTasks(kRing + 1, log);
    for (int i = 0; i < kRing; ++i) pool.post(&tasks[i]);

    std::atomic<bool> posting{false};
    std::atomic<bool> posted{false};
    // Posts from another thread, so the test can watch whether post returns while the ring is
    // full.
    std::thread poster([&] {
        posting = true;
        pool.post(&tasks[kRing]);
        posted = true;
    });
    while (!posting) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a chance to get past a ring with room
    // Still blocked, because the held worker has freed no entry.
    EXPECT_FALSE(posted);

    // Releasing the worker frees an entry, so the waiting post can finish.
    hold.letGo.count_down();
    poster.join();
    EXPECT_TRUE(posted);
    DoneTask done;
    pool.post(&done);
    done.done.wait();
    EXPECT_EQ(log, numbersBelow(kRing + 1));
}

TEST(ThreadPool, RunsTasksInPostOrderOverSeveralLapsOfTheRing) {
    std::vector<int> log;
    // Three laps plus five, so the ring index wraps several times.
    const int count = 3 * kRing + 5;
    std::vector<RecordTask> tasks = recordTasks(count, log);
    ThreadPool pool("Order test", 1, 0);
    for (RecordTask& task : tasks) pool.post(&task);
    DoneTask done;
    pool.post(&done);
    done.done.wait();
    EXPECT_EQ(log, numbersBelow(count));
}

// Any thread may post; with one worker each poster's tasks also run in the
// order it posted them.
TEST(ThreadPool, TasksFromConcurrentPostersEachRunOnce) {
    constexpr int kPosters = 4;
    constexpr int kPerPoster = 150;
    struct Task final : ThreadTask {
        int poster = 0;
        int sequence = 0;
        std::atomic<int> runs{0};
        std::vector<std::pair<int, int>>* log = nullptr;
        std::latch* ran = nullptr;
        void run() override {
            ++runs;
            if (log) log->emplace_back(poster, sequence);
            ran->count_down();
        }
    };
    for (uint32_t workers : {1u, 3u}) {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        std::vector<std::pair<int, int>> log;
        std::latch ran(kPosters * kPerPoster);
        std::vector<Task> tasks(kPosters * kPerPoster);
        for (int i = 0; i < kPosters * kPerPoster; ++i) {
            tasks[i].poster = i / kPerPoster;
            tasks[i].sequence = i % kPerPoster;
            // Only one worker writes the log, since a shared vector would race between several
            // workers.
            tasks[i].log = workers == 1 ? &log : nullptr;
            tasks[i].ran = &ran;
        }
        ThreadPool pool("Posters test", workers, 0);
        std::latch go(kPosters);
        std::vector<std::thread> posters;
        for (int p = 0; p < kPosters; ++p)
            posters.emplace_back([&, p] {
                go.arrive_and_wait();
                for (int s = 0; s < kPerPoster; ++s) pool.post(&tasks[p * kPerPoster + s]);
            });
        for (std::thread& poster : posters) poster.join();
        ran.wait();

        for (const Task& task : tasks) EXPECT_EQ(task.runs, 1);
        if (workers == 1) {
            ASSERT_EQ(log.size(), tasks.size());
            std::vector<int> next(kPosters, 0);
            // Each poster's sequence numbers must appear as 0, 1, 2, … with other posters' tasks
            // interleaved.
            for (auto [poster, sequence] : log) EXPECT_EQ(sequence, next[poster]++) << "poster " << poster;
        }
    }
}

TEST(ThreadPool, DestroyingAnIdlePoolWakesItsWorkersAndRunsNothingMore) {
    struct Case {
        uint32_t workers;
        int finished;  // tasks run before the pool goes idle
    };
    // With 0 tasks the workers are idle from the start; with 3 they go idle after running them.
    for (Case c : {Case{1, 0}, Case{1, 3}, Case{4, 0}, Case{4, 3}}) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, " << c.finished << " tasks");
        std::latch ran(c.finished);
        std::vector<CountTask> tasks(c.finished);
        {
            ThreadPool pool("Idle test", c.workers, 0);
            for (CountTask& task : tasks) {
                task.ran = &ran;
                pool.post(&task);
            }
            // Waits for every task, so the pool is idle when its scope ends.
            ran.wait();
        }
        for (const CountTask& task : tasks) EXPECT_EQ(task.runs, 1);
    }
}

TEST(ThreadPool, TasksStillInTheRingAtDestructionAreNotRun) {
    // Made on the heap so another thread can delete it while this thread still polls isStopping.
    auto* pool = new ThreadPool("Queued test", 1, 0);
    HoldTask hold;
    pool->post(&hold);
    hold.entered.wait();
    std::vector<CountTask> queued(5);
    // These five wait in the ring behind the held task.
    for (CountTask& task : queued) pool->post(&task);

    std::thread destroyer([pool] { delete pool; });
    // The destructor cannot finish while the worker is held, so the pool is
    // still there to be asked.
    while (!pool->isStopping()) std::this_thread::yield();
    hold.letGo.count_down();
    destroyer.join();

    // Tasks still queued when the pool stops are dropped, not run.
    for (const CountTask& task : queued) EXPECT_EQ(task.runs, 0);
}
