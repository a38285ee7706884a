#pragma once
#include <cstdint>

// The pattern commands' random numbers: a 15-bit linear congruential
// generator (state * 214013 + 2531011, bits 16 to 30), one per thread,
// starting from state 1 and never seeded, so that results are the same on
// every platform.
class Random15 {
public:
    static constexpr int32_t kMax = 0x7FFF;

    int32_t next() {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    }
    // Bit `bit` of a fresh value.
    bool bit(int bit) { return ((next() >> bit) & 1) != 0; }
    // Bits 1 and 2 of a fresh value both clear.
    bool oneInFour() { return (next() & 6) == 0; }

    // The calling thread's generator.
    static Random15& forThisThread();

private:
    uint32_t state = 1;
};
