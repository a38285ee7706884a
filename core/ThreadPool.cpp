#include "core/ThreadPool.h"

#include "platform/ThreadName.h"

namespace CoreWisp {

ThreadPool::ThreadPool(const char* name, uint32_t workerCount, int /*option*/)
    : workerCount(workerCount), poolName(name) {
    freeEntries.release(kRingSize);
    // Threads are created held; should one fail, the array's destruction lets
    // the held ones end, last first, and the failure passes on.
    workers = std::make_unique<Worker[]>(workerCount);
    for (uint32_t i = 0; i < workerCount; ++i) workers[i].start();
    for (uint32_t i = 0; i < workerCount; ++i) {
        workers[i].pool = this;
        workers[i].resume();
    }
}

ThreadPool::~ThreadPool() {
    stopping.store(true, std::memory_order_release);
    queued.release(static_cast<int32_t>(workerCount));
    for (uint32_t i = 0; i < workerCount; ++i) workers[i].join();
    workers.reset();
    // Both locks are taken, if free, without waiting, before they go.
    postLock.tryAcquire();
    takeLock.tryAcquire();
}

void ThreadPool::post(ThreadTask* task) {
    postLock.acquire();
    // A full ring blocks here with the post lock held; later posters queue behind.
    freeEntries.acquire();
    ring[postIndex] = task;
    postIndex = (postIndex + 1) & (kRingSize - 1);
    queued.release();
    postLock.release();
}

void ThreadPool::Worker::run() {
    platform::nameCurrentThread(pool->poolName);
    for (;;) {
        pool->queued.acquire();
        if (pool->stopping.load(std::memory_order_acquire)) return;
        pool->takeLock.acquire();
        ThreadTask* task = pool->ring[pool->takeIndex];
        pool->takeIndex = (pool->takeIndex + 1) & (kRingSize - 1);
        pool->takeLock.release();
        pool->freeEntries.release();
        task->run();
    }
}

}  // namespace CoreWisp
