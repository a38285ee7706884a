#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "core/NonCopyable.h"
#include "core/Semaphore.h"
#include "core/Thread.h"
#include "core/ThreadTask.h"

namespace CoreWisp {

// Worker threads that take tasks from a fixed ring of 32 entries. Posters
// serialise on the post lock, workers on the take lock; the free and queued
// semaphores carry the counts between the two sides.
class ThreadPool : public NonCopyable {
public:
    static constexpr uint32_t kRingSize = 32;

    // Starts `workerCount` workers named `name` (kept, not copied); all are
    // running on return. `option` has no effect. Throws std::system_error
    // when a thread cannot be created, after undoing what was created.
    ThreadPool(const char* name, uint32_t workerCount, int option);
    // Stops and joins every worker; tasks still in the ring are not run.
    virtual ~ThreadPool();

    // Adds `task` to the ring, blocking while the ring is full. The caller
    // keeps the task alive until its run() has finished.
    void post(ThreadTask* task);

    const char* name() const { return poolName; }
    // True once destruction has begun.
    bool isStopping() const { return stopping.load(std::memory_order_acquire); }

private:
    struct Worker final : Thread {
        ThreadPool* pool = nullptr;
        void run() override;
    };

    // Declared in creation order, so members are closed in reverse.
    Semaphore queued{0};
    Semaphore freeEntries{0};
    Semaphore takeLock{1};
    Semaphore postLock{1};
    std::atomic<bool> stopping{false};
    std::unique_ptr<Worker[]> workers;
    uint32_t workerCount;
    std::array<ThreadTask*, kRingSize> ring{};
    uint32_t takeIndex = 0;  // guarded by takeLock
    uint32_t postIndex = 0;  // guarded by postLock
    const char* poolName;
};

}  // namespace CoreWisp
