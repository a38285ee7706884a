#pragma once
#include <cstdint>

// The pattern commands' random numbers: a 15-bit linear congruential
// generator (state * 214013 + 2531011, bits 16 to 30), one per thread, so
// that a given state gives the same numbers on every platform. A thread's
// generator starts from a fresh state (freshState), so every session of the
// host draws other patterns; seed sets the state, for reproducible results.
class Random15 {
public:
    static constexpr int32_t kMax = 0x7FFF;

    explicit Random15(uint32_t state) : state(state) {}

    int32_t next() {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    }
    // Bit `bit` of a fresh value.
    bool bit(int bit) { return ((next() >> bit) & 1) != 0; }
    // Bits 1 and 2 of a fresh value both clear.
    bool oneInFour() { return (next() & 6) == 0; }
    void seed(uint32_t newState) { state = newState; }

    // The calling thread's generator.
    static Random15& forThisThread();
    // A state from the system's random source, mixed with the clock.
    static uint32_t freshState();

private:
    uint32_t state;
};
