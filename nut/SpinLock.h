#pragma once
#include <atomic>
#include <cstdint>

#include "platform/SpinPause.h"

namespace WispNUT {

// A word taken by exchange to 1 and freed by storing 0. The audio thread
// only tries once; the editor thread may spin, pausing between attempts.
class SpinLock {
public:
    bool tryTake() { return word.exchange(1, std::memory_order_acquire) == 0; }
    void take() {
        while (!tryTake()) platform::spinPause();
    }
    void release() { word.store(0, std::memory_order_release); }

private:
    std::atomic<uint32_t> word{0};
};

}  // namespace WispNUT
