#pragma once
#include <atomic>
#include <cstdint>

#include "core/NonCopyable.h"
#include "nut/IVisualsPool.h"

namespace WispNUT {

inline constexpr const char* kVisualsPoolName = "Wisp visuals";

// Who shares the visuals pool: a count of users and the pool while one exists.
// The pointer is published with release and read with acquire ordering, so a
// user that sees it sees a fully built pool.
struct VisualsPoolRecord {
    std::atomic<int32_t> users{0};
    std::atomic<IVisualsPool*> pool{nullptr};
};

// The process's one record, empty at load.
VisualsPoolRecord& visualsPoolRecord();

// One user of a record; released until it acquires.
struct VisualsPoolUser : CoreWisp::NonCopyable {
    explicit VisualsPoolUser(VisualsPoolRecord& shared = visualsPoolRecord()) : record(shared) {}

    VisualsPoolRecord& record;
    bool released = true;
};

// Makes sure the record's pool ("Wisp visuals", one worker) exists and counts
// one more user.
IVisualsPool& acquireVisualsPool(VisualsPoolRecord& record);
// The same for `user`, which then holds the pool; nothing is counted when it
// holds it already.
IVisualsPool& acquireVisualsPool(VisualsPoolUser& user);
// For a user holding the pool: one user less, and the last one destroys the
// pool. The user is released afterwards; a second call does nothing.
void releaseVisualsPool(VisualsPoolUser& user);

}  // namespace WispNUT
