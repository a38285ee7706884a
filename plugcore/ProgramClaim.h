#pragma once
#include <atomic>
#include <thread>

// Who may change the programs, the current program number and the values a
// switch or a load writes: one thread at a time. The host's threads wait for
// their turn (the audio thread keeps it only for copying two value arrays);
// the audio thread never waits: when another thread has it, it tries again at
// a later block.
class ProgramClaim {
public:
    void take() {
        while (!tryTake()) std::this_thread::yield();
    }
    bool tryTake() {
        bool expected = false;
        return held.compare_exchange_strong(expected, true, std::memory_order_acquire, std::memory_order_relaxed);
    }
    void give() { held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> held{false};
};
