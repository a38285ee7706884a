/*
 * Keeps one visuals pool for the process while at least one user holds it. A use count decides who
 * builds and who destroys the pool, and the atomic pointer tells the others when it is ready or
 * gone.
 */
#include "nut/VisualsPool.h"

#include <thread>

namespace WispNUT {

namespace {
// constinit makes the record zero-filled from load, before any constructor runs.
constinit VisualsPoolRecord processRecord;
}  // namespace

VisualsPoolRecord& visualsPoolRecord() {
    return processRecord;
}

IVisualsPool& acquireVisualsPool(VisualsPoolRecord& record) {
    // Only the user that moves the count from 0 builds the pool.
    if (record.users.fetch_add(1, std::memory_order_acq_rel) == 0) {
        // A previous last user may still be destroying the old pool.
        while (record.pool.load(std::memory_order_acquire)) std::this_thread::yield();
        IVisualsPool* pool = nullptr;
        try {
            pool = new IVisualsPool(kVisualsPoolName, 1, 0);
        } catch (...) {
            // Takes back the count, so the next caller is again the first and retries the build.
            record.users.fetch_sub(1, std::memory_order_acq_rel);
            throw;
        }
        record.pool.store(pool, std::memory_order_release);
        return *pool;
    }
    IVisualsPool* pool;
    while (!(pool = record.pool.load(std::memory_order_acquire))) std::this_thread::yield();
    return *pool;
}

IVisualsPool& acquireVisualsPool(VisualsPoolUser& user) {
    if (!user.released) return *user.record.pool.load(std::memory_order_acquire);
    IVisualsPool& pool = acquireVisualsPool(user.record);
    user.released = false;
    return pool;
}

void releaseVisualsPool(VisualsPoolUser& user) {
    if (user.released) return;
    // The last user destroys the pool before it clears the pointer, so a new first user waits
    // until the destruction is over.
    if (user.record.users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete user.record.pool.load(std::memory_order_acquire);
        user.record.pool.store(nullptr, std::memory_order_release);
    }
    user.released = true;
}

}  // namespace WispNUT
