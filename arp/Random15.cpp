#include "arp/Random15.h"

#include <chrono>
#include <random>

Random15& Random15::forThisThread() {
    thread_local Random15 generator(freshState());
    return generator;
}

uint32_t Random15::freshState() {
    // The clock keeps states apart where the random source is not random.
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint32_t state = static_cast<uint32_t>(ticks ^ (ticks >> 32));
    try {
        std::random_device source;
        state ^= source();
    } catch (...) {
        // no random source: the clock alone
    }
    return state;
}
