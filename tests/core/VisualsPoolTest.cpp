/*
 * Tests the shared visuals pool. Each VisualsPoolUser refers to a VisualsPoolRecord that holds a
 * user count and the pool. acquireVisualsPool makes the pool on the first acquire, and
 * releaseVisualsPool destroys it when the count falls back to zero. A user counts at most once,
 * however often it acquires or releases. Each test makes its own record, except the first, which
 * checks that the process-wide record is unused.
 */
#include <gtest/gtest.h>

#include <deque>
#include <latch>
#include <thread>
#include <vector>

#include "PoolTasks.h"
#include "nut/VisualsPool.h"

using namespace WispNUT;

TEST(VisualsPool, TheProcessRecordStartsEmptyAndUsersStartReleased) {
    VisualsPoolUser user;
    // A user made without a record refers to the process-wide one.
    EXPECT_EQ(&user.record, &visualsPoolRecord());
    EXPECT_TRUE(user.released);
    EXPECT_EQ(visualsPoolRecord().users, 0);
    EXPECT_EQ(visualsPoolRecord().pool, nullptr);
}

TEST(VisualsPool, UsersAcquiringAtOnceShareOnePool) {
    for (int count : {2, 4}) {
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(testing::Message() << count << " users, round " << round);
            VisualsPoolRecord record;
            // A deque, because emplace_back never moves earlier elements, so each user stays where
            // its thread finds it.
            std::deque<VisualsPoolUser> users;
            for (int i = 0; i < count; ++i) users.emplace_back(record);
            std::vector<IVisualsPool*> seen(count);
            std::latch go(count);
            std::vector<std::thread> threads;
            for (int i = 0; i < count; ++i)
                threads.emplace_back([&, i] {
                    go.arrive_and_wait();
                    seen[i] = &acquireVisualsPool(users[i]);
                });
            for (std::thread& thread : threads) thread.join();

            IVisualsPool* pool = record.pool;
            ASSERT_NE(pool, nullptr);
            // Every thread ends with the same pool, so concurrent first acquires made only one.
            for (IVisualsPool* each : seen) EXPECT_EQ(each, pool);
            EXPECT_EQ(record.users, count);
            for (VisualsPoolUser& user : users) releaseVisualsPool(user);
            EXPECT_EQ(record.users, 0);
            EXPECT_EQ(record.pool, nullptr);
        }
    }
}

TEST(VisualsPool, ReleasingTwiceCountsOnceAndTheLastReleaseDestroysThePool) {
    VisualsPoolRecord record;
    VisualsPoolUser first(record), second(record), never(record);
    IVisualsPool& pool = acquireVisualsPool(first);
    EXPECT_EQ(&acquireVisualsPool(second), &pool);
    EXPECT_EQ(&acquireVisualsPool(second), &pool);  // a holder acquiring again counts nothing
    EXPECT_FALSE(second.released);
    EXPECT_EQ(record.users, 2);

    // Releasing a user that never acquired changes nothing.
    releaseVisualsPool(never);
    releaseVisualsPool(first);
    releaseVisualsPool(first);
    EXPECT_TRUE(first.released);
    EXPECT_EQ(record.users, 1);
    EXPECT_EQ(record.pool, &pool);

    releaseVisualsPool(second);
    releaseVisualsPool(second);
    EXPECT_EQ(record.users, 0);
    EXPECT_EQ(record.pool, nullptr);

    // Once the count has reached zero, a new acquire makes a fresh pool that still runs posted
    // tasks.
    IVisualsPool& fresh = acquireVisualsPool(first);
    EXPECT_EQ(record.users, 1);
    EXPECT_EQ(record.pool, &fresh);
    DoneTask done;
    fresh.post(&done);
    done.done.wait();
    releaseVisualsPool(first);
    EXPECT_EQ(record.pool, nullptr);
}

TEST(VisualsPool, ItsWorkerIsNamedWispVisuals) {
    VisualsPoolRecord record;
    VisualsPoolUser user(record);
    NameTask task;
    acquireVisualsPool(user).post(&task);
    task.done.wait();
    releaseVisualsPool(user);
    EXPECT_EQ(task.name, "Wisp visuals");
}
