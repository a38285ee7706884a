/*
 * Tests the counting semaphore: tryAcquire succeeds once per released count and no more. A
 * semaphore of one, used as a lock, keeps a plain counter exact under contention.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "core/Semaphore.h"

using CoreWisp::Semaphore;

TEST(Semaphore, TryAcquireTakesOnlyWhatWasReleased) {
    Semaphore semaphore(0);
    EXPECT_FALSE(semaphore.tryAcquire());
    semaphore.release(3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(semaphore.tryAcquire()) << i;
    EXPECT_FALSE(semaphore.tryAcquire());
}

// Threads contending for a lock held a while never lose a wake-up, and the
// lock excludes: the counter is plain.
TEST(Semaphore, ContendedLockWakesEveryWaiter) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    Semaphore lock(1);
    int counter = 0;
    std::latch go(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            // Every thread starts at the same moment, so the acquire calls overlap.
            go.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i) {
                lock.acquire();
                ++counter;
                // Yielding now and then while holding the lock makes others block in acquire, so
                // release must wake them.
                if (i % 64 == 0) std::this_thread::yield();
                lock.release();
            }
        });
    for (std::thread& thread : threads) thread.join();
    // A lost increment would show here as a short count; a lost wake-up would leave a join
    // hanging.
    EXPECT_EQ(counter, kThreads * kRounds);
}
